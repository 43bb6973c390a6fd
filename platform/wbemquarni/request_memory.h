// What the thread's current request has learnt already. See wbemquarni/request.h.
#pragma once

#include "exchange.h"
#include "name_table.h"
#include "selection.h"

#include <chrono>
#include <optional>
#include <unordered_map>
#include <utility>

namespace quarn::storage {

struct MappedLuns {
    std::shared_ptr<const Reply> reply;
    std::vector<Node> rows;
    NameTable<uint32_t> byPath; ///< Into the rows: the first of each path.
};

/// About one storage system.
struct RequestMemory {
    /// Into the texts of lunRows, of which the first lunRowsMapped are in it.
    std::unordered_map<std::string_view, const char*> lunPathsBySerialNumber;
    std::vector<Rows> lunRows; ///< As the listings of the request gave them.
    size_t lunRowsMapped = 0;
    KeptReplies replies;           ///< Of the listings that may be cached and are asked each time.
    KeptReplies rememberedReplies; ///< Of the others that may be cached, for the requests after.
    RequestListings listings;      ///< All but the LUNs'.
    std::shared_ptr<const MappedLuns> mappedLuns;
    std::shared_ptr<const Reply> checkedLuns; ///< A LUN listing whose every record reads without a fault.
    bool sparesAreUnknown = false;            ///< Asking for them has failed.
    /// The storage system's answer about spares, and until when it holds; every object of a request asks.
    std::optional<std::pair<bool, std::chrono::steady_clock::time_point>> spares;
};

/// Null outside a request. Take it before the exchange whose reply fills it, so that a change in between is
/// noticed.
RequestMemory* requestMemory(const KURIServer& server);

bool isWithinRequest();

/// What the thread's request has left among the last replies (`LastReplies`), whichever storage systems it
/// went to.
size_t& keptForLater();

/// Whether the settings file is worth a look: always outside a request, and once within one.
bool shouldCheckSettings();
void noteSettingsChecked();

} // namespace quarn::storage
