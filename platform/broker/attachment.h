// Background threads that work on behalf of a provider.
#pragma once

#include "cmpi/cmpi.h"

namespace quarn::broker {

CMPIContext* prepareAttachThread(const CMPIBroker*, const CMPIContext* context);
CMPIStatus attachThread(const CMPIBroker*, const CMPIContext* context);
CMPIStatus detachThread(const CMPIBroker*, const CMPIContext* context);

/// Frees what the calling thread still owns. It happens by itself too, but only after the thread has left.
void endAttachment();

} // namespace quarn::broker
