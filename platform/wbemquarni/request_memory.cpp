#include "request_memory.h"

#include "record.h"

#include "wbemquarni/request.h"

#include <atomic>
#include <utility>

namespace quarn::storage {
namespace {

/// A request goes through the storage systems in turn, so it is enough to keep the last one's.
struct Known {
    uint64_t era = 0; ///< No two storage systems share one.
    RequestMemory memory;
};

// Plain values, because a thread-local object with a destructor would keep the library from being unloaded.
thread_local unsigned tDepth;
thread_local uint64_t tRequest;
thread_local Known* tKnown;
thread_local bool tSettingsChecked;
thread_local size_t tKeptForLater;

} // namespace

RequestMemory* requestMemory(const KURIServer& server)
{
    if (tDepth == 0)
        return nullptr;
    if (!tKnown)
        tKnown = new Known;
    if (const uint64_t era = eraOf(server); tKnown->era != era)
        *tKnown = {era};
    return &tKnown->memory;
}

bool isWithinRequest()
{
    return tDepth > 0;
}

size_t& keptForLater()
{
    return tKeptForLater;
}

bool shouldCheckSettings()
{
    return !tSettingsChecked;
}

void noteSettingsChecked()
{
    tSettingsChecked = tDepth > 0;
}

} // namespace quarn::storage

using namespace quarn::storage;

void beginQUARNRequest()
{
    static std::atomic<uint64_t> requests;
    if (tDepth++ == 0) {
        tRequest = ++requests;
        tKeptForLater = 0;
    }
}

uint64_t currentQUARNRequest()
{
    // A request that the server runs within another on this thread may free its objects at its own end.
    return tDepth == 1 ? tRequest : 0;
}

void endQUARNRequest()
{
    if (tDepth == 0 || --tDepth > 0)
        return;
    tRequest = 0;
    delete std::exchange(tKnown, nullptr);
    tSettingsChecked = false;
    releaseRecordBlocks();
}
