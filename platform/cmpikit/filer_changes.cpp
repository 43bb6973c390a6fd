#include "cmpikit/filer_changes.h"

#include "support/stopping.h"
#include "support/systems.h"

#include <condition_variable>
#include <map>
#include <thread>

using namespace quarn;

namespace {

constexpr std::chrono::milliseconds interval{500};

using Identity = std::tuple<std::string, std::string, unsigned>;
using Systems = std::map<Identity, Owned<Filer>>;

Systems readSystems(const CMPIBroker* broker)
{
    Systems systems;
    for (Owned<Filer>& filer : managedSystems({broker, nullptr}, nullptr).split())
        systems.emplace(Identity(filer->mFilerID, filer->mHost, filer->mPort), std::move(filer));
    return systems;
}

void report(pFilerCallback callback, FilerReason reason, const Systems& those, const Systems& butNotThose,
            const std::stop_token& stop)
{
    for (const auto& [identity, filer] : those)
        if (!butNotThose.contains(identity) && !stop.stop_requested())
            callback(reason, filer.get());
}

/// Keeps whole records, since the login of a system that is removed can no longer be looked up.
void follow(const std::stop_token& stop, pFilerCallback callback, Systems known)
{
    abandonRequestsOn(stop);
    std::mutex mutex;
    std::condition_variable_any stopped;
    std::unique_lock lock(mutex);
    while (!stopped.wait_for(lock, stop, interval, [&] { return stop.stop_requested(); })) {
        // Settings with a mistake change nothing. The requests report it.
        guarded(nullptr, [&] {
            const Systems before = std::exchange(known, readSystems(nullptr));
            report(callback, filerRemove, before, known, stop);
            report(callback, filerAdd, known, before, stop);
        });
    }
}

struct Followers {
    std::mutex mutex;
    std::map<pFilerCallback, std::jthread> threads;
};

/// Never destroyed: a subscriber may leave while the process exits.
Followers& gFollowers = *new Followers;

} // namespace

void subscribeToFilerChange(const CMPIBroker* broker, CMPIStatus* status, pFilerCallback callback)
{
    guarded(broker, status, [&] {
        if (!callback)
            throw Error(CMPI_RC_ERR_INVALID_PARAMETER, "subscribeToFilerChange needs a callback");
        Systems known = readSystems(broker);
        const std::lock_guard lock(gFollowers.mutex);
        gFollowers.threads.try_emplace(callback, follow, callback, std::move(known));
    });
}

void unsubscribeFromFilerChange(pFilerCallback callback)
{
    std::unique_lock lock(gFollowers.mutex);
    const auto follower = gFollowers.threads.extract(callback);
    lock.unlock(); // Before the thread is joined.
}
