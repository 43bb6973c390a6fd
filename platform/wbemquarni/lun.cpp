#include "wbemquarni/lun.h"

#include "listings.h"
#include "record.h"
#include "request_memory.h"

#include <fmt/format.h>

#include <algorithm>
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

void addDetails(Stored<LunInfo>& lun, const Node& volume)
{
    const Redundancy redundancy = redundancyOf(volume);
    lun.mIsRootVolume = volume.flag("is-root");
    lun.mDeltaReservation = static_cast<unsigned>(volume.number("percent-reserve"));
    lun.mState = lun.keep(volume.text("state"));
    lun.mRaidStatus = lun.keep(volume.text("raid-status"));
    lun.mPackageRedundancy = redundancy.package;
    lun.mDataRedundancy = redundancy.data;
}

Rows listLuns(const Filer* filer, Arguments filters)
{
    RequestMemory* memory = requestMemory(serverOf(filer));
    Rows rows = list(filer, lunListing, filters);
    if (memory && !rows.empty()) {
        auto& paths = memory->lunPathsBySerialNumber;
        memory->lunReplies.push_back(rows.reply);
        paths.reserve(paths.size() + rows.nodes.size());
        for (const Node& row : rows)
            paths.insert_or_assign(row.text("serial-number"), row.text("path"));
    }
    return rows;
}

/// `volume` is the one that holds them all, if that is known.
void appendLuns(const Filer* filer, const std::vector<Node>& rows, bool details, const char* volume,
                VRKList luns)
{
    Rows volumes;
    std::unordered_map<std::string_view, const Node*> volumesByName;
    if (details && !rows.empty()) {
        volumes = list(filer, volumeListing, {{"name", volume}});
        for (const Node& row : volumes)
            volumesByName.emplace(row.text("name"), &row);
    }

    for (const Node& row : rows) {
        auto lun = readLun(row);
        if (details) {
            const auto holder = volumesByName.find(row.text("volume"));
            if (holder == volumesByName.end())
                row.fail(fmt::format("the volume of {} is not listed", lun->mPath));
            addDetails(*lun, *holder->second);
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
