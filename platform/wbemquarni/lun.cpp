#include "wbemquarni/lun.h"

#include "listings.h"
#include "record.h"
#include "request_memory.h"

#include <fmt/format.h>

#include <algorithm>
#include <optional>
#include <unordered_map>
#include <unordered_set>

using namespace quarn::storage;

QUARN_DEFINE_RECORD(LunInfo, freeLun, freeLunInfo)

namespace {

std::unique_ptr<Stored<LunInfo>> readLun(const Node& row)
{
    auto lun = newRecord<LunInfo>();
    lun->mPath = lun->keep(row.text("path"));
    lun->mSerialNumber = lun->keep(row.text("serial-number"));
    lun->mCloneParent = lun->keep(row.optionalText("clone-parent"));
    lun->mMapped = row.flag("mapped");
    lun->mOnline = row.flag("online");
    lun->mReadOnly = row.flag("read-only");
    lun->mSize = row.number("size");
    lun->mBlockSize = row.number("block-size");
    return lun;
}

/// What the LUNs take from the volume that holds them, read once for all of them.
struct VolumeDetails {
    Redundancy redundancy;
    bool isRoot;
    unsigned deltaReservation;
    const char* state;
    const char* raidStatus;
};

VolumeDetails detailsOf(const Node& volume)
{
    return {.redundancy = redundancyOf(volume),
            .isRoot = volume.flag("is-root"),
            .deltaReservation = static_cast<unsigned>(volume.number("percent-reserve")),
            .state = volume.text("state"),
            .raidStatus = volume.text("raid-status")};
}

void addDetails(Stored<LunInfo>& lun, const VolumeDetails& volume)
{
    lun.mIsRootVolume = volume.isRoot;
    lun.mDeltaReservation = volume.deltaReservation;
    lun.mState = lun.keep(volume.state);
    lun.mRaidStatus = lun.keep(volume.raidStatus);
    lun.mPackageRedundancy = volume.redundancy.package;
    lun.mDataRedundancy = volume.redundancy.data;
}

Rows listLuns(const Filer* filer, Arguments filters)
{
    RequestMemory* memory = requestMemory(serverOf(filer));
    Rows rows = list(filer, lunListing, filters, memory ? &memory->lunListings : nullptr);
    // The same reply again has nothing to add, unless another came in between.
    if (memory && !rows.empty() && (memory->lunReplies.empty() || memory->lunReplies.back() != rows.reply)) {
        auto& paths = memory->lunPathsBySerialNumber;
        memory->lunReplies.push_back(rows.reply);
        // Doubled, since a request may list the LUNs of one volume after another. A bucket for each path.
        if (const size_t wanted = paths.size() + rows.nodes.size(); wanted > paths.bucket_count())
            paths.reserve(std::max(wanted, 2 * paths.size()));
        for (const Node& row : rows)
            paths.insert_or_assign(row.text("serial-number"), row.text("path"));
    }
    return rows;
}

/// `volume` is the one that holds them all, if that is known.
void appendLuns(const Filer* filer, const std::vector<Node>& rows, bool details, const char* volume,
                VRKList luns)
{
    struct Holder {
        const Node* row;
        std::optional<VolumeDetails> details; ///< Read when a LUN first needs them.
    };
    Rows volumes;
    std::unordered_map<std::string_view, Holder> volumesByName;
    if (details && !rows.empty()) {
        volumes = list(filer, volumeListing, {{"name", volume}});
        for (const Node& row : volumes)
            volumesByName.emplace(row.text("name"), Holder{&row, std::nullopt});
    }

    for (const Node& row : rows) {
        auto lun = readLun(row);
        if (details) {
            const auto holder = volumesByName.find(row.text("volume"));
            if (holder == volumesByName.end())
                row.fail(fmt::format("the volume of {} is not listed", lun->mPath));
            std::optional<VolumeDetails>& known = holder->second.details;
            if (!known)
                known = detailsOf(*holder->second.row);
            addDetails(*lun, *known);
        }
        append(luns, std::move(lun));
    }
}

/// The request's earlier listing serves, unless it lacks a path: that LUN was mapped or moved since.
std::shared_ptr<const MappedLuns> mappedLunsWith(const Filer* filer, const std::vector<const char*>& paths)
{
    RequestMemory* memory = requestMemory(serverOf(filer));
    if (auto known = memory ? memory->mappedLuns : nullptr;
        known && std::ranges::all_of(paths, [&](const char* path) { return known->byPath.contains(path); }))
        return known;

    const Rows rows = listLuns(filer, {{"mapped", "true"}});
    const auto fresh = std::make_shared<MappedLuns>(MappedLuns{rows.reply});
    for (const Node& row : rows)
        fresh->byPath.emplace(row.text("path"), row);
    if (memory)
        memory->mappedLuns = fresh;
    return fresh;
}

} // namespace

void getLunInfo(QUARNStatus* status, const Filer* filer, const char* path, const char* volume,
                int exposedOnly, int /*reserved*/, int details, VRKList luns)
{
    reporting(status, [&] {
        const Rows rows =
            listLuns(filer, {{"path", path}, {"volume", volume}, {"mapped", exposedOnly ? "true" : nullptr}});
        const bool isOne = details && path && !rows.empty();
        appendLuns(filer, rows.nodes, details, isOne ? rows.begin()->text("volume") : volume, luns);
    });
}

void getMappedLunInfo(QUARNStatus* status, const Filer* filer, VRKList paths, int details, VRKList luns)
{
    reporting(status, [&] {
        std::vector<const char*> wanted;
        for (VRKListIter at = VRKList_getFirst(paths); at; at = VRKList_getNext(paths, at))
            wanted.push_back(static_cast<const char*>(VRKList_getElement(at)));
        if (wanted.empty())
            return;

        const auto mapped = mappedLunsWith(filer, wanted);
        std::unordered_set<std::string_view> taken;
        std::vector<Node> rows;
        for (const char* path : wanted)
            if (const auto found = mapped->byPath.find(path);
                found != mapped->byPath.end() && taken.insert(path).second)
                rows.push_back(found->second);
        appendLuns(filer, rows, details, nullptr, luns);
    });
}

char* getLunPathBySerialNumber(QUARNStatus* status, const Filer* filer, const char* serialNumber)
{
    return reporting(status, [&] {
        const RequestMemory* memory = requestMemory(serverOf(filer));
        if (memory && serialNumber)
            if (const auto known = memory->lunPathsBySerialNumber.find(serialNumber);
                known != memory->lunPathsBySerialNumber.end())
                return newText(known->second);
        const Rows rows = listLuns(filer, {{"serial-number", serialNumber}});
        return rows.empty() ? nullptr : newText(rows.begin()->text("path"));
    });
}
