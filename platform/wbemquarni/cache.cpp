/*
 * Entry points that add filers to the listing cache, query or stop it, and drop what is known of a
 * filer after a change. Each runs its work inside reporting, which is given the caller's status.
 */
#include "wbemquarni/cache.h"

#include "listing_cache.h"
#include "listings.h"

using namespace quarn::storage;

void FilerCache_addEntry(const Filer* filer, int preload, QUARNStatus* status)
{
    reporting(status, [&] {
        // With preload, five listings are handed over with the filer; without it, none are.
        if (preload)
            return cache::add(filer,
                              {aggregateListing, volumeListing, lunListing, diskListing, igroupListing});
        // The reply is not used: the exchange comes first so that a filer for which it throws is
        // not added.
        exchange(serverOf(filer), "system-get-info");
        cache::add(filer, {});
    });
}

int FilerCache_isCacheRunning(QUARNStatus* status)
{
    return reporting(status, cache::isRunning);
}

void FilerCache_shutdownKURIUpdating(QUARNStatus* status)
{
    reporting(status, cache::stop);
}

// A change seldom shows in one listing only, so each of these forgets all that is known of the system.

void FilerCache_addLUN(const Filer* filer, const char*, QUARNStatus* status)
{
    reporting(status, [&] { forgetFacts(serverOf(filer)); });
}

void FilerCache_deleteLUN(const Filer* filer, const char*, QUARNStatus* status)
{
    reporting(status, [&] { forgetFacts(serverOf(filer)); });
}

void FilerCache_renameIGroup(const Filer* filer, const char*, const char*, QUARNStatus* status)
{
    reporting(status, [&] { forgetFacts(serverOf(filer)); });
}

void updateCachedUnMappingInfo(const Filer* filer, int, const char*, VRKList, VRKList, QUARNStatus* status)
{
    reporting(status, [&] { forgetFacts(serverOf(filer)); });
}
