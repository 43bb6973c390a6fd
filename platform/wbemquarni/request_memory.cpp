#include "request_memory.h"

#include "record.h"

#include "wbemquarni/request.h"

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
thread_local Known* tKnown;
thread_local bool tSettingsChecked;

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
    ++tDepth;
}

void endQUARNRequest()
{
    if (tDepth == 0 || --tDepth > 0)
        return;
    delete std::exchange(tKnown, nullptr);
    tSettingsChecked = false;
    releaseRecordBlocks();
}
