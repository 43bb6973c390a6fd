// The NFS exports that the NFS endpoint serves.
#include "filters/files.h"
#include "support/association_provider.h"

using namespace quarn;

namespace {

// The share type alone selects the exports; no key of the endpoint is used, so the answer does not
// depend on which endpoint was asked about.
CMPIArray* fromNFS(const Traversal& from)
{
    const FILESHAREFILTER filter{.mType = SHARE_TYPE_NFS};
    return from.ask(&filter);
}

// The kind on the share end repeats the type in the fromNFS filter; the two must agree for both
// directions to cover the same shares.
constexpr Association association{
    .a = {"QUARN_NFSProtocolEndpoint", "AvailableSAP", "libnfsprotocolendpointcore.so", fromNFS},
    .b = {.className = "QUARN_FileShare",
          .role = "ManagedElement",
          .library = "libfilesharecore.so",
          .kind = SHARE_TYPE_NFS},
    .references = Flow::Own,
    .associators = Flow::Own,
};

} // namespace

QUARN_ASSOCIATION_PROVIDER(QUARN_NFSEndpointAvailableForShare, association)
