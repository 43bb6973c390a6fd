// Reading masking and mapping. A filter that is left out selects everything.
#pragma once

#include "support/records.h"
#include "wbemquarni/igroup.h"

namespace quarn {

struct IGroupQuery {
    const char* name = nullptr;
    const char* lunPath = nullptr;
    const char* initiator = nullptr;
    const char* protocol = nullptr;
};
Records<IGroupInfo> readIGroups(const Filer& filer, const IGroupQuery& query);

/// The name of the initiator group that a protocol controller's DeviceID stands for.
std::string igroupOf(const std::string& deviceId);

} // namespace quarn
