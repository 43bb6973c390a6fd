// QUARN_Product: a storage system as a product.
#include "support/library.h"

using namespace quarn;

namespace {

constexpr const char* className = "QUARN_Product";

constexpr EmptyCMPIProperty empties[] = {
    {CMPI_string, "SKUNumber"},
    {CMPI_dateTime, "WarrantyStartDate"},
    {CMPI_uint32, "WarrantyDuration"},
    {CMPI_string, "Family"},
    {},
};

Records<QUARNSysInfo> _exists(Lookup& lookup)
{
    return systemNamedIn(lookup, "Name", &QUARNSysInfo::mSysModel);
}

void getSysPath(PathBuilder& out, const QUARNSysInfo& system)
{
    out.key("IdentifyingNumber", system.mSysId);
    out.key("Name",
            instanceIdOf(out.filer(), system.mSysModel, "Unable to encode InstanceID for product name"));
    out.key("Vendor", vendorName);
    out.key("Version", system.mSysRevision);
}

void getSingleInstance(InstanceBuilder& out, const QUARNSysInfo& system)
{
    out.set("ElementName", system.mSysName);
    out.setCaptionAndDescription(className);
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
