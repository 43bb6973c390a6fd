// The shared directories of a file system.
#include "support/association_provider.h"

using namespace quarn;

namespace {

CMPIArray* fromLocalFS(const Traversal& from)
{
    return from.ask(from.key("Name"));
}

CMPIArray* fromLogicalFile(const Traversal& from)
{
    return from.ask(from.key("FSName"));
}

constexpr Association association{
    .a = {"QUARN_LocalFS", "GroupComponent", "liblocalfilesystemcore.so", fromLocalFS},
    .b = {"QUARN_LogicalFile", "PartComponent", "liblogicalfilecore.so", fromLogicalFile},
};

} // namespace

QUARN_ASSOCIATION_PROVIDER(QUARN_FileStorage, association)
