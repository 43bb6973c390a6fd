// What registered profiles and sub-profiles have in common. They are constants, and belong to no storage
// system.
#pragma once

#include "support/library.h"

#include <span>

namespace quarn {

constexpr const char* profileClass = "QUARN_RegisteredProfile";
constexpr const char* profileLibrary = "libregisteredprofilecore.so";

struct RegisteredProfile {
    const char* mInstanceID;
    RegisteredOrganization mRegisteredOrganization;
    const char* mRegisteredName;
    const char* mRegisteredVersion;
    AdvertiseType mAdvertiseTypes;
};

/// The row with exactly this InstanceID, or every row when it is null.
Records<RegisteredProfile> getProfileByID(std::span<const RegisteredProfile> table, const char* instanceId);

void profileKeys(PathBuilder& out, const RegisteredProfile& profile);
void describeProfile(InstanceBuilder& out, const RegisteredProfile& profile);

} // namespace quarn
