// The storage-data cache: whole listings, kept for each storage system that was added.
#pragma once

#include "exchange.h"

#include <optional>

namespace quarn::storage::cache {

/// Reads the listings first, and adds nothing if that fails.
void add(const Filer* filer, std::initializer_list<Listing> preloaded);
bool isRunning();
void stop();

/// None when the listing or the storage system is not cached. A listing that is missing or out of date is
/// read whole.
std::optional<Rows> read(const Filer* filer, const Listing& listing, Arguments filters);

} // namespace quarn::storage::cache
