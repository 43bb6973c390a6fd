// QUARN_StorageHardwareID: one for each initiator, whether it is in a group or only in the cache.
#include "cmpikit/hardware_id.h"
#include "filters/masking.h"
#include "support/hardware_ids.h"
#include "support/library.h"

using namespace quarn;

namespace {

constexpr const char* className = "QUARN_StorageHardwareID";

constexpr EmptyCMPIProperty empties[] = {
    {CMPI_string, "ElementName"},
    {CMPI_string, "OtheIDType"},
    {CMPI_boolean, "CurrentlyAuthenticated"},
    {},
};

Records<QUARNInitiator> getHardwareIDs(const Query& query)
{
    const char* text = query.hint2.text();
    if (!text)
        return readInitiators(query.filer(), {});
    switch (query.hint1.code()) {
    case HARDWAREID_FILTER_NAME:
        return readInitiators(query.filer(), {.name = text});
    case HARDWAREID_FILTER_OS:
        return readInitiators(query.filer(), {.os = text});
    case HARDWAREID_FILTER_IGROUP:
        return readInitiators(query.filer(), {.group = text});
    default:
        throw Error("QUARN_StorageHardwareID Invalid filter type");
    }
}

Records<QUARNInitiator> _exists(Lookup& lookup)
{
    const std::string name = lookup.useInstanceId();
    return readInitiators(lookup.filer(), {.name = name.c_str()});
}

void getSinglePath(PathBuilder& out, const QUARNInitiator& initiator)
{
    out.key("InstanceID",
            instanceIdOf(out.filer(), initiator.mName, "QUARN_StorageHardwareID Insufficient memory"));
}

HardwareIDType getIDTypeGroupInitiator(const QUARNInitiator& initiator)
{
    if (equalsIgnoringCase(initiator.mType, "iscsi"))
        return HardwareIDType::IscsiName;
    return equalsIgnoringCase(initiator.mType, "fcp") ? HardwareIDType::PortWwn : HardwareIDType::Other;
}

void getSingleInstance(InstanceBuilder& out, const QUARNInitiator& initiator)
{
    const HardwareIDType type = getIDTypeGroupInitiator(initiator);
    out.setLazily("StorageID", [&]() -> std::string {
        if (type != HardwareIDType::PortWwn)
            return initiator.mName;
        return checked(
                   [&](CMPIStatus* status) { return Text(encodeWWN(out.broker(), status, initiator.mName)); })
            .string();
    });
    out.set("IDType", type);
    out.setCaptionAndDescription(className);
}

constexpr Library<QUARNInitiator> library{
    .className = className,
    .select = getHardwareIDs,
    .find = _exists,
    .keys = getSinglePath,
    .properties = getSingleInstance,
    .empties = empties,
    .notFound = "QUARN_StorageHardwareID instance not found",
    .outOfMemory = "QUARN_StorageHardwareID Insufficient Memory",
    .noObjects = NoObjects::NoArray,
};

} // namespace

QUARN_IMPLEMENTATION_LIBRARY(library)
