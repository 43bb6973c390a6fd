// The shares of a file system.
#include "support/association_provider.h"
#include "support/files.h"

using namespace quarn;

namespace {

CMPIArray* fromFileShare(const Traversal& from)
{
    const std::string mount = splitShareId(from.key("InstanceID")).mount;
    const Text volume = checked([&](QUARNStatus* status) {
        return Text(getVolumeNameFromMount(&from.filer(), mount.c_str(), status));
    });
    return from.ask(nullptr, volume.string());
}

CMPIArray* fromFileSystem(const Traversal& from)
{
    const std::string uuid = from.key("Name");
    const FILESHAREFILTER filter{.mType = SHARE_TYPE_ALL, .mUUID = uuid.c_str()};
    return from.ask(&filter);
}

constexpr Association association{
    .a = {"QUARN_FileShare", "SameElement", "libfilesharecore.so", fromFileShare},
    .b = {"QUARN_LocalFS", "SystemElement", "liblocalfilesystemcore.so", fromFileSystem},
    .enumerated = Side::B,
};

} // namespace

QUARN_ASSOCIATION_PROVIDER(QUARN_FileSystemShare, association)
