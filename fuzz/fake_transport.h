// A transport without a network, for the reply fuzzer: every request is answered with the same reply.
#pragma once

#include <string_view>

namespace quarn::fuzz {

/// The reply for the requests that follow, on this thread. It must outlive them.
void answerWith(std::string_view reply);

} // namespace quarn::fuzz
