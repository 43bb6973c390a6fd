// The paths of the LUNs that the thread's current request has seen. See wbemquarni/request.h.
#pragma once

#include "transport.h"

#include <unordered_map>

namespace quarn::storage {

using PathsBySerialNumber = std::unordered_map<std::string, std::string>;

/// Null outside a request. Take it before the exchange whose reply fills it, so that a change in between is
/// noticed.
PathsBySerialNumber* knownLunPaths(const KURIServer& server);

} // namespace quarn::storage
