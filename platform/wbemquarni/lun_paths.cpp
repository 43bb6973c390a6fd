#include "lun_paths.h"

#include "wbemquarni/request.h"

#include <utility>

namespace quarn::storage {
namespace {

/// A request goes through the storage systems in turn, so it is enough to keep the last one's.
struct Known {
    std::string address;
    uint64_t era = 0;
    PathsBySerialNumber paths;
};

// Plain values, because a thread-local object with a destructor would keep the library from being unloaded.
thread_local unsigned tDepth;
thread_local Known* tKnown;

} // namespace

PathsBySerialNumber* knownLunPaths(const KURIServer& server)
{
    if (tDepth == 0)
        return nullptr;
    if (!tKnown)
        tKnown = new Known;
    const uint64_t era = eraOf(server);
    if (tKnown->address != server.address() || tKnown->era != era)
        *tKnown = {server.address(), era};
    return &tKnown->paths;
}

} // namespace quarn::storage

using namespace quarn::storage;

void beginQUARNRequest()
{
    ++tDepth;
}

void endQUARNRequest()
{
    if (tDepth > 0 && --tDepth == 0)
        delete std::exchange(tKnown, nullptr);
}
