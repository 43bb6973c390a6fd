// QUARN_FCInitiatorPort: one for each Fibre Channel port that works in initiator mode.
#include "cmpikit/fc_initiator.h"
#include "cmpikit/filters.h"
#include "support/kuri.h"
#include "support/library.h"

using namespace quarn;

namespace {

constexpr const char* className = "QUARN_FCInitiatorPort";

constexpr EmptyCMPIProperty empties[] = {
    {CMPI_uint16A, "ActiveCOS"},
    {CMPI_uint16A, "ActiveFC4Types"},
    {CMPI_uint16A, "SupportedCOS"},
    {CMPI_uint64, "ActiveMaximumTransmissionUnit"},
    {CMPI_boolean, "AutoSense"},
    {CMPI_boolean, "FullDuplex"},
    {CMPI_string, "OtherLinkTechnology"},
    {CMPI_string, "OtherNetworkPortType"},
    {CMPI_uint16, "PortNumber"},
    {CMPI_uint64, "SupportedMaximumTransmissionUnit"},
    {CMPI_string, "OtherPortType"},
    {CMPI_uint64, "RequestedSpeed"},
    {CMPI_uint16A, "AdditionalAvailability"},
    {CMPI_uint16, "Availability"},
    {CMPI_boolean, "ErrorCleared"},
    {CMPI_string, "ErrorDescription"},
    {CMPI_stringA, "IdentifyingDescriptions"},
    {CMPI_uint32, "LastErrorCode"},
    {CMPI_uint64, "MaxQuiesceTime"},
    {CMPI_stringA, "OtherIdentifyingInfo"},
    {CMPI_uint16A, "PowerManagementCapabilities"},
    {CMPI_boolean, "PowerManagementSupported"},
    {CMPI_uint64, "PowerOnHours"},
    {CMPI_uint16, "StatusInfo"},
    {CMPI_uint64, "TotalPowerOnHours"},
    {CMPI_string, "OtherEnabledState"},
    {CMPI_dateTime, "TimeOfLastStateChange"},
    {CMPI_dateTime, "InstallDate"},
    {CMPI_string, "Name"},
    {CMPI_string, "Status"},
    {CMPI_stringA, "StatusDescriptions"},
    {CMPI_string, "ElementName"},
    {},
};

Records<FCInitiatorPort> readPorts(const Scope& scope, bool details, const char* deviceId)
{
    const kuri::Connection connection(scope.filer(), "Unable to get server info");
    return checked([&](CMPIStatus* status) {
        return Records<FCInitiatorPort>::adopt(
            doSysConfig(scope.broker(), status, &scope.filer(), connection.get(), !details, deviceId));
    });
}

Records<FCInitiatorPort> selectPorts(const Query& query)
{
    return readPorts(query, query.wantsDetails(), query.hint1.text());
}

Records<FCInitiatorPort> _exists(Lookup& lookup)
{
    lookup.useSystemName();
    return readPorts(lookup, lookup.wantsDetails(), lookup.key("DeviceID").c_str());
}

void getSinglePath(PathBuilder& out, const FCInitiatorPort& port)
{
    out.key("CreationClassName", className);
    out.key("DeviceID", port.mDeviceID);
    out.key("SystemCreationClassName", storageSystemClass);
    out.key("SystemName", port.mSysName);
}

const CMPIArray* arrayOf(const CMPIBroker* broker, VRKList numbers)
{
    return checked(
        [&](CMPIStatus* status) { return convertListToArray(broker, status, numbers, CMPI_uint16A); });
}

void getSingleInstance(InstanceBuilder& out, const FCInitiatorPort& port)
{
    const CMPIArray* operationalStatus = arrayOf(out.broker(), port.mOpStatus);
    const std::vector<Datum> statuses = elementsOf(operationalStatus);

    out.setCaptionAndDescription(className);
    out.set("ElementName", port.mElementName);
    out.set("UsageRestriction", port.mUsageRestriction);
    out.set("OperationalStatus", operationalStatus);
    out.set("Speed", port.mSpeed);
    out.set("MaxSpeed", port.mMaxSpeed);
    out.set("PortType", port.mPortType);
    out.set("PermanentAddress", port.mDeviceID);
    out.setArray("NetworkAddresses", {port.mDeviceID});
    out.set("LinkTechnology", port.mLinkTechnology);
    out.set("SupportedMaximumTransmissionUnit", port.mSupportedMaxTransUnit);
    out.set("SupportedFC4Types", arrayOf(out.broker(), port.mSupportedFC4Types));
    out.set("ActiveFC4Types", arrayOf(out.broker(), port.mActiveFC4Types));
    // The OperationalStatus number itself, not the HealthState that would go with it.
    out.set("HealthState", static_cast<uint16_t>(statuses.empty() ? 0 : statuses[0].number().value_or(0)));
    out.setNotSwitchable();
}

bool samePort(const FCInitiatorPort& a, const FCInitiatorPort& b)
{
    return equalsIgnoringCase(a.mDeviceID, b.mDeviceID);
}

bool sameStatus(const FCInitiatorPort& a, const FCInitiatorPort& b)
{
    return areListsEqual(a.mOpStatus, b.mOpStatus, compareUShorts);
}

constexpr Library<FCInitiatorPort> library{
    .className = className,
    .select = selectPorts,
    .find = _exists,
    .keys = getSinglePath,
    .properties = getSingleInstance,
    .empties = empties,
    .sameObject = samePort,
    .sameState = sameStatus,
    .failedLookup = FailedLookup::CountsAsAbsent,
    .noObjects = NoObjects::NoArray,
};

} // namespace

QUARN_IMPLEMENTATION_LIBRARY(library)
QUARN_INDICATION_EXPORTS(library)
