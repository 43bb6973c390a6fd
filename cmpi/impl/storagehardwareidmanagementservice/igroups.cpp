#include "igroups.h"

#include "service.h"
#include "support/kuri.h"
#include "wbemquarni/hardware_id_cache.h"

#include <memory>

namespace quarn::hardware_ids {
namespace {

/// The error number of a request that the storage system may or may not have carried out.
constexpr int unanswered = -1;

kuri::Connection connect(const Filer& filer)
{
    return kuri::Connection(filer, message(" Failed to create Server connection").c_str());
}

kuri::Element newRequest(const std::string& name)
{
    return kuri::Element(name.c_str(), message(" Failed to create '" + name + "' API").c_str());
}

kuri::Element groupRequest(const char* name, const std::string& group)
{
    kuri::Element request = newRequest(name);
    request.addText("initiator-group-name", group,
                    message(" Failed to add igroup 'initiator-group-name'").c_str());
    return request;
}

kuri::Element memberRequest(const char* name, const std::string& group, const char* initiator)
{
    kuri::Element request = newRequest(name);
    request.addText("initiator-group-name", group,
                    message(" Failed to add 'initiator-group-name' parameter").c_str());
    request.addText("initiator", initiator, message(" Failed to add 'initiator' parameter").c_str());
    return request;
}

template <class Work>
void ignoringFailure(Work work)
{
    guarded(StorageStatus().get(), work);
}

void destroyGroup(const Filer& filer, const std::string& group, bool force)
{
    ignoringFailure([&] {
        kuri::Element request = groupRequest("igroup-destroy", group);
        request.addFlag("force", force, message(" Failed to add 'force'=true").c_str());
        kuri::call(connect(filer).get(), request);
    });
}

void removeMember(const kuri::Connection& connection, const std::string& group, const char* initiator)
{
    ignoringFailure([&] {
        kuri::Element request = memberRequest("igroup-remove", group, initiator);
        request.addFlag("force", true, message(" Failed to add the 'force' parameter").c_str());
        kuri::call(connection.get(), request);
    });
}

/// Keeps the cached ones among the initiators from being taken for added while they may be taken out again.
std::unique_ptr<HardwareIDHold, void (*)(HWIDHOLD)> hold(const Filer& filer,
                                                         const Records<QUARNInitiator>& initiators)
{
    std::vector<const char*> cached;
    for (const QUARNInitiator& initiator : initiators)
        if (!initiator.mGroup)
            cached.push_back(initiator.mName);
    return {checked([&](QUARNStatus* status) {
                return HardwareIDCache_hold(status, filer.mFilerID, cached.data(), cached.size());
            }),
            HardwareIDCache_releaseHold};
}

void removeCachedInitiators(const Filer& filer, const Records<QUARNInitiator>& initiators)
{
    const OwnedList<CachedHardwareID> cache(
        checked([](QUARNStatus* status) { return HardwareIDCache_load(status); }));
    for (const QUARNInitiator& initiator : initiators)
        if (isCachedInitator(filer.mFilerID, initiator.mName, cache.get()))
            checked([&](QUARNStatus* status) {
                HardwareIDCache_remove(status, filer.mFilerID, initiator.mName, /*required=*/0, cache.get());
            });
    checked([&](QUARNStatus* status) { HardwareIDCache_save(status, cache.get()); });
}

} // namespace

void addInitiatorsToGroup(const Filer& filer, const std::string& group,
                          const Records<QUARNInitiator>& initiators)
{
    const auto held = hold(filer, initiators);
    const kuri::Connection connection = connect(filer);
    std::vector<const char*> added;
    added.reserve(initiators.size());
    try {
        for (const QUARNInitiator& initiator : initiators) {
            const kuri::Reply reply =
                kuri::send(connection.get(), memberRequest("igroup-add", group, initiator.mName));
            // One whose answer was lost may be in the group all the same.
            if (reply.passed() || reply.errorNumber() == unanswered)
                added.push_back(initiator.mName);
            if (!reply.passed())
                throw Error(reply.error());
        }
        removeCachedInitiators(filer, initiators);
    } catch (...) {
        for (auto name = added.rbegin(); name != added.rend(); ++name)
            removeMember(connection, group, *name);
        throw;
    }
}

void createGroup(const Filer& filer, const std::string& group, const QUARNInitiator& like)
{
    const kuri::Connection connection = connect(filer);
    kuri::Element request = groupRequest("igroup-create", group);
    request.addText("initiator-group-type", like.mType,
                    message(" Failed to add igroup 'initiator-group-type'").c_str());
    if (!equalsIgnoringCase(like.mOS, getDefaultSettingOS()))
        request.addText("os-type", like.mOS, message(" failed to add the OS parameter").c_str());

    const kuri::Reply reply = kuri::send(connection.get(), request);
    if (reply.passed())
        return;
    // The name was free a moment ago. Without force, a group that someone else has put to use since is safe.
    if (reply.errorNumber() == unanswered)
        destroyGroup(filer, group, /*force=*/false);
    throw Error(reply.error());
}

void discardGroup(const Filer& filer, const std::string& group)
{
    destroyGroup(filer, group, /*force=*/true);
}

} // namespace quarn::hardware_ids
