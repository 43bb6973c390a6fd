/*
 * Translates between LUNs, volumes and snapshots of a storage system and the identifiers and
 * status values of CIM storage volumes. DeviceIDs are joined from fields and split again here, so
 * each pair of encoder and decoder must agree on number and order. LUN records are read from the
 * storage system and moved into the caller's list. The fixed table of pool settings is handed out
 * by pointer.
 */
#include "cmpikit/storage_volume.h"

#include "fields.h"
#include "support/block.h"
#include "support/cim_values.h"

#include <fmt/format.h>

using namespace quarn;

namespace {

// No two rows have the same pair of redundancies, so a LUN fits at most one.
constexpr ConcretePoolSetting poolSettings[SI_MAX] = {
    {"RAID_0", "raid0", 0, 0, 1},
    {"RAID_4:Unmirrored", "raid4", 0, 1, 1},
    {"RAID_4:MirroredDegraded", "raid4", 1, 1, 2},
    {"RAID_4:Mirrored", "raid4", 1, 3, 2},
    {"RAID_QZ:Unmirrored", "raid_qz", 0, 2, 1},
    {"RAID_QZ:MirroredDegraded", "raid_qz", 1, 2, 2},
    {"RAID_QZ:Mirrored", "raid_qz", 1, 5, 2},
};

// The tests run from the gravest condition to the mildest and the first match returns, so their
// order decides the result. With state "online", a RAID status of "raid4, partial, reconstruct"
// gives Error alone, while "raid4, reconstruct" gives Degraded and InService.
std::vector<OperationalStatus> operationalStatusOf(const char* state, const char* raidStatus)
{
    // Without a state the result is Unknown, whatever the RAID status says.
    if (!state)
        return {OperationalStatus::Unknown};
    if (contains(raidStatus, "unrecoverable"))
        return {OperationalStatus::NonRecoverableError};
    if (contains(raidStatus, "failed") || contains(raidStatus, "partial"))
        return {OperationalStatus::Error};
    // Comes after the RAID failures, so an offline aggregate with a failed RAID reports Error and
    // not Stopped.
    if (equalsIgnoringCase(state, "offline"))
        return {OperationalStatus::Stopped};
    if (equalsIgnoringCase(state, "restricted"))
        return {OperationalStatus::Dormant};

    // Rebuilding counts twice: it makes the status Degraded and also adds InService below.
    const bool rebuilding = contains(raidStatus, "reconstruct") || contains(raidStatus, "resyncing");
    const bool degraded = rebuilding || contains(raidStatus, "degraded") ||
                          contains(raidStatus, "noparity") || contains(raidStatus, "out of date");
    std::vector values{degraded ? OperationalStatus::Degraded : OperationalStatus::Ok};
    // Ironing does not make the status worse: "raid4, ironing" on an online aggregate gives Ok and
    // InService.
    if (rebuilding || contains(raidStatus, "ironing"))
        values.push_back(OperationalStatus::InService);
    return values;
}

} // namespace

char* getStorageVolumeEncodedDeviceID(const char* serialNumber)
{
    // Joined as a field because decodeStorageVolumeDeviceID reads it back with onlyField. There is
    // no status to fill, so only the result can show a failure.
    return guarded(nullptr, [&] { return newText(kit::joinFields({serialNumber})); });
}

void decodeStorageVolumeDeviceID(const CMPIBroker* broker, const Filer* filer, CMPIStatus* status,
                                 const char* deviceId, char** lunPath, char** serialNumber)
{
    guarded(broker, status, [&] {
        const std::string serial = kit::onlyField(deviceId, "storage volume DeviceID");
        // Text owns the path until release at the end, so it is freed if a later step throws.
        Text path = checked(
            [&](QUARNStatus* own) { return Text(getLunPathBySerialNumber(own, filer, serial.c_str())); });
        // A null path without a failure means that no LUN has this serial number, which is kept
        // apart from a failed request.
        if (!path)
            throw Error(CMPI_RC_ERR_NOT_FOUND,
                        fmt::format("{} has no LUN with the serial number {}", filer->mHost, serial));
        // The serial number is optional for the caller, whereas lunPath must not be null.
        if (serialNumber)
            *serialNumber = newText(serial);
        *lunPath = path.release();
    });
}

// Cuts the path in place: "/vol/vol1/lun0" becomes "/vol/vol1", and volume points at "vol1" inside
// it. The caller must keep the buffer while using the volume and cannot use it as the full LUN
// path afterwards.
void decodeVolumeFromLUNPath(const CMPIBroker* broker, CMPIStatus* status, char* lunPath, const char** volume)
{
    guarded(broker, status, [&] {
        constexpr std::string_view prefix = "/vol/";
        const std::string_view path = lunPath ? lunPath : "";
        const size_t end = path.find('/', prefix.size());
        // The volume name must be followed by a slash and must not be empty: "/vol/vol1" and
        // "/vol//lun0" are both refused. For a text shorter than the prefix the search above finds
        // nothing, which ends here too.
        if (!path.starts_with(prefix) || end == path.npos || end == prefix.size())
            throw Error(fmt::format("The LUN path {} names no volume", path));
        lunPath[end] = '\0';
        *volume = lunPath + prefix.size();
    });
}

char* getStorgeVolumeName(const CMPIBroker* broker, const LunInfo* lun, CMPIStatus* status)
{
    // A T10 vendor identifier: the vendor in eight characters, the product in sixteen, and the serial number.
    return guarded(broker, status, [&] {
        // The blanks pad both parts to their fixed widths and belong to the identifier. The
        // assertion catches one lost in editing.
        constexpr std::string_view vendorAndProduct = "MORVEX  LUN             ";
        static_assert(vendorAndProduct.size() == 8 + 16);
        std::string name(vendorAndProduct);
        // Without a serial number the name is just the 24 fixed characters.
        if (lun->mSerialNumber)
            name += lun->mSerialNumber;
        return newText(name);
    });
}

void getAllClonedStorageVolumes(const CMPIBroker* broker, const Filer* filer, const char* lunPath,
                                int keysOnly, VRKList luns, CMPIStatus* status)
{
    guarded(broker, status, [&] {
        // No path means no clones: the list stays as it was and no error is raised.
        if (!lunPath)
            return;
        Records<LunInfo> clones = readLuns(*filer, {.details = !keysOnly});
        // The link is stored in the clone, so all LUNs are read and those naming this path as
        // parent are kept. It relies on mCloneParent being filled even when details are not asked
        // for.
        clones.keepIf([&](const LunInfo& lun) {
            return lun.mCloneParent && std::string_view(lun.mCloneParent) == lunPath;
        });
        std::move(clones).moveTo(luns);
    });
}

void getParentStorageVolume(const CMPIBroker* broker, const Filer* filer, const char* lunPath, int keysOnly,
                            VRKList luns, CMPIStatus* status)
{
    guarded(broker, status, [&] {
        if (!lunPath)
            return;
        // Two readings are needed, one to learn the parent's path and one to fetch the parent
        // itself. A LUN that is not a clone adds nothing.
        for (const LunInfo& clone : readLuns(*filer, {.path = lunPath}))
            if (clone.mCloneParent)
                readLuns(*filer, {.path = clone.mCloneParent, .details = !keysOnly}).moveTo(luns);
    });
}

void addVolumeOperationalStatusStates(const CMPIBroker* broker, CMPIStatus* status, const char* state,
                                      const char* raidStatus, int /*isRoot*/, VRKList values)
{
    guarded(broker, status, [&] {
        // Each value is added with a status of its own, and checked stops at the first failure.
        // Values added before that stay in the list.
        for (const OperationalStatus value : operationalStatusOf(state, raidStatus))
            checked(
                [&](CMPIStatus* own) { addUINT16ToList(broker, own, values, static_cast<uint16_t>(value)); });
    });
}

void addExtentStatusStates(const CMPIBroker* broker, CMPIStatus* status, const char* state,
                           const char* raidStatus, VRKList values)
{
    guarded(broker, status, [&] {
        // Here the inner call reports through a QUARNStatus; checked turns a failure into an
        // exception that guarded can pass on as a CMPI status.
        checked([&](QUARNStatus* own) { getExtentStatusStates(own, state, raidStatus, values); });
    });
}

char* encodeSnapshotDeviceID(const char* volume, const char* snapshot)
{
    // decodeSnapshotDeviceID expects exactly these two fields, the volume first.
    return guarded(nullptr, [&] { return newText(kit::joinFields({volume, snapshot})); });
}

void decodeSnapshotDeviceID(const CMPIBroker* broker, CMPIStatus* status, char* deviceId, const char** volume,
                            const char** snapshot)
{
    guarded(broker, status, [&] {
        const auto fields = kit::splitFields(deviceId, 2, "snapshot DeviceID");
        *volume = fields[0];
        *snapshot = fields[1];
    });
}

const ConcretePoolSetting* getAllConcretePoolSettings(size_t* count)
{
    *count = std::size(poolSettings);
    // The table is static, so the pointer stays valid and must not be freed.
    return poolSettings;
}

const ConcretePoolSetting* getConcretePoolSettingByName(const char* name)
{
    // Letter case is ignored, and an unknown name gives null instead of an error.
    for (const ConcretePoolSetting& setting : poolSettings)
        if (equalsIgnoringCase(setting.mName, name))
            return &setting;
    return nullptr;
}
