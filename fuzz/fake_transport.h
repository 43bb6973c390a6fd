// A transport without a network, for the reply fuzzer and tests: every request is answered with the same
// reply.
#pragma once

#include <string>
#include <string_view>

namespace quarn::fuzz {

/// The reply for the requests that follow, on this thread. It must outlive them.
void answerWith(std::string_view reply);
/// The text of the last request sent on this thread.
const std::string& lastRequest();

} // namespace quarn::fuzz
