// The quota principals of a storage system.
#include "filters/files.h"
#include "support/association_provider.h"

using namespace quarn;

namespace {

// The filter kind is the one for no restriction, and no key of the system is passed to narrow the
// identities.
CMPIArray* fromStorageSystem(const Traversal& from)
{
    return from.ask(FSQIDENTITY_FILTER_NONE);
}

// Only the system end has its own function; starting from an identity uses the default traversal.
constexpr Association association{
    .a = {"QUARN_StorageSystem", "ElementProvidingContext", "libstoragesystemcore.so", fromStorageSystem},
    .b = {"QUARN_FSDomainIdentity", "ElementInContext", "libfsdomainidentitycore.so"},
};

} // namespace

QUARN_ASSOCIATION_PROVIDER(QUARN_IdentityContext, association)
