// The lifetime of the objects that the broker hands to providers.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

namespace quarn::broker {

class Provider;

class Object {
public:
    Object();
    Object(const Object&) : Object() {}
    Object& operator=(const Object&) = delete;
    virtual ~Object();

    static size_t liveCount();

private:
    friend class ObjectPool;
    size_t mSerial = 0; ///< Its place in the order of making of the pool that owns it.
};

/// The objects of a scope and the memory they live in. A request makes thousands of small objects and
/// frees them all at its end, so they are carved from a few large blocks; the memory of one that is
/// released early serves the next of its size.
class ObjectPool {
public:
    ObjectPool() = default;
    ObjectPool(ObjectPool&& other) noexcept;
    ObjectPool& operator=(ObjectPool&& other) noexcept;
    ~ObjectPool();

    template <class T, class... Arguments>
    T* make(Arguments&&... arguments)
    {
        static_assert(alignof(T) <= alignof(std::max_align_t));
        void* place = allocate(sizeof(T));
        try {
            T* object = new (place) T(std::forward<Arguments>(arguments)...);
            adopt(object, sizeof(T));
            return object;
        } catch (...) {
            recycle(place, sizeof(T));
            throw;
        }
    }

    /// False if the object is not one of this pool's.
    bool release(const Object& object);
    size_t mark() const { return mMade; }
    void releaseSince(size_t mark);
    bool empty() const { return mObjects.size() == mReleased; }
    /// Whether one of the objects that it still has is a T.
    template <class T>
    bool holds() const
    {
        return std::ranges::any_of(mObjects,
                                   [](const Entry& entry) { return dynamic_cast<const T*>(entry.object); });
    }

private:
    struct Entry {
        Object* object; ///< Null once released.
        size_t size;
        size_t serial;
    };
    struct Free {
        Free* next;
    };
    struct Block {
        std::unique_ptr<std::byte[]> memory;
        size_t size;
    };
    static constexpr size_t grain = alignof(std::max_align_t);
    static constexpr size_t largest = 512; ///< Larger objects are allocated one by one.

    void* allocate(size_t size);
    void recycle(void* place, size_t size);
    void adopt(Object* object, size_t size);
    /// `reuse` is false where the blocks are about to go, and with them the memory.
    void destroy(Entry& entry, bool reuse = true);
    void clear();
    /// The first entry made at or after `serial`.
    std::vector<Entry>::iterator since(size_t serial);

    std::vector<Entry> mObjects; ///< In the order of making.
    size_t mMade = 0;
    size_t mReleased = 0; ///< Entries whose object is gone.
    std::vector<Block> mBlocks;
    std::byte* mNext = nullptr;
    std::byte* mEnd = nullptr;
    std::array<Free*, largest / grain + 1> mFree{};
#if defined(__SANITIZE_ADDRESS__)
    struct Quarantine;
    std::unique_ptr<Quarantine> mQuarantine;
#endif
};

/// Owns the objects made on this thread during one call, or between attachThread and detachThread.
class Scope {
public:
    explicit Scope(Provider* caller);
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;
    ~Scope();

    /// The innermost one of this thread, or null.
    static Scope* current();
    /// The same, where a thread without one commits a violation.
    static Scope& required();

    template <class T, class... Arguments>
    T* make(Arguments&&... arguments)
    {
        return mObjects.make<T>(std::forward<Arguments>(arguments)...);
    }
    /// Frees an object before its time, if it belongs to one of this thread's scopes.
    static void release(const Object& object);

    size_t mark() const { return mObjects.mark(); }
    void releaseSince(size_t mark) { mObjects.releaseSince(mark); }
    ObjectPool takeObjects() { return std::move(mObjects); }

    Provider* const provider; ///< Null in a call that a test makes itself.

private:
    Scope* const mOuter;
    ObjectPool mObjects;
};

/// Makes an object in the current scope.
template <class T, class... Arguments>
T* make(Arguments&&... arguments)
{
    return Scope::required().make<T>(std::forward<Arguments>(arguments)...);
}

/// Keeps a clone or a thread's context until the provider releases it. `what` is for the report if it
/// doesn't.
void keepLasting(std::unique_ptr<Object> object, std::string what);
/// False if the object is not a lasting one.
bool releaseLasting(const Object& object);
/// Frees what was never released, and says what it was.
std::vector<std::string> sweepLasting();

} // namespace quarn::broker
