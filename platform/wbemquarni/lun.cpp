#include "wbemquarni/lun.h"

#include "listings.h"
#include "record.h"
#include "request_memory.h"

#include <fmt/format.h>

#include <algorithm>
#include <bit>
#include <optional>
#include <unordered_map>

using namespace quarn::storage;

QUARN_DEFINE_RECORD(LunInfo, freeLun, freeLunInfo)

namespace {

/// What a LUN's record is read from.
struct LunFields {
    Field path{"path"};
    Field serialNumber{"serial-number"};
    Field cloneParent{"clone-parent"};
    Field mapped{"mapped"};
    Field online{"online"};
    Field readOnly{"read-only"};
    Field size{"size"};
    Field blockSize{"block-size"};
    Field volume{"volume"};
};

std::unique_ptr<Stored<LunInfo>> readLun(const Node& row, const LunFields& fields)
{
    auto lun = newRecord<LunInfo>();
    lun->mPath = lun->keep(row.view(fields.path));
    lun->mSerialNumber = lun->keep(row.view(fields.serialNumber));
    lun->mCloneParent = lun->keep(row.optionalText(fields.cloneParent));
    lun->mMapped = row.flag(fields.mapped);
    lun->mOnline = row.flag(fields.online);
    lun->mReadOnly = row.flag(fields.readOnly);
    lun->mSize = row.number(fields.size);
    lun->mBlockSize = row.number(fields.blockSize);
    return lun;
}

/// What readLun fails on, in its order, without the record.
void checkLun(const Node& row, const LunFields& fields)
{
    row.view(fields.path);
    row.view(fields.serialNumber);
    row.flag(fields.mapped);
    row.flag(fields.online);
    row.flag(fields.readOnly);
    row.number(fields.size);
    row.number(fields.blockSize);
}

/// What the LUNs take from the volume that holds them, read once for all of them.
struct VolumeDetails {
    Redundancy redundancy;
    bool isRoot;
    unsigned deltaReservation;
    std::string_view state;
    std::string_view raidStatus;
};

VolumeDetails detailsOf(const Node& volume)
{
    return {.redundancy = redundancyOf(volume),
            .isRoot = volume.flag("is-root"),
            .deltaReservation = static_cast<unsigned>(volume.number("percent-reserve")),
            .state = volume.view(Field("state")),
            .raidStatus = volume.view(Field("raid-status"))};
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

/// The fields that map a LUN's serial number to its path.
struct PathFields {
    Field serialNumber{"serial-number"};
    Field path{"path"};
};

Rows listLuns(const Filer* filer, Arguments filters)
{
    RequestMemory* memory = requestMemory(serverOf(filer));
    Rows rows = list(filer, lunListing, filters);
    // The same reply again has nothing to add, unless another came in between.
    if (memory && !rows.empty() && (memory->lunRows.empty() || memory->lunRows.back().reply != rows.reply)) {
        // A row without them fails the listing, as it would if they were mapped here.
        const PathFields fields;
        for (const Node& row : rows) {
            row.text(fields.serialNumber);
            row.text(fields.path);
        }
        memory->lunRows.push_back(rows);
    }
    return rows;
}

/// The paths by serial number of the LUNs that the request has listed, the later listing first. Most requests
/// never ask, so the listings are mapped only when one does.
const std::unordered_map<std::string_view, const char*>& lunPathsBySerialNumber(RequestMemory& memory)
{
    auto& paths = memory.lunPathsBySerialNumber;
    const PathFields fields;
    for (; memory.lunRowsMapped < memory.lunRows.size(); ++memory.lunRowsMapped) {
        const Rows& rows = memory.lunRows[memory.lunRowsMapped];
        // Doubled, since a request may list the LUNs of one volume after another. A bucket for each path.
        if (const size_t wanted = paths.size() + rows.nodes.size(); wanted > paths.bucket_count())
            paths.reserve(std::max(wanted, 2 * paths.size()));
        for (const Node& row : rows)
            paths.insert_or_assign(row.text(fields.serialNumber), row.text(fields.path));
    }
    return paths;
}

/// A volume that LUNs name, with its details once a LUN needs them.
struct Holder {
    const Node* row;
    std::optional<VolumeDetails> details;
};

/// The listed volumes by name, looked up for every LUN, whose volumes need not follow one another.
NameTable<Holder> volumesByName(const Rows& volumes)
{
    NameTable<Holder> table(volumes.nodes.size());
    const Field name("name");
    for (const Node& row : volumes)
        table.add(row.view(name), {&row, {}});
    return table;
}

/// Of the LUNs of a listing, those whose volume has a redundancy. A LUN that is passed over fails the listing
/// as it would if it were read, unless the listing's reply was checked already.
struct Only {
    Redundancy redundancy;
    bool checksOthers = true;
};

/// `volume` is the one that holds them all, if that is known. `only` needs the details.
void appendLuns(const Filer* filer, const std::vector<Node>& rows, bool details, const char* volume,
                VRKList luns, const Only* only = nullptr)
{
    Rows volumes;
    NameTable<Holder> volumesNamed;
    if (details && !rows.empty()) {
        volumes = list(filer, volumeListing, {{"name", volume}});
        volumesNamed = volumesByName(volumes);
    }

    const LunFields fields;
    for (const Node& row : rows) {
        // The LUN before its volume, so that a record with more than one fault is named for the same one.
        std::unique_ptr<Stored<LunInfo>> lun;
        if (!only)
            lun = readLun(row, fields);
        else if (only->checksOthers)
            checkLun(row, fields);
        const VolumeDetails* held = nullptr;
        if (details) {
            Holder* holder = volumesNamed.find(row.view(fields.volume));
            if (!holder)
                row.fail(fmt::format("the volume of {} is not listed", row.view(fields.path)));
            if (!holder->details)
                holder->details = detailsOf(*holder->row);
            held = &*holder->details;
            if (only && held->redundancy != only->redundancy)
                continue;
        }
        if (!lun)
            lun = readLun(row, fields);
        if (held)
            addDetails(*lun, *held);
        append(luns, std::move(lun));
    }
}

struct MappedRows {
    std::shared_ptr<const MappedLuns> listing; ///< Which the rows point into.
    std::vector<Node> rows;
};

/// The rows of the paths, in their order, each once, and only those that are mapped. The request's earlier
/// listing serves, unless it lacks a path: that LUN was mapped or moved since.
MappedRows mappedRows(const Filer* filer, const std::vector<const char*>& paths)
{
    // Null if one is not in it.
    const auto pick = [&](const MappedLuns& mapped, bool unlessAll) -> std::optional<std::vector<Node>> {
        std::vector<bool> taken(mapped.rows.size()); // A path that the group names twice is read once.
        std::vector<Node> rows;
        rows.reserve(paths.size());
        for (const char* path : paths) {
            const uint32_t* at = mapped.byPath.find(path);
            if (!at && unlessAll)
                return std::nullopt;
            if (at && !taken[*at]) {
                taken[*at] = true;
                rows.push_back(mapped.rows[*at]);
            }
        }
        return rows;
    };
    RequestMemory* memory = requestMemory(serverOf(filer));
    if (auto known = memory ? memory->mappedLuns : nullptr)
        if (std::optional<std::vector<Node>> rows = pick(*known, true))
            return {std::move(known), std::move(*rows)};

    Rows rows = listLuns(filer, {{"mapped", "true"}});
    const size_t count = rows.nodes.size();
    const auto fresh = std::make_shared<MappedLuns>(
        MappedLuns{rows.reply, std::move(rows.nodes), NameTable<uint32_t>(count)});
    const Field path("path");
    for (size_t at = 0; at < fresh->rows.size(); ++at)
        fresh->byPath.add(fresh->rows[at].view(path), static_cast<uint32_t>(at));
    if (memory)
        memory->mappedLuns = fresh;
    return {fresh, *pick(*fresh, false)};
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

void getLunInfoWithRedundancy(QUARNStatus* status, const Filer* filer, uint16_t packageRedundancy,
                              uint16_t dataRedundancy, VRKList luns)
{
    reporting(status, [&] {
        const Rows rows = listLuns(filer, {});
        // Every setting of a request lists the LUNs, and one check of their reply serves them all.
        RequestMemory* memory = requestMemory(serverOf(filer));
        const Only only{.redundancy = {.data = dataRedundancy, .package = packageRedundancy},
                        .checksOthers = !memory || memory->checkedLuns != rows.reply};
        appendLuns(filer, rows.nodes, true, nullptr, luns, &only);
        if (memory)
            memory->checkedLuns = rows.reply;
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

        const MappedRows mapped = mappedRows(filer, wanted);
        appendLuns(filer, mapped.rows, details, nullptr, luns);
    });
}

char* getLunPathBySerialNumber(QUARNStatus* status, const Filer* filer, const char* serialNumber)
{
    return reporting(status, [&] {
        if (RequestMemory* memory = requestMemory(serverOf(filer)); memory && serialNumber) {
            const auto& paths = lunPathsBySerialNumber(*memory);
            if (const auto known = paths.find(serialNumber); known != paths.end())
                return newText(known->second);
        }
        const Rows rows = listLuns(filer, {{"serial-number", serialNumber}});
        return rows.empty() ? nullptr : newText(rows.begin()->text("path"));
    });
}
