#include "listing_cache.h"

#include "selection.h"

#include "background/worker.h"
#include "settings/settings.h"

#include <algorithm>
#include <map>
#include <mutex>

namespace quarn::storage::cache {
namespace {

using Clock = std::chrono::steady_clock;

/// A listing is served for this many refresh intervals. That rides out a refresh that is slow or fails, and
/// then lets the failure show.
constexpr int intervalsServed = 3;

/// One reading of a listing.
class WholeListing {
public:
    WholeListing(const KURIServer& server, const Listing& listing)
        : mListing(listing), mEra(eraOf(server)), mAsked(Clock::now()), mSelection(listed(server, listing))
    {
    }

    const Listing& listing() const { return mListing; }
    bool isNewerThan(const WholeListing& other) const { return mAsked > other.mAsked; }

    /// The era is taken before the request, so a reading that a change overtook is never current.
    bool isCurrent(const KURIServer& server) const
    {
        return mEra == eraOf(server) &&
               Clock::now() - mAsked < intervalsServed * settings::current()->cacheRefresh;
    }

    Rows select(Arguments filters) const { return mSelection.select(filters); }

private:
    static Rows listed(const KURIServer& server, const Listing& listing)
    {
        Rows rows{exchange(server, listing.request)};
        rows.nodes = rows.reply->records(listing.container);
        return rows;
    }

    const Listing mListing;
    const uint64_t mEra;
    const Clock::time_point mAsked;
    const Selection mSelection;
};

using Kept = std::shared_ptr<const WholeListing>;

/// The listings of one storage system.
class Entry {
public:
    Kept find(std::string_view request) const
    {
        const std::lock_guard lock(mMutex);
        const auto found = mByRequest.find(request);
        return found == mByRequest.end() ? nullptr : found->second;
    }

    Kept load(const KURIServer& server, const Listing& listing)
    {
        Kept fresh = std::make_shared<const WholeListing>(server, listing);
        const std::lock_guard lock(mMutex);
        Kept& kept = mByRequest[listing.request];
        if (!kept || fresh->isNewerThan(*kept))
            kept = fresh;
        return fresh;
    }

    std::vector<Listing> listings() const
    {
        const std::lock_guard lock(mMutex);
        std::vector<Listing> all;
        for (const auto& [request, kept] : mByRequest)
            all.push_back(kept->listing());
        return all;
    }

private:
    mutable std::mutex mMutex; ///< Never held across an exchange.
    std::map<std::string_view, Kept> mByRequest;
};

const settings::StorageSystem* systemWithId(const settings::Settings& inForce, const std::string& id)
{
    const auto found = std::ranges::find(inForce.systems, id, &settings::StorageSystem::id);
    return found == inForce.systems.end() ? nullptr : &*found;
}

/// By the storage system's identifier.
using Entries = std::map<std::string, std::shared_ptr<Entry>, std::less<>>;

std::mutex gMutex;
Entries& gEntries = *new Entries; // Never destroyed: the host's threads may still be here during the exit.

std::shared_ptr<Entry> entryOf(std::string_view id)
{
    const std::lock_guard lock(gMutex);
    const auto found = gEntries.find(id);
    return found == gEntries.end() ? nullptr : found->second;
}

/// Drops the storage systems that have left the settings, and gives the others.
Entries stillManaged(const settings::Settings& inForce)
{
    const std::lock_guard lock(gMutex);
    std::erase_if(gEntries, [&](const auto& entry) { return !systemWithId(inForce, entry.first); });
    return gEntries;
}

void refreshAll();

void refreshLater()
{
    static auto& worker = *new background::Worker(refreshAll);
    worker.schedule(settings::currentOrDefault()->cacheRefresh);
}

void refresh(const settings::StorageSystem& system, Entry& entry)
{
    for (const Listing& listing : entry.listings()) {
        if (background::Worker::processIsExiting() || entryOf(system.id).get() != &entry)
            return;
        // A reader reports the failure, once what is kept has grown too old.
        reporting(nullptr, [&] {
            entry.load({system.host, system.port, system.https, system.user, system.password()}, listing);
        });
    }
}

void refreshAll()
{
    reporting(nullptr, [] {
        const auto inForce = settings::current();
        for (const auto& [id, entry] : stillManaged(*inForce))
            refresh(*systemWithId(*inForce, id), *entry);
    });
    const std::lock_guard lock(gMutex);
    if (!gEntries.empty())
        refreshLater();
}

} // namespace

void add(const Filer* filer, std::initializer_list<Listing> preloaded)
{
    const KURIServer server = serverOf(filer);
    auto entry = std::make_shared<Entry>();
    for (const Listing& listing : preloaded)
        entry->load(server, listing);

    const std::lock_guard lock(gMutex);
    refreshLater();
    gEntries[filer->mFilerID].swap(entry);
}

bool isRunning()
{
    return !stillManaged(*settings::current()).empty();
}

void stop()
{
    Entries stopped; // Released after the lock.
    const std::lock_guard lock(gMutex);
    stopped.swap(gEntries);
}

std::optional<Rows> read(const Filer* filer, const Listing& listing, Arguments filters)
{
    const auto entry = filer && listing.caching == Caching::Allowed ? entryOf(filer->mFilerID) : nullptr;
    if (!entry)
        return std::nullopt;
    const KURIServer server = serverOf(filer);
    const Kept kept = entry->find(listing.request);
    return (kept && kept->isCurrent(server) ? kept : entry->load(server, listing))->select(filters);
}

} // namespace quarn::storage::cache
