#include "wbemquarni/hardware_id_cache.h"

#include "failure.h"
#include "hardware_id_store.h"
#include "record.h"
#include "state/database.h"

#include <fmt/format.h>

#include <strings.h>

#include <algorithm>
#include <cctype>
#include <deque>

using namespace quarn::storage;
using quarn::state::Database;

QUARN_DEFINE_RECORD(CachedHardwareID, freeCachedHardwareID, HardwareIDCache_release)

struct HardwareIDHold {
    std::deque<HardwareIdClaim> claims;
};

namespace {

Database openStore()
{
    return Database("hardware-ids.db", R"(
        CREATE TABLE hardware_ids (
            system TEXT NOT NULL COLLATE NOCASE,
            name TEXT NOT NULL,
            type TEXT NOT NULL,
            os TEXT NOT NULL,
            PRIMARY KEY (system, name)))");
}

bool drop(Database& store, const char* system, const char* name)
{
    return store.execute("DELETE FROM hardware_ids WHERE system = ? AND name = ?", {system, name}) != 0;
}

CachedHardwareID* findEntry(HWIDCACHE cache, const char* system, const char* name)
{
    const CachedHardwareID wanted{.mFilerID = system, .mName = name};
    const auto matches = [](const void* element, const void* other) -> int {
        const auto& a = *static_cast<const CachedHardwareID*>(element);
        const auto& b = *static_cast<const CachedHardwareID*>(other);
        return !a.mDelete && strcasecmp(a.mFilerID, b.mFilerID) == 0 && std::string_view(a.mName) == b.mName;
    };
    return static_cast<CachedHardwareID*>(VRKList_getFirstElement(cache, matches, &wanted));
}

} // namespace

namespace quarn::storage {

std::vector<StoredHardwareId> storedHardwareIds(const char* system, const char* name)
{
    Database store = openStore();
    state::Cursor row = store.query("SELECT system, name, type, os FROM hardware_ids "
                                    "WHERE (?1 IS NULL OR system = ?1) AND (?2 IS NULL OR name = ?2) "
                                    "ORDER BY rowid",
                                    {system, name});
    std::vector<StoredHardwareId> ids;
    while (row.next())
        ids.push_back({row.text(0).value(), row.text(1).value(), row.text(2).value(), row.text(3).value()});
    return ids;
}

bool storeHardwareId(const StoredHardwareId& id)
{
    return openStore().execute("INSERT INTO hardware_ids VALUES (?, ?, ?, ?) ON CONFLICT DO NOTHING",
                               {id.system.c_str(), id.name.c_str(), id.type.c_str(), id.os.c_str()}) != 0;
}

bool dropHardwareId(const char* system, const char* name)
{
    Database store = openStore();
    return drop(store, system, name);
}

int64_t hardwareIdNumber(const char* system, const char* name)
{
    // FNV-1a, the same in every process; the system as the store compares it. A clash only makes one wait.
    uint64_t hash = 14695981039346656037u;
    const auto add = [&](unsigned char byte) { hash = (hash ^ byte) * 1099511628211u; };
    for (const char* at = system; *at; ++at)
        add(static_cast<unsigned char>(std::tolower(static_cast<unsigned char>(*at))));
    add(0);
    for (const char* at = name; *at; ++at)
        add(static_cast<unsigned char>(*at));
    return static_cast<int64_t>(hash >> 2);
}

} // namespace quarn::storage

HWIDCACHE HardwareIDCache_load(QUARNStatus* status)
{
    return reporting(status, [&] {
        std::unique_ptr<VRKListNode, void (*)(VRKList)> cache(VRKList_new(), HardwareIDCache_release);
        if (!cache)
            throw std::bad_alloc();
        for (const StoredHardwareId& id : storedHardwareIds(nullptr, nullptr)) {
            auto entry = newRecord<CachedHardwareID>();
            entry->mFilerID = entry->keep(id.system);
            entry->mName = entry->keep(id.name);
            entry->mOS = entry->keep(id.os);
            entry->mType = entry->keep(id.type);
            append(cache.get(), std::move(entry));
        }
        return cache.release();
    });
}

int isCachedInitator(const char* filerId, const char* name, HWIDCACHE cache)
{
    return findEntry(cache, filerId, name) != nullptr;
}

void HardwareIDCache_remove(QUARNStatus* status, const char* filerId, const char* name, int required,
                            HWIDCACHE cache)
{
    reporting(status, [&] {
        if (CachedHardwareID* entry = findEntry(cache, filerId, name))
            entry->mDelete = 1;
        else if (required)
            throw Failure(fmt::format("{}: no hardware ID {} is cached", filerId, name));
    });
}

HWIDHOLD HardwareIDCache_hold(QUARNStatus* status, const char* filerId, const char* const* names,
                              size_t count)
{
    return reporting(status, [&] {
        std::vector<int64_t> numbers;
        for (size_t at = 0; at < count; ++at)
            numbers.push_back(hardwareIdNumber(filerId, names[at]));
        std::sort(numbers.begin(), numbers.end());
        numbers.erase(std::unique(numbers.begin(), numbers.end()), numbers.end());
        auto hold = std::make_unique<HardwareIDHold>();
        for (const int64_t number : numbers)
            hold->claims.emplace_back(number, /*wait=*/true);
        return hold.release();
    });
}

void HardwareIDCache_releaseHold(HWIDHOLD hold)
{
    delete hold;
}

void HardwareIDCache_save(QUARNStatus* status, HWIDCACHE cache)
{
    reporting(status, [&] {
        std::vector<const CachedHardwareID*> removed;
        for (VRKListIter at = VRKList_getFirst(cache); at; at = VRKList_getNext(cache, at))
            if (const auto* entry = static_cast<CachedHardwareID*>(VRKList_getElement(at)); entry->mDelete)
                removed.push_back(entry);
        if (removed.empty())
            return;
        Database store = openStore();
        store.transaction([&] {
            for (const CachedHardwareID* entry : removed)
                drop(store, entry->mFilerID, entry->mName);
        });
    });
}
