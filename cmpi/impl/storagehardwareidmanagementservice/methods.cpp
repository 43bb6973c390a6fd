#include "cmpikit/hardware_id.h"
#include "filters/masking.h"
#include "igroups.h"
#include "parameters.h"

#include <algorithm>
#include <unordered_set>

namespace quarn::hardware_ids {
namespace {

// The service's own method codes.
constexpr uint32_t alreadyExists = 4096;
constexpr uint32_t doesNotExist = 4096;
constexpr uint32_t unsupportedIDType = 4097;
constexpr uint32_t mixedHardwareIDs = 4098;
constexpr uint32_t noVerdict = 0xFFFFFFFF;

MethodError refusal(uint32_t code, const char* text)
{
    return {code, Error(message(text))};
}

template <class Work>
auto step(uint32_t code, Work work)
{
    return failingWith(code, work, outOfMemory);
}

Records<QUARNInitiator> initiatorsNamed(const Filer& filer, const std::string& name)
{
    return step(MethodFailed, [&] { return readInitiators(filer, {.name = name.c_str()}); });
}

Records<QUARNInitiator> getInitiatorsFromNames(const Filer& filer, const std::vector<std::string>& names)
{
    Records<QUARNInitiator> initiators;
    for (const std::string& name : names) {
        Records<QUARNInitiator> found = initiatorsNamed(filer, name);
        if (found.empty())
            throw refusal(doesNotExist, " HardwareID does not exist");
        initiators.add(std::move(found));
    }
    return initiators;
}

/// The first initiator, whose type and OS the others must share.
const QUARNInitiator* getInitiatorsTypeAndOS(const Records<QUARNInitiator>& initiators)
{
    if (initiators.empty())
        throw refusal(MethodInvalidParameter, "At least one HardwareID must be passed");
    const QUARNInitiator& first = initiators.front();
    for (const QUARNInitiator& other : initiators) {
        if (!equalsIgnoringCase(other.mType, first.mType))
            throw refusal(mixedHardwareIDs, "HardwareID types must all be 'iscsi' or 'fcp'");
        if (!equalsIgnoringCase(other.mOS, first.mOS))
            throw refusal(mixedHardwareIDs, "HardwareID OS's must all be same type");
    }
    return &first;
}

void requireCompatibleGroup(const Filer& filer, const std::string& name, const QUARNInitiator& initiator)
{
    const Records<QUARNIGroup> groups = readGroups(filer, name.c_str());
    if (groups.empty())
        throw Error(message(" Igroup does not exist"));
    const QUARNIGroup& group = groups.front();
    if (!equalsIgnoringCase(group.mOS, "default") && !equalsIgnoringCase(group.mOS, initiator.mOS))
        throw Error(message(" Hardware ID's and iGroup OS don't match"));
    if (!equalsIgnoringCase(group.mType, initiator.mType))
        throw Error(message(" Hardware ID's and iGroup Type don't match"));
}

std::string chooseIGroupName(const Filer& filer, const std::string& wanted)
{
    if (readGroups(filer, wanted.c_str()).empty())
        return wanted;
    std::unordered_set<std::string> taken;
    for (const QUARNIGroup& group : readGroups(filer))
        taken.insert(lowerCase(group.mName));
    for (size_t number = 0;; ++number)
        if (std::string name = "QUARN_COLLECTION_" + std::to_string(number); !taken.contains(lowerCase(name)))
            return name;
}

const char* getIDTypeString(uint16_t type)
{
    switch (HardwareIDType{type}) {
    case HardwareIDType::PortWwn:
        return "fcp";
    case HardwareIDType::IscsiName:
        return "iscsi";
    default:
        throw refusal(unsupportedIDType, " HardwareID type must be 'iscsi' or 'fcp'");
    }
}

bool isFCPProperFormat(const std::string& storageId)
{
    return storageId.size() == 16 && std::ranges::all_of(lowerCase(storageId), [](char c) {
               return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z');
           });
}

/// The StorageID in the storage system's form.
std::string initiatorName(const MethodCall& call, const HARDWAREID_REQUEST& request)
{
    const std::string& storageId = request.mInputName;
    if (HardwareIDType{request.mIDType} != HardwareIDType::PortWwn)
        return storageId;
    if (!isFCPProperFormat(storageId))
        throw refusal(MethodInvalidParameter,
                      " FCP StorageHardwareID's must be passed in the following format: '0102030405060708'");
    return step(noVerdict, [&] {
        return checked([&](CMPIStatus* status) {
                   return Text(decodeWWN(call.broker(), status, storageId.c_str()));
               })
            .string();
    });
}

/// Hands out the new object's path, or else null. The change is made, so the code is 0 even after a failure.
void createRefParam(MethodCall& call, const char* name, const char* library, Hint hint1, Hint hint2 = {})
{
    Path reference = nullptr;
    CMPIStatus status;
    const auto find = [&] {
        const std::vector<Path> found = pathsIn(AssociatorLibrary(library).select(
            call.call(), call.path(), &call.filer(), hint1, hint2, Form::Names));
        reference = found.empty() ? nullptr : found.front();
    };
    guarded(call.broker(), &status, find, outOfMemory);
    step(MethodCompleted, [&] {
        call.setOutput(name, reference);
        check(status);
    });
}

} // namespace

uint32_t createStorageHardwareID(MethodCall& call)
{
    logStep(call, "createStorageHardwareID operation starting");
    const auto request = step(MethodInvalidParameter, [&] { return getCreateHardwareIDInputParams(call); });
    const char* type = getIDTypeString(request.mIDType);
    const std::string name = initiatorName(call, request);

    if (!initiatorsNamed(call.filer(), name).empty())
        throw refusal(alreadyExists, " HardwareID already exists");
    step(MethodFailed, [&] {
        checked([&](QUARNStatus* status) {
            addInitiator(&call.filer(), name.c_str(), type, request.mOS.c_str(), status);
        });
    });
    createRefParam(call, "HardwareID", "libstoragehardwareidcore.so", HARDWAREID_FILTER_NAME, name);
    return MethodCompleted;
}

uint32_t deleteStorageHardwareID(MethodCall& call)
{
    logStep(call, "deleteStorageHardwareID operation starting");
    const auto request = step(MethodFailed, [&] { return getDeleteHardwareIDInputParams(call); });
    const Records<QUARNInitiator> found = getInitiatorsFromNames(call.filer(), {request.mInputName});

    logStep(call, "deleting initiator");
    step(MethodFailed, [&] {
        checked([&](QUARNStatus* status) { deleteInitiator(&call.filer(), found.front().mName, status); });
    });
    return MethodCompleted;
}

uint32_t createHardwareIDCollection(MethodCall& call)
{
    const Filer& filer = call.filer();
    logStep(call, "createHardwareIDCollection operation starting");
    const auto request = step(noVerdict, [&] { return getCreateHardwareIDCollectionInputParams(call); });
    logStep(call, "Choosing an IGroup name");
    const std::string group = step(noVerdict, [&] { return chooseIGroupName(filer, request.mInputName); });
    logStep(call, "Verifying initiator names");
    const Records<QUARNInitiator> initiators = getInitiatorsFromNames(filer, request.mHardwareIDs);
    logStep(call, "Fetching the initiators type and OS");
    const QUARNInitiator* first = getInitiatorsTypeAndOS(initiators);

    logStep(call, "Creating igroup");
    step(MethodFailed, [&] { createGroup(filer, group, *first); });
    try {
        logStep(call, "Adding initiators to igproup");
        step(MethodFailed, [&] { addInitiatorsToGroup(filer, group, initiators); });
    } catch (...) {
        logStep(call, "Deleting the igroup");
        discardGroup(filer, group);
        throw;
    }
    createRefParam(call, "Collection", "libhardwareidcollectioncore.so", group);
    return MethodCompleted;
}

uint32_t addHardwareIDsToCollection(MethodCall& call)
{
    const Filer& filer = call.filer();
    logStep(call, "addHardwareIDsToCollection operation starting");
    const auto request = step(MethodFailed, [&] { return getAddHardwareIDsToCollectionInputParams(call); });
    logStep(call, "Verifying initiator names");
    const Records<QUARNInitiator> initiators = getInitiatorsFromNames(filer, request.mHardwareIDs);

    step(MethodFailed, [&] {
        logStep(call, "Fetching the initiators type and OS");
        const QUARNInitiator* first = getInitiatorsTypeAndOS(initiators);
        logStep(call, "Verifying initiator compatability with igroup");
        requireCompatibleGroup(filer, request.mInputName, *first);
        logStep(call, "Adding initiators to igproup");
        addInitiatorsToGroup(filer, request.mInputName, initiators);
    });
    return MethodCompleted;
}

} // namespace quarn::hardware_ids
