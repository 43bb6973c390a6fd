// For work that goes on with no client waiting for it.
#pragma once

#include "wbemquarni/base.h"

/// Non-zero when the failure is that of this thread's last request that got no usable answer. The storage
/// system has then refused nothing, and may be asked again.
QUARN_API int isUnanswered(const QUARNStatus* failure);

/// Makes this thread's requests fail, within a second, once `giveUp` answers non-zero.
QUARN_API void abandonRequestsWhen(int (*giveUp)());
