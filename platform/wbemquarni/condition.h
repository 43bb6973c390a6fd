// What the state and the RAID status of an aggregate, plex or RAID group mean.
#pragma once

#include "exchange.h"

namespace quarn::storage {

constexpr uint64_t bytesPerBlock = 512;

/// Of the gravest condition.
struct Condition {
    uint16_t extentStatus;
    uint16_t healthState;
};

/// Of a record with a "state" and a "raid-status".
Condition conditionOf(const Node& record);
/// All that apply, the gravest first; never none.
void appendExtentStatus(VRKList values, std::string_view state, std::string_view raidStatus);

/// In each RAID group.
uint16_t parityDisksOf(std::string_view raidStatus);

} // namespace quarn::storage
