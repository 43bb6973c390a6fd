// QUARN_NFSProtocolEndpoint: one for each storage system on which NFS is enabled.
#include "cmpikit/endpoints.h"
#include "support/files.h"
#include "support/hosted_service.h"

using namespace quarn;

namespace {

constexpr const char* className = "QUARN_NFSProtocolEndpoint";
constexpr TCPTarget nfs{"NFS", "2049", ProtocolIFType::Nfs};

constexpr EmptyCMPIProperty empties[] = {
    {CMPI_uint16, "EnabledState"},
    {CMPI_dateTime, "TimeOfLastStateChange"},
    {CMPI_uint16, "ProtocolType"},
    {CMPI_string, "OtherEnabledState"},
    {CMPI_dateTime, "InstallDate"},
    {CMPI_stringA, "StatusDescriptions"},
    {CMPI_uint16, "HealthState"},
    {CMPI_string, "Caption"},
    {CMPI_string, "Status"},
    {CMPI_string, "ElementName"},
    {},
};

Records<TCPTarget> selectEndpoint(const Query& query)
{
    return getTCPTargets(query.filer(), nfs, query.hint1.text());
}

Records<TCPTarget> _exists(Lookup& lookup)
{
    const Filer& filer = useHostingSystem(lookup);
    const Text port = checked([&](CMPIStatus* status) {
        return Text(getPortFromTCPProtocolEndpointPath(lookup.broker(), lookup.path(), status));
    });
    return getTCPTargets(filer, nfs, port.string().c_str());
}

void getSingleInstance(InstanceBuilder& out, const TCPTarget& endpoint)
{
    describeFileEndpoint(out, endpoint, className);
}

constexpr Library<TCPTarget> library{
    .className = className,
    .select = selectEndpoint,
    .find = _exists,
    .keys = fileEndpointKeys,
    .properties = getSingleInstance,
    .empties = empties,
    .sameObject = [](const TCPTarget& a, const TCPTarget& b) { return equalsIgnoringCase(a.mPort, b.mPort); },
    .sameState = [](const TCPTarget& a, const TCPTarget& b) { return a.mOperStatus == b.mOperStatus; },
    .keepsEarlierFailure = true,
    .notFound = "QUARN_NFSProtocolEndpoint instance not found",
    .outOfMemory = "QUARN_NFSProtocolEndpoint failed to allocate endpoint",
    .failedLookup = FailedLookup::CountsAsAbsent,
    .noObjects = NoObjects::NoArray,
};

} // namespace

QUARN_IMPLEMENTATION_LIBRARY(library)
QUARN_INDICATION_EXPORTS(library)
