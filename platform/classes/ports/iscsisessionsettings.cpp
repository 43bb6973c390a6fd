// QUARN_iSCSISessionSettings: what each node proposes for its sessions. Hint 1 is the node's name.
#include "cmpikit/iscsi.h"
#include "support/library.h"
#include "support/ports.h"

using namespace quarn;

namespace {

// Publishes the session parameters that each target node proposes. One node record feeds both
// steps: keys encodes its name and index into the InstanceID, and properties copies its limits and
// preferences. select passes the hint on to the read of the nodes.
void keys(PathBuilder& out, const ISCSINodeInfo& node)
{
    // Each node has a single settings object here, so the instance number is fixed at 1, and name
    // and index tell the objects apart. Another number would change the input of every InstanceID.
    const Text id(encodeISCSISessionSettingID(&out.filer(), node.mName, /*instance=*/1, node.mIndex));
    out.key("InstanceID", id.string());
}

void properties(InstanceBuilder& out, const ISCSINodeInfo& node)
{
    out.set("ElementName", std::string("Session settings of ") + node.mName);
    out.set("MaxConnectionsPerSession", node.mMaxConnections);
    // The flags are set explicitly as booleans, while the numeric limits keep the type of their
    // fields.
    out.set<bool>("InitialR2TPreference", node.mInitialR2T);
    out.set<bool>("ImmediateDataPreference", node.mImmediateData);
    out.set("MaxOutstandingR2T", node.mMaxOutstandingR2T);
    out.set("MaxUnsolicitedFirstDataBurstLength", node.mFirstBurstLength);
    out.set("MaxDataBurstLength", node.mMaxBurstLength);
    out.set<bool>("DataSequenceInOrderPreference", node.mDataSequenceInOrder);
    out.set<bool>("DataPDUInOrderPreference", node.mDataPDUInOrder);
    out.set("DefaultTimeToWaitPreference", node.mTimeToWait);
    out.set("DefaultTimeToRetainPreference", node.mTimeToRetain);
    out.set("ErrorRecoveryLevelPreference", node.mErrorRecoveryLevel);
}

constexpr Library<ISCSINodeInfo> library{
    .className = "QUARN_iSCSISessionSettings",
    .select = [](const Query& query) { return readISCSINodes(query.filer(), query.hint1.text()); },
    .keys = keys,
    .properties = properties,
};

} // namespace

QUARN_IMPLEMENTATION_LIBRARY(library)
