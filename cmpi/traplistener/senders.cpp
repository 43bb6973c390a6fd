/*
 * Keeps a table of the IPv4 addresses of each managed storage system and answers from it whether a
 * sender is one of them. Only add and remove decide which systems are in the table; the thread in
 * keepFresh just renews the addresses of those present. Lookups run without mMutex and store puts
 * their results in under it, so admits never waits for one.
 */
#include "senders.h"

#include "support/addresses.h"
#include "support/stopping.h"
#include "support/systems.h"

#include <arpa/inet.h>
#include <netdb.h>

#include <memory>

namespace quarn::traps {
namespace {

constexpr std::chrono::minutes longestPause{5};
/// So that a flood from strangers does not become one on the storage systems.
constexpr std::chrono::seconds shortestPause{30};

std::string keyOf(const Filer& filer)
{
    return std::string(filer.mFilerID) + ':' + filer.mHost;
}

/// Empty when the name does not resolve.
std::set<in_addr_t> resolve(const char* host)
{
    const addrinfo wanted{.ai_family = AF_INET, .ai_socktype = SOCK_DGRAM};
    addrinfo* first = nullptr;
    if (getaddrinfo(host, nullptr, &wanted, &first) != 0)
        return {};
    const std::unique_ptr<addrinfo, decltype(&freeaddrinfo)> owner(first, freeaddrinfo);
    std::set<in_addr_t> addresses;
    for (const addrinfo* entry = first; entry; entry = entry->ai_next)
        addresses.insert(reinterpret_cast<const sockaddr_in*>(entry->ai_addr)->sin_addr.s_addr);
    return addresses;
}

} // namespace

void Senders::add(const Filer& filer)
{
    std::unique_lock lock(mMutex);
    // The entry has to exist before the lookup, because store fills only known ones. A system
    // added twice keeps the addresses it has.
    mSystems.try_emplace(keyOf(filer));
    lock.unlock();
    lookUp(filer);
}

void Senders::remove(const Filer& filer)
{
    const std::lock_guard lock(mMutex);
    mSystems.erase(keyOf(filer));
}

bool Senders::admits(in_addr sender)
{
    const std::lock_guard lock(mMutex);
    for (const auto& [key, system] : mSystems)
        if (system.ofHost.contains(sender.s_addr) || system.ofInterfaces.contains(sender.s_addr))
            return true;
    // Only the first stranger since the last round wakes the thread. With no systems there is
    // nothing to look up, so it sleeps on.
    if (!mSystems.empty() && !std::exchange(mSawStranger, true))
        mWake.notify_one();
    return false;
}

/// What cannot be found out stays as it was: a storage system in trouble is the one whose traps matter.
void Senders::lookUp(const Filer& filer)
{
    if (Addresses ofHost = resolve(filer.mHost); !ofHost.empty())
        store(filer, &System::ofHost, std::move(ofHost));

    Addresses ofInterfaces;
    for (const QUARNIPInfo& info : readAddresses(filer))
        if (in_addr address{}; inet_pton(AF_INET, info.mIPAddress, &address) == 1)
            ofInterfaces.insert(address.s_addr);
    // An empty set is stored too: the interfaces were read, so the old addresses no longer hold.
    store(filer, &System::ofInterfaces, std::move(ofInterfaces));
}

/// A system that was removed during the lookup stays removed.
void Senders::store(const Filer& filer, Addresses System::*kind, Addresses addresses)
{
    const std::lock_guard lock(mMutex);
    if (const auto known = mSystems.find(keyOf(filer)); known != mSystems.end())
        known->second.*kind = std::move(addresses);
}

void Senders::keepFresh(const std::stop_token& stop)
{
    abandonRequestsOn(stop);
    std::unique_lock lock(mMutex);
    while (!stop.stop_requested()) {
        mWake.wait_for(lock, stop, longestPause, [&] { return mSawStranger; });
        // Cleared before the lookups, so a stranger who turns up during them causes another round.
        mSawStranger = false;
        if (mSystems.empty())
            continue;
        lock.unlock();
        guarded(nullptr, [&] {
            for (const Filer& filer : managedSystems({}, nullptr))
                if (!stop.stop_requested())
                    guarded(nullptr, [&] { lookUp(filer); });
        });
        lock.lock();
        // The condition is never true, so only time or a stop ends this wait. Example: a stranger
        // 5 seconds after a round is remembered in mSawStranger and starts the next one at 30
        // seconds. Without strangers it starts after 30 seconds and five minutes.
        mWake.wait_for(lock, stop, shortestPause, [] { return false; });
    }
}

} // namespace quarn::traps
