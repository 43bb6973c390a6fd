#include "wbemquarni/quota.h"

#include "exchange.h"
#include "record.h"

#include <fmt/format.h>

#include <unordered_set>

using namespace quarn::storage;

QUARN_DEFINE_RECORD(QuotaKURIKeys, freeQuotaKURIKeys, freeQuotaKURIKeysList)
QUARN_DEFINE_RECORD(FilerQuotaEntry, freeFilerQuotaEntry, freeFilerQuotaEntries)
QUARN_DEFINE_RECORD(QuotaPrincipal, freeQuotaPrincipal, freeQuotaPrincipals)
QUARN_DEFINE_RECORD(QuotaReport, freeQuotaReport, freeQuotaReports)

namespace {

constexpr Listing quotaListing{"quota-list-info", "quotas"};
constexpr Listing usageListing{quotaListing.request, quotaListing.container, Caching::Never};

const char* nameOf(QuotaTypeEnum type)
{
    return type == QUOTA_TYPE_USER    ? "user"
           : type == QUOTA_TYPE_GROUP ? "group"
           : type == QUOTA_TYPE_TREE  ? "tree"
                                      : "unknown";
}

QuotaTypeEnum typeOf(const Node& row)
{
    for (const QuotaTypeEnum type : {QUOTA_TYPE_USER, QUOTA_TYPE_GROUP, QUOTA_TYPE_TREE})
        if (std::string_view(row.text("quota-type")) == nameOf(type))
            return type;
    row.fail("'quota-type' in the reply is not user, group or tree");
}

QuotaPrincipalFormatEnum formatOf(const Node& principal)
{
    const std::string_view format = principal.text("principal-format");
    return format == "default"   ? QUOTA_PRINCIPAL_FORMAT_DEFAULT
           : format == "unix"    ? QUOTA_PRINCIPAL_FORMAT_UNIX
           : format == "windows" ? QUOTA_PRINCIPAL_FORMAT_WINDOWS
                                 : QUOTA_PRINCIPAL_FORMAT_UNKNOWN;
}

QuotaKURIKeys keysIn(Holdings& owner, QuotaTypeEnum type, const char* target, const char* volume,
                     const char* tree)
{
    QuotaKURIKeys keys{type, owner.keep(target), owner.keep(volume)};
    if (tree && *tree) {
        keys.mRelativeTree = owner.keep(tree);
        keys.mAbsoluteTree = owner.keep(fmt::format("/vol/{}/{}", volume, tree));
    }
    return keys;
}

/// An entry and a report row have keys and limits alike.
template <class Record>
std::unique_ptr<Stored<Record>> readQuota(const Node& row)
{
    const auto limit = [&](const char* name) {
        return row.optionalText(name) ? row.number(name) : QUOTA_NO_LIMIT;
    };
    auto quota = newRecord<Record>();
    quota->mKeys =
        keysIn(*quota, typeOf(row), row.text("quota-target"), row.text("volume"), row.optionalText("tree"));
    quota->mLimits = {limit("disk-limit"), limit("file-limit"), limit("soft-disk-limit"),
                      limit("soft-file-limit")};
    return quota;
}

Rows rowsWithKeys(const Filer* filer, const QuotaKURIKeys& keys)
{
    Rows rows = list(filer, quotaListing,
                     {{"quota-type", nameOf(keys.mType)},
                      {"quota-target", keys.mTarget},
                      {"volume", keys.mVolume},
                      {"tree", keys.mRelativeTree}});
    // No filter can ask for the absence of a tree.
    if (!keys.mRelativeTree)
        std::erase_if(rows.nodes, [](const Node& row) { return row.optionalText("tree") != nullptr; });
    return rows;
}

VRKList principalsIn(const Rows& rows, const char* wantedName)
{
    return newList(freeQuotaPrincipals, [&](VRKList principals) {
        std::unordered_set<std::string> seen;
        for (const Node& row : rows) {
            const QuotaTypeEnum type = typeOf(row);
            for (const Node& named : row.records("principals")) {
                const std::string_view name = named.text("principal-name");
                if ((wantedName && name != wantedName) ||
                    !seen.insert(fmt::format("{} {}", nameOf(type), name)).second)
                    continue;
                auto principal = newRecord<QuotaPrincipal>();
                principal->mPrincipalType = type;
                principal->mFormat = formatOf(named);
                principal->mPrincipalName = principal->keep(std::string(name));
                append(principals, std::move(principal));
            }
        }
    });
}

} // namespace

QuotaKURIKeys* newQuotaKURIKeys(QuotaTypeEnum type, const char* target, const char* volume,
                                const char* relativeTree, QUARNStatus* status)
{
    return reporting(status, [&] {
        auto keys = newRecord<QuotaKURIKeys>();
        static_cast<QuotaKURIKeys&>(*keys) = keysIn(*keys, type, target, volume, relativeTree);
        return keys.release();
    });
}

const char* getFilerQuotaEntryAbsoluteTree(const QuotaKURIKeys* keys)
{
    return keys->mAbsoluteTree;
}

VRKList getFilerQuotaEntries(const Filer* filer, const QuotaTypeEnum* type, const char* target,
                             const char* principal, const char* volume, const char* relativeTree,
                             QUARNStatus* status)
{
    const auto fill = [&](VRKList entries) {
        const Arguments filters{{"quota-type", type ? nameOf(*type) : nullptr},
                                {"quota-target", target},
                                {"principal-name", principal},
                                {"volume", volume},
                                {"tree", relativeTree}};
        for (const Node& row : list(filer, quotaListing, filters))
            append(entries, readQuota<FilerQuotaEntry>(row));
    };
    return reporting(status, [&] { return newList(freeFilerQuotaEntries, fill); });
}

FilerQuotaEntry* getFilerQuotaEntry(const Filer* filer, const QuotaKURIKeys* keys, int /*reserved*/,
                                    QUARNStatus* status)
{
    return reporting(status, [&] {
        const Rows rows = rowsWithKeys(filer, *keys);
        return rows.empty() ? nullptr : readQuota<FilerQuotaEntry>(*rows.begin()).release();
    });
}

VRKList findFilerQuotaPrincipals(const Filer* filer, const char* name, int /*reserved*/, QUARNStatus* status)
{
    return reporting(status, [&] {
        return principalsIn(list(filer, quotaListing, {{"principal-name", name}}), name);
    });
}

VRKList findFilerQuotaPrincipalsFromEntry(const Filer* filer, const FilerQuotaEntry* entry,
                                          QUARNStatus* status)
{
    return reporting(status, [&] {
        if (!entry)
            throw Failure("No quota entry was given");
        return principalsIn(rowsWithKeys(filer, entry->mKeys), nullptr);
    });
}

VRKList getQuotaReports(const Filer* filer, QUARNStatus* status)
{
    const auto fill = [&](VRKList reports) {
        for (const Node& row : list(filer, usageListing)) {
            auto report = readQuota<QuotaReport>(row);
            report->mType = report->mKeys.mType;
            report->mDiskUsed = row.number("disk-used");
            report->mFilesUsed = row.number("files-used");
            append(reports, std::move(report));
        }
    };
    return reporting(status, [&] { return newList(freeQuotaReports, fill); });
}

QuotaTypeEnum getQuotaReportType(const QuotaReport* row)
{
    return row->mType;
}

const char* getQuotaReportTarget(const QuotaReport* row)
{
    return row->mKeys.mTarget;
}

const char* getQuotaReportAbsoluteTree(const QuotaReport* row)
{
    return row->mKeys.mAbsoluteTree;
}

const char* getQuotaReportVolume(const QuotaReport* row)
{
    return row->mKeys.mVolume;
}
