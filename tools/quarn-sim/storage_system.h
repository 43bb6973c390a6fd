#pragma once

#include "rendered_listing.h"
#include "wire.h"

#include <functional>
#include <memory>
#include <optional>
#include <shared_mutex>

namespace quarn::sim {

/// Answers requests from its tables. Any thread may call it.
class StorageSystem {
public:
    explicit StorageSystem(Tables tables) : mTables(std::move(tables)) {}

    /// The whole reply, passed or failed.
    std::string answer(const Request& request);

    void read(const std::function<void(const Tables&)>& reader) const;
    void change(const std::function<void(Tables&)>& writer);

private:
    std::string results(const Request& request);
    const RenderedListing& rendered(const Listing& listing) const;
    const SnmpObjects& snmpObjects() const;

    mutable std::shared_mutex mMutex;
    Tables mTables;

    // Derived from the tables on demand, and dropped with any change.
    LazyMap<std::unique_ptr<RenderedListing>> mListings;
    mutable std::mutex mSnmpMutex;
    mutable std::optional<SnmpObjects> mSnmpObjects;
};

} // namespace quarn::sim
