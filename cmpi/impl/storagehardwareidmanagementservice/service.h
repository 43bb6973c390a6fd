// What the sources of the hardware-ID management service share.
#pragma once

#include "support/methods.h"

namespace quarn::hardware_ids {

constexpr const char* className = "QUARN_StorageHardwareIDManagementService";
constexpr const char* outOfMemory = "QUARN_StorageHardwareIDManagementService Insufficient memory";

/// The class name and the text. Clients know the messages as they are, so each brings its own separator or
/// none.
inline std::string message(const std::string& text)
{
    return className + text;
}

inline void logStep(const MethodCall& call, const char* text)
{
    logDebugStatus(call.broker(), className, text);
}

// The methods. The call's filer() is the service's storage system.
uint32_t createStorageHardwareID(MethodCall& call);
uint32_t deleteStorageHardwareID(MethodCall& call);
uint32_t createHardwareIDCollection(MethodCall& call);
uint32_t addHardwareIDsToCollection(MethodCall& call);

} // namespace quarn::hardware_ids
