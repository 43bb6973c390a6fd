// What the protocol controllers, and the associations that start at them, have in common.
#pragma once

#include "support/library.h"

namespace quarn {

inline constexpr EmptyCMPIProperty controllerEmpties[] = {
    {CMPI_uint16A, "OperationalStatus"},
    {CMPI_string, "OtherNameFormat"},
    {CMPI_uint32, "MaxUnitsControlled"},
    {CMPI_uint16, "AdditionalAvailability"},
    {CMPI_uint16, "Availability"},
    {CMPI_boolean, "ErrorCleared"},
    {CMPI_stringA, "IdentifyingDescriptions"},
    {CMPI_string, "ErrorDescription"},
    {CMPI_uint32, "LastErrorCode"},
    {CMPI_uint64, "MaxQuiesceTime"},
    {CMPI_uint16A, "OtherIdentifyingInfo"},
    {CMPI_string, "PowerManagementCapabilities"},
    {CMPI_boolean, "PowerManagementSupported"},
    {CMPI_uint64, "PowerOnHours"},
    {CMPI_uint16, "StatusInfo"},
    {CMPI_uint64, "TotalPowerOnHours"},
    {CMPI_string, "OtherEnabledState"},
    {CMPI_dateTime, "TimeOfLastStateChange"},
    {CMPI_dateTime, "InstallDate"},
    {CMPI_string, "Status"},
    {CMPI_stringA, "StatusDescriptions"},
    {},
};

inline constexpr EmptyCMPIProperty controllerForDeviceEmpties[] = {
    {CMPI_uint16, "AccessPriority"},
    {CMPI_uint16, "AccessState"},
    {},
};

/// A controller of a target node, for one of its adapters or initiator groups.
struct ProtocolController {
    const char* mClassName;
    std::string mSysName;
    std::string mDeviceID;
    HealthState mState;
};

/// The two parts of its DeviceID.
struct ControllerName {
    std::string node;
    std::string member; ///< The adapter or the initiator group.
};

std::string encodeDeviceID(const ControllerName& name);
/// Nothing when a part is missing.
std::optional<ControllerName> decodeDeviceID(std::string_view deviceId);

void controllerKeys(PathBuilder& out, const ProtocolController& controller);
void describeController(InstanceBuilder& out, const ProtocolController& controller);
bool sameController(const ProtocolController& a, const ProtocolController& b);
bool sameHealth(const ProtocolController& a, const ProtocolController& b);

} // namespace quarn
