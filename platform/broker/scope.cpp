#include "broker/scope.h"

#include "broker/violation.h"

#include <algorithm>
#include <atomic>
#include <cstring>
#include <mutex>
#include <new>
#include <tuple>
#include <unordered_map>
#include <utility>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/asan_interface.h>
// Memory that no object holds is poisoned, so that a use after release is still caught.
#define QUARN_POISON(place, size) ASAN_POISON_MEMORY_REGION(place, size)
#define QUARN_UNPOISON(place, size) ASAN_UNPOISON_MEMORY_REGION(place, size)
#else
#define QUARN_POISON(place, size) ((void)(place), (void)(size))
#define QUARN_UNPOISON(place, size) ((void)(place), (void)(size))
#endif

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

#if defined(__SANITIZE_ADDRESS__)
/// The memory of the objects released last, which serves no other yet, so that a use after release is
/// caught even where the next object of the size comes soon after.
struct ObjectPool::Quarantine {
    static constexpr size_t length = 1024;
    std::array<std::pair<void*, size_t>, length> held{};
    size_t next = 0;
};
#endif

ObjectPool::ObjectPool(ObjectPool&& other) noexcept
{
    *this = std::move(other);
}

ObjectPool& ObjectPool::operator=(ObjectPool&& other) noexcept
{
    if (this != &other) {
        clear();
        mObjects = std::exchange(other.mObjects, {});
        mMade = std::exchange(other.mMade, 0);
        mReleased = std::exchange(other.mReleased, 0);
        mBlocks = std::exchange(other.mBlocks, {});
        mNext = std::exchange(other.mNext, nullptr);
        mEnd = std::exchange(other.mEnd, nullptr);
        mFree = std::exchange(other.mFree, {});
#if defined(__SANITIZE_ADDRESS__)
        mQuarantine = std::move(other.mQuarantine);
#endif
    }
    return *this;
}

ObjectPool::~ObjectPool()
{
    clear();
}

void ObjectPool::clear()
{
    // In the order of making, as a provider would expect of a server that frees at the end of a call.
    for (Entry& entry : mObjects)
        if (entry.object)
            destroy(entry, false);
    mObjects.clear();
    mReleased = 0;
#if defined(__SANITIZE_ADDRESS__)
    mQuarantine.reset();
#endif
    for (const Block& block : mBlocks)
        QUARN_UNPOISON(block.memory.get(), block.size);
    mBlocks.clear();
    mNext = mEnd = nullptr;
    mFree = {};
}

void* ObjectPool::allocate(size_t size)
{
    const size_t rounded = (size + grain - 1) / grain * grain;
    if (rounded > largest)
        return ::operator new(rounded);
    Free*& free = mFree[rounded / grain];
    if (free) {
        QUARN_UNPOISON(free, rounded);
        return std::exchange(free, free->next);
    }
    if (static_cast<size_t>(mEnd - mNext) < rounded) {
        // Small requests stay small; a large enumeration takes few blocks.
        constexpr size_t first = 4096, most = 65536;
        const size_t blockSize = std::min(most, first << std::min<size_t>(mBlocks.size(), 4));
        mBlocks.reserve(mBlocks.size() + 1);
        mBlocks.push_back({std::make_unique_for_overwrite<std::byte[]>(blockSize), blockSize});
        mNext = mBlocks.back().memory.get();
        mEnd = mNext + blockSize;
        QUARN_POISON(mNext, blockSize);
    }
    QUARN_UNPOISON(mNext, rounded);
    return std::exchange(mNext, mNext + rounded);
}

void ObjectPool::recycle(void* place, size_t size)
{
    size_t rounded = (size + grain - 1) / grain * grain;
    if (rounded > largest)
        return ::operator delete(place);
    // A handle that is used after its release no longer looks like one of the broker's.
    std::memset(place, 0, rounded);
    QUARN_POISON(place, rounded);
#if defined(__SANITIZE_ADDRESS__)
    if (!mQuarantine)
        mQuarantine.reset(new (std::nothrow) Quarantine);
    if (mQuarantine) {
        auto& held = mQuarantine->held[mQuarantine->next];
        mQuarantine->next = (mQuarantine->next + 1) % Quarantine::length;
        std::tie(place, rounded) = std::exchange(held, {place, rounded});
        if (!place)
            return;
    }
#endif
    Free*& free = mFree[rounded / grain];
    QUARN_UNPOISON(place, sizeof(Free));
    free = new (place) Free{free};
    QUARN_POISON(place, rounded);
}

void ObjectPool::adopt(Object* object, size_t size)
{
    object->mSerial = mMade;
    try {
        mObjects.push_back({object, size, mMade});
    } catch (...) {
        object->~Object();
        throw;
    }
    ++mMade;
}

void ObjectPool::destroy(Entry& entry, bool reuse)
{
    Object* object = std::exchange(entry.object, nullptr);
    // Where the whole object starts, which need not be where its Object part does.
    void* place = dynamic_cast<void*>(object);
    object->~Object();
    if (reuse || entry.size > largest)
        recycle(place, entry.size);
}

std::vector<ObjectPool::Entry>::iterator ObjectPool::since(size_t serial)
{
    return std::ranges::lower_bound(mObjects, serial, {}, &Entry::serial);
}

bool ObjectPool::release(const Object& object)
{
    const auto entry = since(object.mSerial);
    if (entry == mObjects.end() || entry->object != &object)
        return false;
    destroy(*entry);
    ++mReleased;
    // A thread that stays attached makes and releases objects for months: the entries go as well. The
    // serials keep the order of making, for the end of the scope and for marks.
    while (!mObjects.empty() && !mObjects.back().object) {
        mObjects.pop_back();
        --mReleased;
    }
    if (constexpr size_t few = 32; mReleased > few && mReleased > mObjects.size() / 2) {
        std::erase_if(mObjects, [](const Entry& gone) { return !gone.object; });
        mReleased = 0;
    }
    return true;
}

void ObjectPool::releaseSince(size_t mark)
{
    const auto first = since(mark);
    for (auto entry = first; entry != mObjects.end(); ++entry)
        if (entry->object)
            destroy(*entry);
        else
            --mReleased;
    mObjects.erase(first, mObjects.end());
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

void Scope::release(const Object& object)
{
    for (Scope* scope = tInnermost; scope; scope = scope->mOuter)
        if (scope->mObjects.release(object))
            return;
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
