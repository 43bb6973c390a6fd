// The lifetime of the objects that the broker hands to providers.
#pragma once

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
    friend class Scope;
    size_t mSlot = 0; ///< Its place in the scope that owns it.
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

    void adopt(std::unique_ptr<Object> object);
    /// Frees an object before its time, if it belongs to one of this thread's scopes.
    static void release(const Object& object);

    size_t mark() const { return mObjects.size(); }
    void releaseSince(size_t mark);
    std::vector<std::unique_ptr<Object>> takeObjects() { return std::move(mObjects); }

    Provider* const provider; ///< Null in a call that a test makes itself.

private:
    Scope* const mOuter;
    std::vector<std::unique_ptr<Object>> mObjects;
};

/// Makes an object in the current scope.
template <class T, class... Arguments>
T* make(Arguments&&... arguments)
{
    Scope& scope = Scope::required();
    auto object = std::make_unique<T>(std::forward<Arguments>(arguments)...);
    T* result = object.get();
    scope.adopt(std::move(object));
    return result;
}

/// Keeps a clone or a thread's context until the provider releases it. `what` is for the report if it
/// doesn't.
void keepLasting(std::unique_ptr<Object> object, std::string what);
/// False if the object is not a lasting one.
bool releaseLasting(const Object& object);
/// Frees what was never released, and says what it was.
std::vector<std::string> sweepLasting();

} // namespace quarn::broker
