// QUARN_FSConfigurationService: one for each storage system. A file system is a volume, so creating and
// modifying one only confirm what is there already.
#include "fscs.h"
#include "support/hosted_service.h"
#include "support/jobs.h"

using namespace quarn;

namespace {

constexpr const char* className = "QUARN_FSConfigurationService";
constexpr const char* serviceName = "QUARN FileSystem Configuration Service";
constexpr const char* fileSystemLibrary = "liblocalfilesystemcore.so";

constexpr uint32_t cannotSatisfyNewGoal = 7;
/// What DeleteFileSystem answers for every failure.
constexpr uint32_t deletionFailed = MethodNotSupported;

constexpr uint32_t longestWaitMinutes = 43200;
constexpr size_t longestJobDescription = 126;

Records<HostedService> _exists(Lookup& lookup)
{
    if (lookup.key("Name") != serviceName)
        return {};
    useHostingSystem(lookup);
    return HostedService{};
}

void getSingleInstance(InstanceBuilder& out, const HostedService&)
{
    constexpr const char* caption = "FileSystem Confguration Service";
    describeRunningService(out, caption, "automatic");
    out.set("Caption", caption);
}

constexpr Library<HostedService> library{
    .className = className,
    .select = oneHostedService,
    .find = _exists,
    .keys = [](PathBuilder& out, const HostedService&) { out.scopedKeys("Name", serviceName); },
    .properties = getSingleInstance,
    .notFound = "QUARN_FSConfigurationService instance not found",
};

bool verifyLogicalDiskGoal(const Filer& filer, const GoalParams& params)
{
    const FileSystemSetting* current = checked([&](QUARNStatus* status) {
        return getFSSettingFromVolume(&filer, params.mDeviceID.c_str(), status);
    });
    if (!current)
        throw invalidParameter("'InExtent' parameter does not have a setting valid on this filer");
    return params.mGoal && areFSSettingsSame(current, params.mGoal);
}

void addFileSystemOutParam(MethodCall& call, const std::string& uuid)
{
    const AssociatorLibrary fileSystems(fileSystemLibrary);
    call.setOutput("TheElement",
                   fileSystems.select(call.call(), call.path(), &call.filer(), uuid, nullptr, Form::Names));
}

uint32_t confirmGoal(MethodCall& call, uint32_t mismatch)
{
    const GoalParams params = failingWith(MethodFailed, [&] { return getCreateFileSystemParams(call); });
    if (!failingWith(MethodFailed, [&] { return verifyLogicalDiskGoal(call.filer(), params); }))
        throw MethodError(mismatch,
                          invalidParameter("'InExtent' cannot support the goal specified by 'Goal'"));
    failingWith(MethodCompleted, [&] { addFileSystemOutParam(call, params.mDeviceID); });
    return MethodCompleted;
}

uint32_t createFileSystem(MethodCall& call)
{
    return confirmGoal(call, MethodInvalidParameter);
}

uint32_t modifyFileSystem(MethodCall& call)
{
    return confirmGoal(call, cannotSatisfyNewGoal);
}

uint32_t waitMinutes(uint32_t seconds)
{
    return seconds == 0 ? longestWaitMinutes : static_cast<uint32_t>((uint64_t{seconds} + 59) / 60);
}

/// The InstanceID of the job that finishes the deletion, or none when the file system is to be left alone.
std::optional<std::string> startDeletion(const Filer& filer, const DeleteParams& params)
{
    const Owned<VolumeInfo> volume = checked([&](QUARNStatus* status) {
        return Owned(getFileSystemFromUUID(&filer, params.mDeviceID.c_str(), status));
    });
    if (!volume)
        throw invalidParameter("TheFileSystem parameter of QUARN_LocalFS reference not found");
    const bool inUse =
        checked([&](QUARNStatus* status) { return isFileSystemInUse(&filer, volume.get(), status); });
    if (params.mInUseOptions < InUseOptions::DoNotDelete ||
        params.mInUseOptions > InUseOptions::QuiesceThenDelete)
        throw invalidParameter("parameter InUseOptions must be 2, 3, or 4");
    if (inUse && params.mInUseOptions == InUseOptions::DoNotDelete)
        return std::nullopt;

    // The job comes first, since a volume left offline without one would stay so for good.
    const std::string description = ("Deleting  of FileSystem '" + std::string(volume->uuid) + "' on filer " +
                                     filer.mHost + ":" + std::to_string(filer.mPort))
                                        .substr(0, longestJobDescription);
    const NewJob job{.library = fileSystemLibrary,
                     .parameter = volume->uuid,
                     .description = description.c_str(),
                     .ownerClass = className,
                     .affectedClass = localFileSystemClass,
                     .affectedKey = volume->uuid};
    return JobService().add(filer, job, [&](QUARNStatus* status) {
        takeFileSystemOfflineNoCache(&filer, volume.get(), waitMinutes(params.mWaitTime), status);
    });
}

uint32_t deleteFileSystem(MethodCall& call)
{
    const std::optional<std::string> job = failingWith(
        deletionFailed, [&] { return startDeletion(call.filer(), getDeleteFileSystemParams(call)); });
    if (!job)
        return MethodInUse;
    failingWith(MethodJobStarted, [&] { call.setOutput("Job", jobPath(call, *job)); });
    return MethodJobStarted;
}

constexpr Method methodTable[] = {
    {"StartService"},
    {"StopService"},
    {"RequestStateChange"},
    {"CreateFileSystem", createFileSystem},
    {"DeleteFileSystem", deleteFileSystem},
    {"ModifyFileSystem", modifyFileSystem},
};
constexpr Methods methods{
    .table = methodTable,
    .notFound = "QUARN_FSConfigurationService instance does not exist",
    .unknownMethod = "QUARN_FSConfigurationService Method does not exist",
    .withoutCode = CMPI_badValue,
    .badValueType = CMPI_uint32,
};

/// Unlike a read, a method does not say why its object could not be found.
uint32_t invoke(Library<HostedService> service, const Methods& table, MethodCall& call)
{
    service.failedLookup = FailedLookup::CountsAsAbsent;
    return invokeOnObject(service, table, call);
}

} // namespace

QUARN_IMPLEMENTATION_LIBRARY(library)
QUARN_METHOD_EXPORT_WITH(library, methods, invoke)
