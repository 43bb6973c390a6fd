// QUARN_BlockStatisticsManifest: which statistics each type of element has. They are the same on every
// storage system. Hint 1 is a BlockStatisticsManifestType.
#include "filters/statistics.h"
#include "support/library.h"

using namespace quarn;

namespace {

enum Statistic : uint32_t {
    StatisticTime = 1 << 0,
    TotalIOs = 1 << 1,
    KBytesTransferred = 1 << 2,
    IOTimeCounter = 1 << 3,
    ReadIOs = 1 << 4,
    ReadHitIOs = 1 << 5,
    ReadIOTimeCounter = 1 << 6,
    ReadHitIOTimeCounter = 1 << 7,
    KBytesRead = 1 << 8,
    WriteIOs = 1 << 9,
    WriteHitIOs = 1 << 10,
    WriteIOTimeCounter = 1 << 11,
    WriteHitIOTimeCounter = 1 << 12,
    KBytesWritten = 1 << 13,
    IdleTimeCounter = 1 << 14,
    MaintOp = 1 << 15,
    MaintTimeCounter = 1 << 16,
};

/// In the order of the bulk text.
constexpr std::pair<Statistic, const char*> columns[] = {
    {StatisticTime, "StatisticTime"},
    {TotalIOs, "TotalIOs"},
    {KBytesTransferred, "KBytesTransferred"},
    {IOTimeCounter, "IOTimeCounter"},
    {ReadIOs, "ReadIOs"},
    {ReadHitIOs, "ReadHitIOs"},
    {ReadIOTimeCounter, "ReadIOTimeCounter"},
    {ReadHitIOTimeCounter, "ReadHitIOTimeCounter"},
    {KBytesRead, "KBytesRead"},
    {WriteIOs, "WriteIOs"},
    {WriteHitIOs, "WriteHitIOs"},
    {WriteIOTimeCounter, "WriteIOTimeCounter"},
    {WriteHitIOTimeCounter, "WriteHitIOTimeCounter"},
    {KBytesWritten, "KBytesWritten"},
    {IdleTimeCounter, "IdleTimeCounter"},
    {MaintOp, "MaintOp"},
    {MaintTimeCounter, "MaintTimeCounter"},
};

struct ManifestImage {
    BlockStatisticsManifestType mElementType;
    const char* mTypeString;
    uint32_t mIncluded;
};

constexpr uint32_t totals = StatisticTime | TotalIOs | KBytesTransferred;
constexpr uint32_t data = KBytesRead | KBytesWritten;
constexpr uint32_t operations = ReadIOs | WriteIOs;
constexpr uint32_t hits = ReadHitIOs | WriteHitIOs;

constexpr ManifestImage gManifestImages[] = {
    {BLOCK_STATISTICSMANIFEST_TYPE_FRONTENDCOMPUTERSYSTEM, "Front-end Computer System",
     totals | data | operations | hits},
    {BLOCK_STATISTICSMANIFEST_TYPE_BACKENDCOMPUTERSYSTEM, "Back-end Computer System", totals | data},
    {BLOCK_STATISTICSMANIFEST_TYPE_FRONTENDPORT, "Front-end Port", totals},
    {BLOCK_STATISTICSMANIFEST_TYPE_VOLUME, "Volume", totals | data | operations | hits | IdleTimeCounter},
    {BLOCK_STATISTICSMANIFEST_TYPE_EXTENT, "Extent", totals},
    {BLOCK_STATISTICSMANIFEST_TYPE_DISKDRIVE, "Disk Drive", totals | data | operations},
};

Records<ManifestImage> getAllBlockStatisticsManifest(const Query&)
{
    Records<ManifestImage> manifests;
    for (const ManifestImage& image : gManifestImages)
        manifests.add(image);
    return manifests;
}

Records<ManifestImage> getManifestFromType(const Query& query)
{
    if (query.hint1.code() == BLOCK_STATISTICSMANIFEST_TYPE_ALL)
        return getAllBlockStatisticsManifest(query);
    for (const ManifestImage& image : gManifestImages)
        if (image.mElementType == query.hint1.code())
            return image;
    throw Error("QUARN_BlockStatisticsManifest Invalid Manifest type");
}

Records<ManifestImage> getManifestFromTypeString(Lookup& lookup)
{
    const std::string type = lookup.useInstanceId();
    for (const ManifestImage& image : gManifestImages)
        if (equalsIgnoringCase(type, image.mTypeString))
            return image;
    return {};
}

std::vector<std::string> bulkFormat()
{
    std::string header = "InstanceID,ElementType";
    for (const auto& [statistic, name] : columns)
        header += std::string(",") + name;
    return {header + "\n"};
}

void getSingleInstance(InstanceBuilder& out, const ManifestImage& image)
{
    out.set("ElementName", image.mTypeString);
    out.set("ElementType", static_cast<uint16_t>(image.mElementType));
    out.setLazily("BulkFormat", bulkFormat);
    out.set("IncludeStartStatisticTime", false);
    for (const auto& [statistic, name] : columns)
        out.set((std::string("Include") + name).c_str(), (image.mIncluded & statistic) != 0);
}

constexpr Library<ManifestImage> manifestsFrom(Records<ManifestImage> (*select)(const Query&))
{
    return {
        .className = "QUARN_BlockStatisticsManifest",
        .select = select,
        .find = getManifestFromTypeString,
        .keys = [](PathBuilder& out, const ManifestImage& image) { out.instanceId(image.mTypeString); },
        .properties = getSingleInstance,
        .outOfMemory = "QUARN_BlockStatisticsManifest Insufficient memory",
    };
}

// Two, because an association that gives no hint is refused, while an enumeration never has one.
constexpr auto enumerated = manifestsFrom(getAllBlockStatisticsManifest);
constexpr auto associated = manifestsFrom(getManifestFromType);

} // namespace

QUARN_INSTANCE_EXPORTS(enumerated)
QUARN_ASSOCIATOR_EXPORTS(associated)
