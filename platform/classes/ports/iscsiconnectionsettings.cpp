// QUARN_iSCSIConnectionSettings: what each portal group proposes for its connections. Hint 1 is its tag.
#include "cmpikit/iscsi.h"
#include "iscsi_terms.h"
#include "support/library.h"
#include "support/ports.h"

#include <unordered_set>

using namespace quarn;

namespace {

/// The portals of a group have the same terms, so the first stands for all.
Records<ISCSIPortalInfo> selectGroups(const Query& query)
{
    Records<ISCSIPortalInfo> firsts;
    std::unordered_set<uint16_t> seen;
    for (Owned<ISCSIPortalInfo>& portal : readISCSIPortals(query.filer(), query.hint1.text()).split())
        if (seen.insert(portal->mTag).second)
            firsts.add(std::move(portal));
    return firsts;
}

void keys(PathBuilder& out, const ISCSIPortalInfo& portal)
{
    out.key("InstanceID", Text(encodeISCSIConnectionSettingID(&out.filer(), portal.mTag)).string());
}

void properties(InstanceBuilder& out, const ISCSIPortalInfo& portal)
{
    const ISCSIConnectionTerms& terms = portal.mTerms;
    out.set("ElementName", "Connection settings of portal group " + std::to_string(portal.mTag));
    out.set("MaxReceiveDataSegmentLength", terms.mMaxReceiveSegment);
    out.set<bool>("RequestingMarkersOnReceive", terms.mReceivesMarkers);
    // A group offers one method of each kind, which is therefore its second choice too.
    for (const std::string rank : {"Primary", "Secondary"}) {
        setDigest(out, rank + "HeaderDigestMethod", terms.mHeaderDigest);
        setDigest(out, rank + "DataDigestMethod", terms.mDataDigest);
        out.set((rank + "AuthenticationMethod").c_str(), authenticationOf(terms.mAuthentication));
    }
}

constexpr Library<ISCSIPortalInfo> library{
    .className = "QUARN_iSCSIConnectionSettings",
    .select = selectGroups,
    .keys = keys,
    .properties = properties,
};

} // namespace

QUARN_IMPLEMENTATION_LIBRARY(library)
