#pragma once

#include "wbemquarni/request.h"

namespace quarn {

/// While it lives, the storage access library may answer this thread from what it has just read.
struct RequestScope {
    RequestScope() { beginQUARNRequest(); }
    RequestScope(const RequestScope&) = delete;
    RequestScope& operator=(const RequestScope&) = delete;
    ~RequestScope() { endQUARNRequest(); }
};

} // namespace quarn
