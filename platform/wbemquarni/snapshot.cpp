#include "wbemquarni/snapshot.h"

#include "listings.h"
#include "record.h"

using namespace quarn::storage;

QUARN_DEFINE_RECORD(SnapshotInfo, freeSnapshot, freeSnapshotInfo)

void getSnapshotInfo(QUARNStatus* status, const Filer* filer, const char* volumeUUID, const char* volume,
                     const char* name, VolumeTypeEnum type, VRKList snapshots)
{
    reporting(status, [&] {
        const Arguments filters{
            {"volume-uuid", volumeUUID}, {"volume", volume}, {"name", name}, {"volume-type", nameOf(type)}};
        for (const Node& row : list(filer, snapshotListing, filters)) {
            auto snapshot = newRecord<SnapshotInfo>();
            snapshot->mName = snapshot->keep(row.text("name"));
            snapshot->mVolume = snapshot->keep(row.text("volume"));
            snapshot->mVolumeUUID = snapshot->keep(row.text("volume-uuid"));
            snapshot->mCreationTime = row.number("creation-time");
            snapshot->mSize = row.number("size");
            append(snapshots, std::move(snapshot));
        }
    });
}
