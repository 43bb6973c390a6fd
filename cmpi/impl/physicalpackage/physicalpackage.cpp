// QUARN_PhysicalPackage: a storage system's chassis.
#include "support/library.h"

using namespace quarn;

namespace {

constexpr const char* className = "QUARN_PhysicalPackage";

constexpr EmptyCMPIProperty empties[] = {
    {CMPI_boolean, "Removable"},
    {CMPI_boolean, "Replaceable"},
    {CMPI_boolean, "HotSwappable"},
    {CMPI_real32, "Height"},
    {CMPI_real32, "Depth"},
    {CMPI_real32, "Width"},
    {CMPI_real32, "Weight"},
    {CMPI_string, "OtherPackageType"},
    {CMPI_string, "ElementName"},
    {CMPI_string, "SKU"},
    {CMPI_string, "OtherIdentifyingInfo"},
    {CMPI_boolean, "PoweredOn"},
    {CMPI_dateTime, "ManufactureDate"},
    {CMPI_string, "VendorEquipmentType"},
    {CMPI_string, "UserTracking"},
    {CMPI_boolean, "CanBeFRUed"},
    {CMPI_dateTime, "InstallDate"},
    {CMPI_string, "Name"},
    {CMPI_uint16A, "OperationalStatus"},
    {CMPI_stringA, "StatusDescriptions"},
    {CMPI_string, "Status"},
    {CMPI_uint16, "HealthState"},
    {},
};

Records<QUARNSysInfo> _exists(Lookup& lookup)
{
    return systemNamedIn(lookup, "Tag", &QUARNSysInfo::mSysId);
}

void getSysPath(PathBuilder& out, const QUARNSysInfo& system)
{
    out.key("Tag",
            instanceIdOf(out.filer(), system.mSysId, "Unable to encode InstanceID for PhysicalPackage"));
    out.key("CreationClassName", className);
}

void getSingleInstance(InstanceBuilder& out, const QUARNSysInfo& system)
{
    out.set("Model", system.mSysModel);
    out.set("Manufacturer", vendorName);
    out.set("SerialNumber", system.mSysSerialNum);
    out.set("Version", system.mSysRevision);
    out.set("PartNumber", system.mSysId);
    out.set("RemovalConditions", RemovalConditions::NotApplicable);
    out.setCaptionAndDescription(className);
    out.set("PackageType", PackageType::Chassis);
}

constexpr Library<QUARNSysInfo> library{
    .className = className,
    .select = onePerSystem,
    .find = _exists,
    .keys = getSysPath,
    .properties = getSingleInstance,
    .empties = empties,
    .failedLookup = FailedLookup::CountsAsAbsent,
};

} // namespace

QUARN_IMPLEMENTATION_LIBRARY(library)
