// QUARN_StorageVolume: one for each LUN.
#include "cmpikit/storage_volume.h"
#include "rename.h"
#include "selection.h"
#include "support/block.h"

using namespace quarn;

QUARN_EXPORT int getNoSinglePointOfFailure(const Filer*)
{
    return 1;
}

namespace {

constexpr const char* className = "QUARN_StorageVolume";

constexpr EmptyCMPIProperty empties[] = {
    {CMPI_uint16, "Access"},
    {CMPI_uint16, "DataOrganization"},
    {CMPI_string, "ErrorMethodology"},
    {CMPI_string, "OtherNameFormat"},
    {CMPI_string, "OtherNameNamespace"},
    {CMPI_string, "Purpose"},
    {CMPI_boolean, "SequentialAccess"},
    {CMPI_uint16A, "AdditionalAvailability"},
    {CMPI_uint16, "Availability"},
    {CMPI_boolean, "ErrorCleared"},
    {CMPI_string, "ErrorDescription"},
    {CMPI_stringA, "IdentifyingDescriptions"},
    {CMPI_uint32, "LastErrorCode"},
    {CMPI_uint64, "MaxQuiesceTime"},
    {CMPI_uint16A, "PowerManagementCapabilities"},
    {CMPI_boolean, "PowerManagementSupported"},
    {CMPI_uint64, "PowerOnHours"},
    {CMPI_uint16, "StatusInfo"},
    {CMPI_uint64, "TotalPowerOnHours"},
    {CMPI_uint16, "EnabledDefault"},
    {CMPI_uint16, "EnabledState"},
    {CMPI_string, "OtherEnabledState"},
    {CMPI_uint16, "RequestedState"},
    {CMPI_dateTime, "TimeOfLastStateChange"},
    {CMPI_dateTime, "InstallDate"},
    {CMPI_string, "Status"},
    {CMPI_stringA, "StatusDescriptions"},
    {},
};

Records<LunInfo> _exists(Lookup& lookup)
{
    const Filer& filer = lookup.useSystemName();
    const std::string path = lunPathOf(lookup.broker(), filer, lookup.key("DeviceID"));
    return readLuns(filer, {.path = path.c_str(), .details = lookup.wantsDetails()});
}

void getSinglePath(PathBuilder& out, const LunInfo& lun)
{
    const Text deviceId(getStorageVolumeEncodedDeviceID(lun.mSerialNumber));
    out.scopedKeys("DeviceID", allocated(deviceId.get()));
}

/// The prefix, then twelve characters of the serial number. A shorter one is filled up with zeros.
std::string naaIdentifier(const LunInfo& lun)
{
    static_assert(sizeof QUARN_NAA_PREFIX == 8 + 1, "The NAA prefix has eight hexadecimal digits");
    std::string serialNumber = lun.mSerialNumber;
    serialNumber.resize(12);
    return lowerCase(QUARN_NAA_PREFIX) + hexadecimal(serialNumber);
}

std::vector<ExtentStatus> getExtentStatus(const LunInfo& lun)
{
    std::vector<ExtentStatus> values;
    if (lun.mOnline)
        values.push_back(ExtentStatus::Exported);
    if (lun.mMapped == 1)
        values.push_back(ExtentStatus::InBandAccessGranted);
    if (!lun.mMapped && !lun.mOnline)
        values.push_back(ExtentStatus::None);
    return values;
}

std::optional<uint64_t> blockCount(const LunInfo& lun)
{
    return lun.mBlockSize != 0 ? std::optional(lun.mSize / lun.mBlockSize) : std::nullopt;
}

void getSingleInstance(InstanceBuilder& out, const LunInfo& lun)
{
    out.setLazily("Name", [&] {
        return checked(
                   [&](CMPIStatus* status) { return Text(getStorgeVolumeName(out.broker(), &lun, status)); })
            .string();
    });
    out.set("NameFormat", ExtentNameFormat::T10VendorId);
    out.set("NameNamespace", ExtentNameNamespace::Vpd83Type1);
    out.setLazily("OtherIdentifyingInfo", [&] { return std::vector<std::string>{naaIdentifier(lun)}; });
    out.set("OtherNameFormat", "NAA");
    out.set("OtherNameNamespace", "VPD83Type3");
    out.set("ElementName", lun.mPath);
    out.setCaptionAndDescription(className);

    if (lun.mOnline)
        out.setLazily("OperationalStatus", [&] {
            return volumeOperationalStatus(out.broker(), lun.mState, lun.mRaidStatus, lun.mIsRootVolume);
        });
    else
        out.setArray("OperationalStatus", {OperationalStatus::Dormant});
    out.setLazily("ExtentStatus", [&] { return getExtentStatus(lun); });
    out.set("HealthState", lun.mOnline ? HealthState::Ok : HealthState::Unknown);
    out.setNotSwitchable();

    out.set("DataRedundancy", lun.mDataRedundancy);
    out.setLazily("PackageRedundancy", [&] { return withSpares(out.filer(), lun.mPackageRedundancy); });
    out.set("DeltaReservation", static_cast<uint8_t>(lun.mDeltaReservation));
    out.set("BlockSize", lun.mBlockSize);
    out.set("NumberOfBlocks", blockCount(lun));
    out.set("ConsumableBlocks", blockCount(lun));
    out.set("IsBasedOnUnderlyingRedundancy", true);
    out.set("NoSinglePointOfFailure", getNoSinglePointOfFailure(&out.filer()) == 1);
    out.set("Primordial", false);
}

bool sameLun(const LunInfo& a, const LunInfo& b)
{
    return equalsIgnoringCase(a.mPath, b.mPath);
}

bool sameState(const LunInfo& a, const LunInfo& b)
{
    return equalsIgnoringCase(a.mState, b.mState) && equalsIgnoringCase(a.mRaidStatus, b.mRaidStatus);
}

constexpr Library<LunInfo> library{
    .className = className,
    .select = getStorageVolumes,
    .find = _exists,
    .keys = getSinglePath,
    .properties = getSingleInstance,
    .empties = empties,
    .sameObject = sameLun,
    .sameState = sameState,
    .notFound = "QUARN_StorageVolume: No such instance",
    .outOfMemory = insufficientMemory,
    .failedLookup = FailedLookup::CountsAsAbsent,
    .noObjects = NoObjects::NoArray,
};

/// A name that the property list asks for but the instance leaves without a value is passed over.
std::optional<std::string> newNameOf(const Modification& modification)
{
    if (!modification.changes("ElementName"))
        return std::nullopt;
    if (!modification.properties)
        return propertyText(modification.instance, "ElementName");
    try {
        return propertyText(modification.instance, "ElementName");
    } catch (const Error&) {
        return std::nullopt;
    }
}

bool modifyLun(Lookup& lookup, const Modification& modification)
{
    const Records<LunInfo> found = requireObject(library, lookup);
    const std::optional<std::string> name = newNameOf(modification);
    return name && renameLun(lookup, found.front().mPath, *name);
}

} // namespace

QUARN_IMPLEMENTATION_LIBRARY(library)
QUARN_INDICATION_EXPORTS(library)
QUARN_MODIFY_EXPORT(library, modifyLun)
