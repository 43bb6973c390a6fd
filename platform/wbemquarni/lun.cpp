#include "wbemquarni/lun.h"

#include "listings.h"
#include "lun_paths.h"
#include "record.h"

#include <fmt/format.h>

#include <unordered_map>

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
    PathsBySerialNumber* known = knownLunPaths(serverOf(filer));
    Rows rows = list(filer, lunListing, filters);
    if (known)
        for (const Node& row : rows)
            known->insert_or_assign(row.text("serial-number"), row.text("path"));
    return rows;
}

} // namespace

void getLunInfo(QUARNStatus* status, const Filer* filer, const char* path, const char* volume,
                int exposedOnly, int /*reserved*/, int details, VRKList luns)
{
    reporting(status, [&] {
        const Rows rows =
            listLuns(filer, {{"path", path}, {"volume", volume}, {"mapped", exposedOnly ? "true" : nullptr}});

        Rows volumes;
        std::unordered_map<std::string_view, const Node*> volumesByName;
        if (details && !rows.empty()) {
            volumes = list(filer, volumeListing, {{"name", path ? rows.begin()->text("volume") : volume}});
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
    });
}

char* getLunPathBySerialNumber(QUARNStatus* status, const Filer* filer, const char* serialNumber)
{
    return reporting(status, [&] {
        const PathsBySerialNumber* known = knownLunPaths(serverOf(filer));
        if (known && serialNumber && known->contains(serialNumber))
            return newText(known->at(serialNumber));
        const Rows rows = listLuns(filer, {{"serial-number", serialNumber}});
        return rows.empty() ? nullptr : newText(rows.begin()->text("path"));
    });
}
