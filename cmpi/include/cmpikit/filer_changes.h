// Following the set of managed storage systems.
#pragma once

#include "cmpikit/kit.h"

enum FilerReason { filerAdd, filerRemove };

/// Runs on a thread that is not attached to the broker. `filer` is lent for the call.
using pFilerCallback = void (*)(FilerReason reason, const Filer* filer);

/// Reports the changes from now on, within about a second. A storage system that gets another host or port is
/// removed and then added. A callback that is already subscribed stays as it is.
QUARN_API void subscribeToFilerChange(const CMPIBroker* broker, CMPIStatus* status, pFilerCallback callback);
/// Waits for a call that is under way, so the callback itself must not use it.
QUARN_API void unsubscribeFromFilerChange(pFilerCallback callback);
