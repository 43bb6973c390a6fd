/*
 * Picks the tree under test, treating a variable that is empty as one not set.
 */
#include "harness/prefix.h"

#include "broker/registration.h"

#include <cstdlib>

namespace quarn::test {

std::string testPrefix()
{
    const char* given = std::getenv("QUARN_TEST_PREFIX");
    return given && *given ? given : broker::prefixOfThisProgram();
}

} // namespace quarn::test
