// Where the hardware-ID cache is kept. What a function has written is on disk when it returns.
#pragma once

#include "state/claim.h"

#include <cstdint>
#include <string>
#include <vector>

namespace quarn::storage {

struct StoredHardwareId {
    std::string system;
    std::string name;
    std::string type;
    std::string os;
};

/// Oldest first. A null filter selects everything.
std::vector<StoredHardwareId> storedHardwareIds(const char* system, const char* name);
/// False when the storage system already has one of that name.
bool storeHardwareId(const StoredHardwareId& id);
/// False when there is none.
bool dropHardwareId(const char* system, const char* name);

/// Orders the claims of several, so that two that take them in this order never wait for each other.
int64_t hardwareIdNumber(const char* system, const char* name);

/// The sole right to add a cached hardware ID to a group and take it out again, or to take it for added.
class HardwareIdClaim : public state::Claim {
public:
    HardwareIdClaim(int64_t number, bool wait) : Claim("hardware-ids.lock", number, wait) {}
};

} // namespace quarn::storage
