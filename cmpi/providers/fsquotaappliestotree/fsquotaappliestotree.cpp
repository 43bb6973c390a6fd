// The quota entries of a shared directory that is a quota tree.
#include "support/association_provider.h"
#include "support/files.h"

using namespace quarn;

namespace {

constexpr const char* entryLibrary = "libfsqconfigentrycore.so";

CMPIArray* fromFile(const Traversal& from)
{
    const std::string mount = from.key("Name");
    const size_t start = mount.find(volumesDirectory);
    if (start == mount.npos)
        return nullptr;
    const auto [volume, tree] = splitVolumePath(std::string_view(mount).substr(start));
    if (tree.empty())
        return nullptr;
    const FSQEntryFilter filter{.mVolume = volume.c_str(), .mRelativeTree = tree.c_str()};
    return from.ask(&filter);
}

CMPIArray* fromEntry(const Traversal& from)
{
    const QuotaEntryId id = splitQuotaEntryId(from.key("InstanceID"));
    const char* tree = getFilerQuotaEntryAbsoluteTree(id.keys.get());
    return tree ? from.ask(nullptr, tree) : nullptr;
}

std::vector<Path> entriesOfTrees(const Call& call, Path classPath, const Filer* filer)
{
    const FSQEntryFilter filter{.mAbsoluteTree = anyQuotaTree()};
    return pathsIn(
        AssociatorLibrary(entryLibrary).select(call, classPath, filer, &filter, nullptr, Form::Names));
}

constexpr Association association{
    .a = {"QUARN_LogicalFile", "Antecedent", "liblogicalfilecore.so", fromFile},
    .b = {"QUARN_FSQuotaConfigEntry", "Dependent", entryLibrary, fromEntry},
    .enumerated = Side::B,
    .walk = Walk::SkipFailingSystems,
    .sources = entriesOfTrees,
    .reading = {.notFound = "QUARN_FSQuotaAppliesToTreeInstance not found"},
    .references = Flow::OwnAndFinished,
    .associators = Flow::OwnAndFinished,
};

} // namespace

QUARN_ASSOCIATION_PROVIDER(QUARN_FSQuotaAppliesToTree, association)
