// Which points of a kind the sweeps strike.
#pragma once

#include <cstdlib>
#include <string_view>

namespace quarn::test {

/// QUARN_FAULTS=all strikes every point; the tests run a sample.
inline bool sweepsAll()
{
    const char* faults = std::getenv("QUARN_FAULTS");
    return faults && std::string_view(faults) == "all";
}

/// The points of a kind to strike, until the operation no longer reaches one: the first four, then every
/// fourfold one.
inline int nextPoint(int point)
{
    return sweepsAll() || point < 4 ? point + 1 : point * 4;
}

} // namespace quarn::test
