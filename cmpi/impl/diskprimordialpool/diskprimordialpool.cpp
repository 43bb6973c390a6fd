// QUARN_DiskPrimordialPool: a storage system's disks, in three pools by their RAID state.
#include "cmpikit/pool.h"
#include "support/block.h"
#include "support/methods.h"
#include "wbemquarni/spare.h"

using namespace quarn;

struct StaticStoragePool {
    const char* mName;
    const char* mPoolID;
    DiskStateEnum mStateID;
};

namespace {
/// In the order of an enumeration. The first and the last share a PoolID: callers may rely on it.
constexpr StaticStoragePool gStaticPools[] = {
    {"Spare", "PrimordialPool1", DISK_STATE_SPARE},
    {"Other", "PrimordialPool2", DISK_STATE_OTHER},
    {"Present", "PrimordialPool1", DISK_STATE_PRESENT},
};
} // namespace

QUARN_EXPORT const StaticStoragePool* getStaticStoragePoolByName(const char* name)
{
    for (const StaticStoragePool& row : gStaticPools)
        if (equalsIgnoringCase(row.mName, name))
            return &row;
    return nullptr;
}

QUARN_EXPORT const StaticStoragePool* getStaticStoragePoolByStateID(intptr_t state)
{
    for (const StaticStoragePool& row : gStaticPools)
        if (row.mStateID == state)
            return &row;
    return nullptr;
}

namespace {

constexpr const char* className = "QUARN_DiskPrimordialPool";

constexpr EmptyCMPIProperty empties[] = {
    {CMPI_uint16, "LowSpaceWarningThreshold"},
    {CMPI_uint16, "HealthState"},
    {CMPI_dateTime, "InstallDate"},
    {CMPI_string, "Name"},
    {CMPI_string, "Status"},
    {CMPI_stringA, "StatusDescriptions"},
    {},
};

struct StoragePool : StaticStoragePool {
    uint64_t mTotalManagedSpace = 0;
    uint64_t mRemainingManagedSpace = 0;
};

StoragePool newStoragePool(const Filer& filer, const StaticStoragePool& row)
{
    uint64_t total = 0;
    for (const DiskInfo& disk : readDisks(filer, {.state = row.mStateID}))
        total += disk.mPhysicalSpace;
    return {row, total, row.mStateID == DISK_STATE_PRESENT ? 0 : total};
}

/// Hint 1 is a disk state, or none for all three pools.
Records<StoragePool> selectPools(const Query& query)
{
    Records<StoragePool> pools;
    if (query.hint1.code() == DISK_STATE_INVALID)
        for (const StaticStoragePool& row : gStaticPools)
            pools.add(newStoragePool(query.filer(), row));
    else if (const StaticStoragePool* row = getStaticStoragePoolByStateID(query.hint1.code()))
        pools.add(newStoragePool(query.filer(), *row));
    return pools;
}

Records<StoragePool> _exists(Lookup& lookup)
{
    const StaticStoragePool* row = getStaticStoragePoolByName(lookup.useInstanceId().c_str());
    if (!row)
        return {};
    return lookup.wantsDetails() ? newStoragePool(lookup.filer(), *row) : StoragePool{*row};
}

void getSinglePath(PathBuilder& out, const StoragePool& pool)
{
    out.instanceId(pool.mName);
}

void getSingleInstance(InstanceBuilder& out, const StoragePool& pool)
{
    out.set("ElementName", pool.mName);
    out.set("PoolID", pool.mPoolID);
    out.set("Primordial", true);
    out.set("TotalManagedSpace", pool.mTotalManagedSpace);
    out.set("RemainingManagedSpace", pool.mRemainingManagedSpace);
    out.setArray("OperationalStatus", {OperationalStatus::Ok});
    out.set("Usage", pool.mStateID == DISK_STATE_SPARE ? PoolUsage::ReservedForSparing : PoolUsage::Other);
    out.set("OtherUsageDescription", pool.mName);
    out.setCaptionAndDescription(className);
}

constexpr Library<StoragePool> library{
    .className = className,
    .select = selectPools,
    .find = _exists,
    .keys = getSinglePath,
    .properties = getSingleInstance,
    .empties = empties,
    .kind = [](const StoragePool& pool) -> int { return pool.mStateID; },
    .notFound = "QUARN_DiskPrimordialPool not found",
    .outOfMemory = "QUARN_DiskPrimordialPool Insufficient memory",
    .noObjects = NoObjects::NoArray,
};

/// The pools never come or go, so the indication machine is shown none.
constexpr Library<StoragePool> watched{
    .className = className,
    .select = [](const Query&) { return Records<StoragePool>(); },
    .keys = getSinglePath,
    .properties = getSingleInstance,
    .empties = empties,
    .sameObject = [](const StoragePool&, const StoragePool&) { return true; },
    .outOfMemory = "QUARN_DiskPrimordialPool Insufficient Memory to allocate result list",
};

// Methods

void checkElementType(const Datum& elementType)
{
    const auto refuse = [](const std::string& problem) {
        throw Error(CMPI_RC_ERR_INVALID_PARAMETER,
                    "QUARN_DiskPrimordialPool Parameter ElementType " + problem);
    };
    if (elementType.isNull()) // One server passes a null argument on, and another drops it.
        refuse("missing.  Must be Storage pool type");
    if (elementType.type() != CMPI_uint16)
        refuse("must be UINT16");
    if (elementType.number() != static_cast<uint16_t>(PoolElementType::StoragePool))
        refuse("must be Storage pool type");
}

std::vector<uint64_t> getSparePoolsSupportedSizes(const MethodCall& call)
{
    checkElementType(call.argument("ElementType"));
    uint16_t dataRedundancy = 0;
    uint16_t packageRedundancy = 0;
    checked([&](CMPIStatus* status) {
        getSettingsGoalParamOrDefault(className, call.broker(), call.call().context, call.path(),
                                      &call.filer(), call.arguments(), "QUARN_DiskPrimordialPoolSetting",
                                      "libprimordialpoolcapabilitiescore.so", &dataRedundancy,
                                      &packageRedundancy, status);
    });

    const bool mirrored = dataRedundancy > 1;
    const uint16_t parityDisks = packageRedundancy > 1 ? 2 : 1;
    const auto pools = readRecords<SpareDiskPool>([&](VRKList list, QUARNStatus* status) {
        unsigned raidSize = 0;
        sortSpareDisksIntoEligiblePools(&call.filer(), parityDisks, mirrored, 0, 0, 0, &raidSize, list,
                                        status);
    });

    std::vector<uint64_t> sizes;
    for (const SpareDiskPool& pool : pools)
        for (uint64_t disks = 1; disks <= pool.mDataDisksPerRAID; ++disks)
            sizes.push_back(disks * pool.mDiskSize);
    return sizes;
}

/// Whatever is wrong with the path, the answer is that there is no such pool.
DiskStateEnum stateOfPool(MethodCall& call)
{
    try {
        const Records<StoragePool> pools = _exists(call);
        return pools.empty() ? DISK_STATE_INVALID : pools.front().mStateID;
    } catch (const Error&) {
        return DISK_STATE_INVALID;
    }
}

uint32_t getSupportedSizes(MethodCall& call)
try {
    const DiskStateEnum state = stateOfPool(call);
    if (state != DISK_STATE_SPARE && state != DISK_STATE_OTHER)
        throw Error(CMPI_RC_ERR_NOT_FOUND, "QUARN_DiskPrimordialPool Instance not found");
    std::vector<uint64_t> sizes;
    if (state == DISK_STATE_SPARE)
        sizes = getSparePoolsSupportedSizes(call);
    if (sizes.empty())
        sizes.push_back(0); // How clients are told that there is none.
    call.setOutput("Sizes", sizes);
    return MethodCompleted;
} catch (const Error& error) {
    throw MethodError(MethodCompleted, error);
}

constexpr Method methodTable[] = {
    {"GetSupportedSizes", getSupportedSizes},
    {"GetSupportedSizeRange", [](MethodCall&) -> uint32_t { return UseGetSupportedSizesInstead; }},
    {"GetAvailableExtents"},
};
constexpr Methods methods{.table = methodTable, .withoutCode = CMPI_badValue};

/// Only GetSupportedSizes looks at the path.
uint32_t invoke(const Library<StoragePool>&, const Methods& table, MethodCall& call)
{
    return dispatch(table, call);
}

} // namespace

QUARN_IMPLEMENTATION_LIBRARY(library)
QUARN_INDICATION_EXPORTS(watched)
QUARN_METHOD_EXPORT_WITH(library, methods, invoke)
