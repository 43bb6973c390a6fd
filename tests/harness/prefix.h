#pragma once

#include <string>

namespace quarn::test {

/// The tree under test, with its bin/, lib/ and share/: $QUARN_TEST_PREFIX, else the one this program is in.
std::string testPrefix();

} // namespace quarn::test
