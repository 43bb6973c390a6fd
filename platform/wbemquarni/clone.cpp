#include "wbemquarni/clone.h"

#include "exchange.h"

#include <map>
#include <mutex>

using namespace quarn::storage;

namespace {

/// Allocates only the first time, so that unlocking cannot fail.
std::mutex& cloningMutexOf(const Filer* filer)
{
    static std::mutex mutex;
    static auto& byId = *new std::map<std::string, std::mutex, std::less<>>;
    if (!filer)
        throw Failure("No storage system was given");
    const std::lock_guard lock(mutex);
    const auto known = byId.find(filer->mFilerID);
    return known != byId.end() ? known->second : byId[filer->mFilerID];
}

} // namespace

void lockCloningMutex(const Filer* filer, QUARNStatus* status)
{
    reporting(status, [&] { cloningMutexOf(filer).lock(); });
}

void unlockCloningMutex(const Filer* filer, QUARNStatus* status)
{
    reporting(status, [&] { cloningMutexOf(filer).unlock(); });
}

void deleteBackingSnapshot(const Filer* filer, const char* lunPath, QUARNStatus* status)
{
    reporting(status, [&] { exchange(serverOf(filer), "lun-delete-backing-snapshot", {{"path", lunPath}}); });
}
