// QUARN_RegisteredProfile: the SMI-S profiles that the agent advertises.
#include "support/profiles.h"

using namespace quarn;

namespace {

constexpr RegisteredProfile advertised(const char* id, const char* name, const char* version)
{
    return {id, RegisteredOrganization::Snia, name, version, AdvertiseType::Slp};
}

constexpr RegisteredProfile ALL_PROFILES[] = {
    advertised("QUARN:SCNAS:1.4.0", "Self-contained NAS System", "1.4.0"),
    advertised("QUARN:SCNAS:1.2.0", "Self-contained NAS System", "1.2.0"),
    advertised("QUARN:Array:1.4.0", "Array", "1.4.0"),
    advertised("QUARN:Array:1.2.0", "Array", "1.2.0"),
    advertised("QUARN:NAS Head:1.4.0", "NAS Head", "1.4.0"),
    advertised("QUARN:NAS Head:1.2.0", "NAS Head", "1.2.0"),
    advertised("QUARN:Storage Virtualizer:1.4.0", "Storage Virtualizer", "1.4.0"),
    advertised("QUARN:Storage Virtualizer:1.2.0", "Storage Virtualizer", "1.2.0"),
};

constexpr EmptyCMPIProperty empties[] = {
    {CMPI_string, "OtherRegisteredOrganization"},
    {CMPI_stringA, "AdvertiseTypeDescriptions"},
    {CMPI_string, "ElementName"},
    {},
};

void getSingleInstance(InstanceBuilder& out, const RegisteredProfile& profile)
{
    describeProfile(out, profile);
    out.setLazily("AgentVersion", [&] {
        return checked(
                   [&](CMPIStatus* status) { return Text(getSMISAgentVersionString(out.broker(), status)); })
            .string();
    });
}

constexpr Library<RegisteredProfile> library{
    .className = profileClass,
    .select = [](const Query& query) { return getProfileByID(ALL_PROFILES, query.hint1.text()); },
    .find = [](Lookup& lookup) { return getProfileByID(ALL_PROFILES, lookup.key("InstanceID").c_str()); },
    .keys = profileKeys,
    .properties = getSingleInstance,
    .empties = empties,
    .notFound = "QUARN_RegisteredProfile No such instance",
    .failedLookup = FailedLookup::CountsAsAbsent,
    .noObjects = NoObjects::NoArray,
};

} // namespace

QUARN_IMPLEMENTATION_LIBRARY(library)
