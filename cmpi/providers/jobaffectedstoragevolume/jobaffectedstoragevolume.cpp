/*
 * Describes the storage volume as an element that jobs affect. The filter goes by path, so the
 * DeviceID is first turned into a LUN path with the filer's help.
 */
#include "filters/block.h"
#include "support/block.h"
#include "support/job_association.h"

using namespace quarn;

namespace {
constexpr AffectedElement storageVolume{
    .className = "QUARN_StorageVolume",
    .library = "libstoragevolumecore.so",
    .filter = STORAGEVOLUME_FILTER_PATH,
    .keyOf =
        [](const Traversal& from) { return lunPathOf(from.broker(), from.filer(), from.key("DeviceID")); },
    .notFound = "QUARN_JobAffectedStorageVolume Instance not found",
};
}
QUARN_JOB_ASSOCIATION_PROVIDER(QUARN_JobAffectedStorageVolume, storageVolume)
