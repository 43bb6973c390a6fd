// QUARN_RegisteredSubProfile: the sub-profiles and packages that the registered profiles require.
#include "support/profiles.h"

using namespace quarn;

namespace {

/// A client finds a sub-profile through its profile, so none is advertised.
constexpr RegisteredProfile standard(const char* id, const char* name, const char* version)
{
    return {id, RegisteredOrganization::Snia, name, version, AdvertiseType::NotAdvertised};
}

constexpr RegisteredProfile subProfiles[] = {
    standard("QUARN:Software:1.4.0", "Software", "1.4.0"),
    standard("QUARN:Disk Drive Lite:1.4.0", "Disk Drive Lite", "1.4.0"),
    standard("QUARN:Masking and Mapping:1.4.0", "Masking and Mapping", "1.4.0"),
    standard("QUARN:Block Server Performance:1.4.0", "Block Server Performance", "1.4.0"),
    {"QUARN:Capacity Utilization", RegisteredOrganization::Other, "Capacity Utilization", "1.0.0",
     AdvertiseType::NotAdvertised},
    standard("QUARN:Access Points:1.3.0", "Access Points", "1.3.0"),
    standard("QUARN:FC Initiator Ports:1.3.0", "FC Initiator Ports", "1.3.0"),
    standard("QUARN:Software:1.2.0", "Software", "1.2.0"),
    standard("QUARN:iSCSI Target Ports:1.2.0", "iSCSI Target Ports", "1.2.0"),
    standard("QUARN:Disk Drive Lite:1.2.0", "Disk Drive Lite", "1.2.0"),
    standard("QUARN:Multiple Computer System:1.2.0", "Multiple Computer System", "1.2.0"),
    standard("QUARN:Access Points:1.2.0", "Access Points", "1.2.0"),
    standard("QUARN:FC Initiator Ports:1.2.0", "FC Initiator Ports", "1.2.0"),
    standard("QUARN:FC Target Ports:1.2.0", "FC Target Ports", "1.2.0"),
    standard("QUARN:Masking and Mapping:1.2.0", "Masking and Mapping", "1.2.0"),
    standard("QUARN:Extent Composition:1.2.0", "Extent Composition", "1.2.0"),
    standard("QUARN:Block Server Performance:1.2.0", "Block Server Performance", "1.2.0"),
    standard("QUARN:Block Services:1.4.0", "Block Services", "1.4.0"),
    standard("QUARN:FileSystem:1.4.0", "FileSystem", "1.4.0"),
    standard("QUARN:File Storage:1.4.0", "File Storage", "1.4.0"),
    standard("QUARN:File Export:1.4.0", "File Export", "1.4.0"),
    standard("QUARN:File Export Manipulation:1.4.0", "File Export Manipulation", "1.4.0"),
    standard("QUARN:Filesystem Manipulation:1.4.0", "Filesystem Manipulation", "1.4.0"),
    standard("QUARN:FileSystem Quotas:1.4.0", "FileSystem Quotas", "1.4.0"),
    standard("QUARN:Physical Package:1.3.0", "Physical Package", "1.3.0"),
    standard("QUARN:Physical Package:1.2.0", "Physical Package", "1.2.0"),
    standard("QUARN:Block Services:1.2.0", "Block Services", "1.2.0"),
    standard("QUARN:Health:1.2.0", "Health", "1.2.0"),
    standard("QUARN:FileSystem:1.2.0", "FileSystem", "1.2.0"),
    standard("QUARN:File Storage:1.2.0", "File Storage", "1.2.0"),
    standard("QUARN:File Export:1.2.0", "File Export", "1.2.0"),
    standard("QUARN:File Export Manipulation:1.2.0", "File Export Manipulation", "1.2.0"),
    standard("QUARN:Filesystem Manipulation:1.2.0", "Filesystem Manipulation", "1.2.0"),
    standard("QUARN:FileSystem Quotas:1.2.0", "FileSystem Quotas", "1.2.0"),
};

void properties(InstanceBuilder& out, const RegisteredProfile& profile)
{
    describeProfile(out, profile);
    if (profile.mRegisteredOrganization == RegisteredOrganization::Other)
        out.set("OtherRegisteredOrganization", vendorName);
}

constexpr Library<RegisteredProfile> library{
    .className = "QUARN_RegisteredSubProfile",
    .select = [](const Query& query) { return getProfileByID(subProfiles, query.hint1.text()); },
    .find = [](Lookup& lookup) { return getProfileByID(subProfiles, lookup.key("InstanceID").c_str()); },
    .keys = profileKeys,
    .properties = properties,
};

} // namespace

QUARN_IMPLEMENTATION_LIBRARY(library)
