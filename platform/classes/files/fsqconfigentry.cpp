// QUARN_FSQuotaConfigEntry: one for each entry of a storage system's quota configuration.
#include "support/files.h"

using namespace quarn;

namespace {

bool isOfTree(const FilerQuotaEntry& entry, const char* wanted)
{
    const char* tree = entry.mKeys.mAbsoluteTree;
    return tree && (wanted == anyQuotaTree() || std::string_view(tree) == wanted);
}

Records<FilerQuotaEntry> selectEntries(const Query& query)
{
    const auto* given = query.hint1.record<FSQEntryFilter>();
    const FSQEntryFilter filter = given ? *given : FSQEntryFilter{};
    Records<FilerQuotaEntry> entries = checked([&](QUARNStatus* status) {
        return Records<FilerQuotaEntry>::adopt(
            getFilerQuotaEntries(&query.filer(), filter.mType, filter.mTarget, filter.mHasTarget,
                                 filter.mVolume, filter.mRelativeTree, status));
    });
    if (filter.mAbsoluteTree)
        entries.keepIf([&](const FilerQuotaEntry& entry) { return isOfTree(entry, filter.mAbsoluteTree); });
    return entries;
}

Records<FilerQuotaEntry> findEntry(Lookup& lookup)
{
    const QuotaEntryId id = splitQuotaEntryId(lookup.key("InstanceID"));
    return readQuotaEntry(lookup.useSystem(id.host, id.port), *id.keys);
}

void keys(PathBuilder& out, const FilerQuotaEntry& entry)
{
    const Text id = checked([&](QUARNStatus* status) {
        return Text(encodeFSQConfigEntryID(&out.filer(), &entry.mKeys, status));
    });
    out.key("InstanceID", id.string());
}

void properties(InstanceBuilder& out, const FilerQuotaEntry& entry)
{
    out.set("ElementName", entry.mKeys.mTarget);
    describeQuota(out, entry.mKeys, entry.mLimits, NoLimit::AllBitsSet);
}

constexpr Library<FilerQuotaEntry> library{
    .className = "QUARN_FSQuotaConfigEntry",
    .select = selectEntries,
    .find = findEntry,
    .keys = keys,
    .properties = properties,
};

} // namespace

QUARN_IMPLEMENTATION_LIBRARY(library)
