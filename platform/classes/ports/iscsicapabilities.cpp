// QUARN_iSCSICapabilities: what a storage system's iSCSI target can do.
#include "iscsi_terms.h"
#include "support/library.h"
#include "wbemquarni/iscsi.h"

#include <sstream>

using namespace quarn;

namespace {

// Publishes the version range and the authentication methods of a storage system's iSCSI target.
// The target gives its methods as one text, which authenticationsIn splits and translates into CIM
// numbers by way of authenticationOf.
Records<ISCSITargetInfo> selectTarget(const Query& query)
{
    return readRecords<ISCSITargetInfo>(
        [&](VRKList list, QUARNStatus* status) { getISCSITargets(&query.filer(), list, status); });
}

// Splits at commas and keeps the order. Names that authenticationOf does not know are left out
// without an error: none,chap,abc gives None and Chap, and an empty text gives an empty list. The
// list must not be null, since a std::string is made from it.
std::vector<IscsiAuthentication> authenticationsIn(const char* list)
{
    std::vector<IscsiAuthentication> methods;
    std::istringstream names(list);
    for (std::string name; std::getline(names, name, ',');)
        if (const auto method = authenticationOf(name))
            methods.push_back(*method);
    return methods;
}

void properties(InstanceBuilder& out, const ISCSITargetInfo& target)
{
    out.set("ElementName", "iSCSI capabilities");
    out.set("MinimumSpecificationVersionSupported", target.mMinVersion);
    out.set("MaximumSpecificationVersionSupported", target.mMaxVersion);
    out.set("AuthenticationMethodsSupported", authenticationsIn(target.mAuthenticationMethods));
}

constexpr Library<ISCSITargetInfo> library{
    .className = "QUARN_iSCSICapabilities",
    .select = selectTarget,
    .keys = [](PathBuilder& out, const ISCSITargetInfo&) { out.instanceId("iSCSICapabilities"); },
    .properties = properties,
};

} // namespace

QUARN_IMPLEMENTATION_LIBRARY(library)
