#pragma once

#include "wbemquarni/background.h"

#include <stop_token>

namespace quarn {

/// Keeps a silent storage system from holding up the end of this thread. `stop` must last as long as it.
inline void abandonRequestsOn(const std::stop_token& stop)
{
    static thread_local const std::stop_token* token;
    token = &stop;
    abandonRequestsWhen([]() -> int { return token->stop_requested(); });
}

} // namespace quarn
