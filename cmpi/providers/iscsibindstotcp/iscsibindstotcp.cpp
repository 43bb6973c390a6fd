/*
 * Links TCP endpoints to iSCSI endpoints by portal tag, which the TCP side looks up with the
 * filer's help and the iSCSI side works out from its own path.
 */
#include "filters/ports.h"
#include "support/association_provider.h"
#include "support/ports.h"

using namespace quarn;

namespace {

CMPIArray* fromTCP(const Traversal& from)
{
    const Text tag = portalTagOf(from.broker(), from.path(), from.filer(),
                                 "QUARN_iSCSIBindsToTCP failed to allocate server connection");
    const ISCSIPROTOCOLENDPOINTFILTER filter{.mPortalTag = tag.get()};
    // The filter only points at the text owned by tag, so tag must outlive the call. Without a tag
    // the answer is null and nothing is asked.
    return tag ? from.ask(&filter) : nullptr;
}

CMPIArray* fromISCSI(const Traversal& from)
{
    return from.ask(nullptr, targetPortOf(from.broker(), from.path()).tag);
}

constexpr Association association{
    .a = {"QUARN_TCPProtocolEndpoint", "Antecedent", "libtcpprotocolendpointcore.so", fromTCP},
    .b = {"QUARN_iSCSIProtocolEndpoint", "Dependent", "libiscsiprotocolendpointcore.so", fromISCSI},
    .enumerated = Side::B,
};

} // namespace

QUARN_ASSOCIATION_PROVIDER(QUARN_iSCSIBindsToTCP, association)
