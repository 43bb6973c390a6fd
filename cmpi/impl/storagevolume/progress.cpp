// The progress of the two jobs on LUNs. The parameter of a split is the LUN's path, and that of a clone is
// OPERATION:PATH:VOLUME-UUID.
#include "support/jobs.h"
#include "support/kuri.h"
#include "wbemquarni/cache.h"
#include "wbemquarni/clone.h"

#include <algorithm>
#include <charconv>

using namespace quarn;

namespace {

constexpr int splitHasFinished = 9048;
constexpr int cloneIsRunning = 14814;

// Splitting a clone from its backing snapshot

/// Read as text, since a count may be too large for a signed number.
uint64_t blocksOf(const kuri::Node& entry, const char* name)
{
    const std::string_view text = entry.text(name) ? entry.text(name) : "0";
    uint64_t blocks = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), blocks);
    if (error != std::errc() || end != text.data() + text.size())
        throw Error(std::string("Invalid '") + name + "' property.");
    return blocks;
}

/// Rounded down. The rest is added up a hundred times modulo the total, because a product could overflow.
uint64_t percentOf(uint64_t completed, uint64_t total)
{
    const uint64_t rest = completed % total;
    uint64_t percent = std::min<uint64_t>(completed / total, 2) * 100;
    for (uint64_t i = 0, sum = 0; i < 100; ++i) {
        const bool wraps = sum >= total - rest;
        sum = wraps ? sum - (total - rest) : sum + rest;
        percent += wraps;
    }
    return percent;
}

/// None once the split has finished.
std::optional<uint64_t> percentOfSplit(const kuri::Reply& reply, const std::string& path,
                                       unsigned previousPercent)
{
    if (!reply.passed()) {
        if (reply.errorNumber() == splitHasFinished)
            return std::nullopt;
        throw Error(reply.error());
    }
    const kuri::Node splits = reply.requiredChild("clone-status", "No 'clone-status' property.");
    for (const kuri::Node& entry : splits.children("Can not create clones iterator.")) {
        // It could be ours, and passing over it would cost the LUN its snapshot.
        if (!entry.text("path") || !*entry.text("path"))
            throw Error("No 'path' property.");
        if (entry.text("path") != path)
            continue;
        const uint64_t total = blocksOf(entry, "blocks-total");
        if (total == 0)
            return previousPercent;
        const uint64_t percent = percentOf(blocksOf(entry, "blocks-completed"), total);
        return percent == 100 ? std::nullopt : std::optional(percent);
    }
    return std::nullopt;
}

ProviderUpdate splitProgress(const Filer& filer, KURIServer* server, const std::string& path,
                             unsigned previousPercent)
{
    kuri::Element request("lun-clone-split-status-list-info");
    request.addText("path", path);
    if (const auto percent = percentOfSplit(kuri::send(server, request), path, previousPercent))
        return jobRunning(*percent);
    afterChange([&](QUARNStatus* status) { deleteBackingSnapshot(&filer, path.c_str(), status); });
    return jobCompleted;
}

// Cloning

struct Clone {
    int64_t operation = 0;
    std::string lunPath;
    std::string volumeUuid;
};

Clone cloneOf(const std::string& parameter)
{
    const size_t first = parameter.find(':');
    const size_t second = first == parameter.npos ? first : parameter.find(':', first + 1);
    if (second == parameter.npos || parameter.find_first_not_of(':', second) == parameter.npos)
        throw Error(" vol-uuid is NULL.");
    Clone clone{0, parameter.substr(first + 1, second - first - 1), parameter.substr(second + 1)};
    // Only leading digits count: a sign, or a number too large, leaves 0.
    if (parameter.front() >= '0' && parameter.front() <= '9')
        std::from_chars(parameter.data(), parameter.data() + first, clone.operation);
    return clone;
}

kuri::Element requestAbout(const Clone& clone, const char* name, const char* failure = nullptr)
{
    kuri::Element request(name, failure);
    kuri::Element id("clone-id", " failed to create clone-id element");
    kuri::Element info("clone-id-info", " failed to create clone-id-info element");
    info.addText("volume-uuid", clone.volumeUuid, " failed to add volume-uuid parameter")
        .addInteger("clone-op-id", clone.operation, " failed to add clone-op-id parameter");
    id.addChild(std::move(info), " failed to add clone-id-info.");
    request.addChild(std::move(id), " failed to add clone-id parameter.");
    return request;
}

class CloningLock {
public:
    explicit CloningLock(const Filer& filer) : mFiler(filer)
    {
        checked([&](QUARNStatus* status) { lockCloningMutex(&mFiler, status); });
    }
    CloningLock(const CloningLock&) = delete;
    CloningLock& operator=(const CloningLock&) = delete;
    ~CloningLock() { unlockCloningMutex(&mFiler, StorageStatus().get()); }

private:
    const Filer& mFiler;
};

kuri::Reply sendAlone(const Filer& filer, KURIServer* server, const kuri::Element& request)
{
    const CloningLock lock(filer);
    return kuri::send(server, request);
}

ProviderUpdate cloneProgress(const Filer& filer, KURIServer* server, const Clone& clone,
                             unsigned previousPercent)
{
    const kuri::Reply reply = sendAlone(
        filer, server, requestAbout(clone, "clone-list-status", " clone-list-status api creation failed."));
    if (!reply.passed()) {
        if (reply.errorNumber() == cloneIsRunning)
            return jobRunning(previousPercent);
        throw Error(reply.error());
    }

    const std::vector<kuri::Node> entries = reply.requiredChild("status", "No 'status' property.")
                                                .children("Can not create cloneOpsInfo iterator.");
    if (entries.empty())
        return jobUnknown;
    const kuri::Node& entry = entries.front();
    const char* state = entry.text("clone-state");
    if (equalsIgnoringCase(state, "running"))
        return jobRunning(static_cast<uint64_t>(std::max<int64_t>(entry.integer("percent-done"), 0)));
    if (equalsIgnoringCase(state, "completed")) {
        afterChange([&](QUARNStatus* status) { FilerCache_addLUN(&filer, clone.lunPath.c_str(), status); });
        return jobCompleted;
    }
    if (equalsIgnoringCase(state, "failed")) {
        // A failure to clear it must not hide the reason.
        guarded(nullptr, [&] { sendAlone(filer, server, requestAbout(clone, "clone-clear")); });
        throw Error(entry.text("reason") ? entry.text("reason") : "The clone failed, with no reason given.");
    }
    return jobUnknown;
}

ProviderUpdate progressOf(const Filer& filer, const std::string& parameter, unsigned previousPercent)
{
    const kuri::Connection connection(filer, " Failed to create server connection");
    return parameter.starts_with("/vol")
               ? splitProgress(filer, connection.get(), parameter, previousPercent)
               : cloneProgress(filer, connection.get(), cloneOf(parameter), previousPercent);
}

} // namespace

QUARN_JOB_EXPORT(progressOf)
