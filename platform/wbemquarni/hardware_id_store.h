// Where the hardware-ID cache is kept. What a function has written is on disk when it returns.
#pragma once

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

} // namespace quarn::storage
