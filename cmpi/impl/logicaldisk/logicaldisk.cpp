// QUARN_LogicalDisk: one for each volume, of either kind.
#include "filters/block.h"
#include "support/extents.h"
#include "support/library.h"

using namespace quarn;

namespace {

constexpr const char* className = "QUARN_LogicalDisk";
constexpr uint64_t blockSize = 4192; // Not 4096: callers may rely on it.

constexpr EmptyCMPIProperty empties[] = {
    {CMPI_uint16, "DataOrganization"},
    {CMPI_string, "Purpose"},
    {CMPI_uint16, "Access"},
    {CMPI_string, "ErrorMethodology"},
    {CMPI_boolean, "SequentialAccess"},
    {CMPI_string, "OtherNameNamespace"},
    {CMPI_string, "OtherNameFormat"},
    {CMPI_boolean, "PowerManagementSupported"},
    {CMPI_uint16A, "PowerManagementCapabilities"},
    {CMPI_uint16, "Availability"},
    {CMPI_uint16, "StatusInfo"},
    {CMPI_uint32, "LastErrorCode"},
    {CMPI_string, "ErrorDescription"},
    {CMPI_boolean, "ErrorCleared"},
    {CMPI_stringA, "OtherIdentifyingInfo"},
    {CMPI_uint64, "PowerOnHours"},
    {CMPI_uint64, "TotalPowerOnHours"},
    {CMPI_stringA, "IdentifyingDescriptions"},
    {CMPI_uint16A, "AdditionalAvailability"},
    {CMPI_uint64, "MaxQuiesceTime"},
    {CMPI_string, "OtherEnabledState"},
    {CMPI_dateTime, "TimeOfLastStateChange"},
    {CMPI_dateTime, "InstallDate"},
    {CMPI_stringA, "StatusDescriptions"},
    {CMPI_string, "Status"},
    {},
};

Records<VolumeInfo> volumesInAggregate(const Filer& filer, const AggregateQuery& aggregate,
                                       VolumeTypeEnum type)
{
    const Records<AggregateInfo> found = readAggregates(filer, aggregate);
    if (found.empty())
        return {};
    // No name would select the volumes of every aggregate.
    if (!found.front().mName)
        throw Error("QUARN_LogicalDisk: aggregate has NULL name");
    return readVolumes(filer, {.aggregate = found.front().mName, .type = type, .details = true});
}

Records<VolumeInfo> selectVolumes(const Query& query)
{
    const Filer& filer = query.filer();
    const char* text = query.hint2.text();
    switch (query.hint1.code()) {
    case LOGICALDISK_FILTER_CONCRETEPOOL:
        return volumesInAggregate(filer, {.uuid = text}, VOLUME_TYPE_ALL);
    case LOGICALDISK_FILTER_CONCRETEEXTENT:
        return volumesInAggregate(filer, {.uuid = text, .type = AGGREGATE_TYPE_TRAD}, VOLUME_TYPE_TRAD);
    case LOGICALDISK_FILTER_VARNVOL:
        return readVolumes(filer, {.uuid = text, .type = VOLUME_TYPE_VARN, .details = true});
    case LOGICALDISK_FILTER_VOLNAME:
        return readVolumes(filer, {.name = text, .details = true});
    default:
        return readVolumes(filer, {.uuid = text, .details = true});
    }
}

Records<VolumeInfo> _exists(Lookup& lookup)
{
    const Filer& filer = lookup.useSystemName();
    return readVolumes(filer, {.uuid = lookup.key("DeviceID").c_str(), .details = true});
}

void getSingleInstance(InstanceBuilder& out, const VolumeInfo& volume)
{
    describeVolume(out, className, volume, blockSize);
    out.set("NameFormat", ExtentNameFormat::Other);
    out.set("NameNameSpace", ExtentNameNamespace::OsDeviceNamespace);
}

constexpr Library<VolumeInfo> library{
    .className = className,
    .select = selectVolumes,
    .find = _exists,
    .keys = [](PathBuilder& out, const VolumeInfo& volume) { out.scopedKeys("DeviceID", volume.uuid); },
    .properties = getSingleInstance,
    .empties = empties,
    .sameObject = sameVolume,
    .sameState = sameVolumeState,
    .notFound = "Instance not found",
    .outOfMemory = "QUARN_LogicalDisk Insufficient memory",
    .failedLookup = FailedLookup::CountsAsAbsent,
    .noObjects = NoObjects::NoArray,
};

} // namespace

QUARN_IMPLEMENTATION_LIBRARY(library)
QUARN_INDICATION_EXPORTS(library)

QUARN_EXPORT CMPIArray* doEnumWork(const CMPIBroker* pBrk, const CMPIContext* pCtx, CMPIStatus* pStatus,
                                   Path pNamespace, const Filer* pFiler, int pFilter, const char* pText,
                                   int pInstances, const char** pPropList)
{
    const Query query{
        {{pBrk, pCtx}, pNamespace, pFiler}, pInstances ? Form::Instances : Form::Names, pFilter, pText};
    return quarn::doEnumWork(library, query, pPropList, pStatus);
}
