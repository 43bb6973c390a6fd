// QUARN_iSCSINode: one for each iSCSI target node, whose name is its DeviceID. Hint 1 is such a name.
#include "state.h"
#include "support/library.h"
#include "support/ports.h"

using namespace quarn;

namespace {

// Publishes target nodes with a display name and an online state. The node's name is the identity:
// it is the key, and sameObject compares it without regard to case. sameState looks at mOnline
// alone, so a new alias is not a change of state.
void properties(InstanceBuilder& out, const ISCSINodeInfo& node)
{
    out.set("Name", node.mName);
    out.set("NameFormat", ControllerNameFormat::IscsiName);
    // Tests the first character, so mAlias must not be null. An empty alias gives way to the
    // node's name.
    out.set("ElementName", *node.mAlias ? node.mAlias : node.mName);
    setState(out, node.mOnline);
}

constexpr Library<ISCSINodeInfo> library{
    .className = "QUARN_iSCSINode",
    .select = [](const Query& query) { return readISCSINodes(query.filer(), query.hint1.text()); },
    .keys = [](PathBuilder& out, const ISCSINodeInfo& node) { out.scopedKeys("DeviceID", node.mName); },
    .properties = properties,
    .sameObject = [](const ISCSINodeInfo& a,
                     const ISCSINodeInfo& b) { return equalsIgnoringCase(a.mName, b.mName); },
    .sameState = [](const ISCSINodeInfo& a, const ISCSINodeInfo& b) { return a.mOnline == b.mOnline; },
};

} // namespace

QUARN_IMPLEMENTATION_LIBRARY(library)
QUARN_INDICATION_EXPORTS(library)
