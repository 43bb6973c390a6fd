// The shares of a directory.
#include "support/association_provider.h"
#include "support/files.h"

using namespace quarn;

namespace {

CMPIArray* fromLogicalFile(const Traversal& from)
{
    const std::string mount = from.key("Name");
    // Shares of all types match, so only the mount narrows them. The filter borrows its text from
    // mount, which must live until ask returns.
    const FILESHAREFILTER filter{.mType = SHARE_TYPE_ALL, .mMount = mount.c_str()};
    return from.ask(&filter);
}

CMPIArray* fromFileShare(const Traversal& from)
{
    // No filter is needed here: the mount part of the share's InstanceID serves as the key of the
    // directory.
    return from.ask(nullptr, splitShareId(from.key("InstanceID")).mount);
}

constexpr Association association{
    .a = {"QUARN_LogicalFile", "SystemElement", "liblogicalfilecore.so", fromLogicalFile},
    .b = {"QUARN_FileShare", "SameElement", "libfilesharecore.so", fromFileShare},
};

} // namespace

QUARN_ASSOCIATION_PROVIDER(QUARN_SharedFile, association)
