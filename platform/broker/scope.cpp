#include "broker/scope.h"

#include "broker/violation.h"

#include <atomic>
#include <mutex>
#include <unordered_map>
#include <utility>

namespace quarn::broker {
namespace {

std::atomic<size_t> gLiveObjects = 0;
thread_local Scope* tInnermost = nullptr;

struct LastingObjects {
    struct Entry {
        std::unique_ptr<Object> object;
        std::string what;
    };
    std::mutex mutex;
    std::unordered_map<const Object*, Entry> entries;
};

LastingObjects& lasting()
{
    // Never destroyed: a provider's static destructor may still release something.
    static auto& objects = *new LastingObjects;
    return objects;
}

} // namespace

Object::Object()
{
    ++gLiveObjects;
}

Object::~Object()
{
    --gLiveObjects;
}

size_t Object::liveCount()
{
    return gLiveObjects;
}

Scope::Scope(Provider* caller) : provider(caller), mOuter(std::exchange(tInnermost, this)) {}

Scope::~Scope()
{
    tInnermost = mOuter;
}

Scope* Scope::current()
{
    return tInnermost;
}

Scope& Scope::required()
{
    if (!tInnermost)
        throw Violation(CMPI_RC_ERR_FAILED, "the thread is not attached");
    return *tInnermost;
}

void Scope::adopt(std::unique_ptr<Object> object)
{
    object->mSlot = mObjects.size();
    mObjects.push_back(std::move(object));
}

void Scope::release(const Object& object)
{
    const size_t slot = object.mSlot;
    for (Scope* scope = tInnermost; scope; scope = scope->mOuter)
        if (slot < scope->mObjects.size() && scope->mObjects[slot].get() == &object)
            return scope->mObjects[slot].reset();
}

void Scope::releaseSince(size_t mark)
{
    mObjects.resize(std::min(mark, mObjects.size()));
}

void keepLasting(std::unique_ptr<Object> object, std::string what)
{
    const Object* key = object.get();
    const std::lock_guard lock(lasting().mutex);
    lasting().entries[key] = {std::move(object), blameCaller(std::move(what))};
}

bool releaseLasting(const Object& object)
{
    const std::lock_guard lock(lasting().mutex);
    return lasting().entries.erase(&object) != 0;
}

std::vector<std::string> sweepLasting()
{
    const std::lock_guard lock(lasting().mutex);
    std::vector<std::string> leftovers;
    for (const auto& [key, entry] : lasting().entries)
        leftovers.push_back(entry.what);
    lasting().entries.clear();
    return leftovers;
}

} // namespace quarn::broker
