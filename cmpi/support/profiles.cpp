#include "support/profiles.h"

namespace quarn {

Records<RegisteredProfile> getProfileByID(std::span<const RegisteredProfile> table, const char* instanceId)
{
    Records<RegisteredProfile> profiles;
    for (const RegisteredProfile& profile : table)
        if (!instanceId || std::string_view(instanceId) == profile.mInstanceID)
            profiles.add(profile);
    return profiles;
}

void profileKeys(PathBuilder& out, const RegisteredProfile& profile)
{
    out.key("InstanceID", profile.mInstanceID);
}

void describeProfile(InstanceBuilder& out, const RegisteredProfile& profile)
{
    out.set("RegisteredName", profile.mRegisteredName);
    out.set("RegisteredVersion", profile.mRegisteredVersion);
    out.set("RegisteredOrganization", profile.mRegisteredOrganization);
    out.setArray("AdvertiseTypes", {profile.mAdvertiseTypes});
}

} // namespace quarn
