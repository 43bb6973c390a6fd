// QUARN_FileShare: one for each NFS export and each CIFS share.
#include "support/files.h"

using namespace quarn;

namespace {

constexpr EmptyCMPIProperty empties[] = {
    {CMPI_string, "OtherEnabledState"},
    {CMPI_dateTime, "TimeOfLastStateChange"},
    {CMPI_dateTime, "InstallDate"},
    {CMPI_stringA, "StatusDescriptions"},
    {CMPI_string, "Status"},
    {CMPI_uint16, "HealthState"},
    {CMPI_string, "Description"},
    {},
};

Records<Share> enumHelper(const Query& query)
{
    const auto* filter = query.hint1.record<FILESHAREFILTER>();
    if (!filter)
        return readShares(query.filer(), {});
    return readShares(query.filer(),
                      {.type = filter->mType, .mount = filter->mMount, .volumeUuid = filter->mUUID});
}

Records<Share> _exists(Lookup& lookup)
{
    const ShareId id = splitShareId(lookup.key("InstanceID"));
    const Filer& filer = lookup.useSystem(id.host, id.port);
    return readShares(filer, {.type = id.type, .mount = id.mount.c_str(), .name = id.name.c_str()});
}

void getObjectPath(PathBuilder& out, const Share& share)
{
    const Text id(encodeFileShareID(&out.filer(), &share));
    out.key("InstanceID", id.string("QUARN_FileShare Failed to encode instance ID"));
}

void getSingleInstance(InstanceBuilder& out, const Share& share)
{
    out.set("SharingDirectory", true);
    out.set("Name", share.mMount);
    out.set("ElementName", share.mShare);
    out.setArray("OperationalStatus", {OperationalStatus::Ok});
    out.setNotSwitchable();
    out.set("Caption", share.mShare);
}

constexpr Library<Share> library{
    .className = "QUARN_FileShare",
    .select = enumHelper,
    .find = _exists,
    .keys = getObjectPath,
    .properties = getSingleInstance,
    .empties = empties,
    .kind = [](const Share& share) -> int { return share.mType; },
    .sameObject = [](const Share& a, const Share& b) { return equalsIgnoringCase(a.mShare, b.mShare); },
    .failedLookup = FailedLookup::CountsAsAbsent,
};

} // namespace

QUARN_IMPLEMENTATION_LIBRARY(library)
QUARN_INDICATION_EXPORTS(library)
