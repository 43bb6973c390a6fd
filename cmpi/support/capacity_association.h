// The associations between an element and its capacity utilization. They divide the one library's objects
// among themselves by kind.
#pragma once

#include "filters/caputil.h"
#include "support/association_provider.h"

namespace quarn {

constexpr const char* capacityClass = "QUARN_CapacityUtilization";
constexpr const char* capacityDrilldownClass = "QUARN_CapacityUtilizationDrilldown";
constexpr const char* capacityLibrary = "libcapacityutilizationcore.so";

constexpr Association capacityAssociation(End element, End stats, const char* notFound)
{
    return {
        .a = element,
        .b = stats,
        .reading = {.notFound = notFound, .checkedFirst = Side::B},
        .references = Flow::Own,
        .associators = Flow::Own,
    };
}

} // namespace quarn
