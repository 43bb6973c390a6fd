// The input arguments of the service's methods. Each reader throws its first refusal.
#pragma once

#include "service.h"

namespace quarn::hardware_ids {

struct HARDWAREID_REQUEST {
    /// The StorageID or ElementName to create, or the name of the initiator or group to change.
    std::string mInputName;
    std::vector<std::string> mHardwareIDs; ///< Initiator names.
    uint16_t mIDType = 0;
    std::string mOS;
};

HARDWAREID_REQUEST getCreateHardwareIDInputParams(const MethodCall& call);
HARDWAREID_REQUEST getDeleteHardwareIDInputParams(const MethodCall& call);
HARDWAREID_REQUEST getCreateHardwareIDCollectionInputParams(const MethodCall& call);
HARDWAREID_REQUEST getAddHardwareIDsToCollectionInputParams(const MethodCall& call);

} // namespace quarn::hardware_ids
