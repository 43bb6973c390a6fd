// Where a class may depart from what the walk expects of every other.
#pragma once

#include <string_view>

namespace quarn::test {

enum class Excuse {
    NoInstances,     ///< The lab has none until a test sets one up.
    NoReadBack,      ///< getInstance does not find what the enumeration lists.
    NoKeyProperties, ///< The keys are in the path only.
    ChangingValues,  ///< Two readings differ in more than their datetimes.
    NeverExists,     ///< existsImpl is always 0.
    AnyKeyValue,     ///< A key has to be there, but one that was never listed may name an object too.
    IgnoresKeys,     ///< Even a path without keys names the object.
    AlwaysSets,      ///< The property named in the row comes whatever the property list says.
    NoTraversalFrom, ///< The association does not lead away from the role named in the row.
    FewerFrom,       ///< That role, from which it is also enumerated, leads to only some of its objects.
};

bool isExcused(std::string_view className, Excuse excuse, std::string_view role = {});

} // namespace quarn::test
