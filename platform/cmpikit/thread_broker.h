#pragma once

#include "cmpi/cmpi.h"

namespace quarn::kit {

/// The broker of the provider that this thread is working for, for calls that are given none.
const CMPIBroker* threadBroker();

} // namespace quarn::kit
