// The objects behind the pointers that providers hold. Each wraps a piece of the value model.
#pragma once

#include "broker/broker.h"
#include "broker/scope.h"
#include "broker/violation.h"

namespace quarn::broker {

/// A path or an instance that is passed on without copying, and copied only if it is changed afterwards.
template <class T>
class CopyOnWrite {
public:
    explicit CopyOnWrite(T value) : mValue(std::make_shared<T>(std::move(value))), mOwn(true) {}
    explicit CopyOnWrite(std::shared_ptr<const T> value) : mValue(std::move(value)) {}

    const T& operator*() const { return *mValue; }
    const T* operator->() const { return mValue.get(); }
    /// Holding it keeps the present value unchanged: the next edit() copies it.
    const std::shared_ptr<const T>& shared() const { return mValue; }
    Value share() const { return Value(mValue); }

    T& edit()
    {
        if (!mOwn || mValue.use_count() > 1)
            *this = CopyOnWrite(*mValue);
        return const_cast<T&>(*mValue);
    }

private:
    std::shared_ptr<const T> mValue;
    bool mOwn = false; ///< It was made here, and not as a constant.
};

/// Joins the two words that a provider sees to the rest of the object.
template <class Self, class Face>
struct Wrapper : Face, Object {
    using Handle = Face;
    using Table = std::remove_cvref_t<decltype(*Face::ft)>;

    /// Filled when a broker starts.
    static inline Table table{};

    Wrapper() : Face{this, &table} {}
    Wrapper(const Wrapper&) : Wrapper() {}

    static Self& of(const Face* handle)
    {
        if (!handle || handle->ft != &table)
            throw Violation(CMPI_RC_ERR_INVALID_HANDLE,
                            std::string(handle ? "a foreign " : "a null ") + Self::typeName);
        return static_cast<Self&>(const_cast<Face&>(*handle));
    }

    static CMPIStatus release(Face* handle)
    {
        return perform("release", [&] {
            if (!releaseLasting(of(handle)))
                Scope::release(of(handle));
        });
    }

    static Face* clone(const Face* handle, CMPIStatus* status)
    {
        return answer("clone", status, [&]() -> Face* {
            mayFail();
            auto copy = std::make_unique<Self>(of(handle));
            Face* result = copy.get();
            keepLasting(std::move(copy), std::string("a clone of a ") + Self::typeName);
            return result;
        });
    }
};

struct StringObject : Wrapper<StringObject, CMPIString> {
    static constexpr const char* typeName = "CMPIString";
    explicit StringObject(std::optional<std::string> content)
        : mOwn(std::move(content)), text(mOwn ? &*mOwn : nullptr)
    {
    }
    /// Borrows a text that does not change while `keeper` is held, without copying it.
    StringObject(const std::string& borrowed, std::shared_ptr<const void> keeper)
        : mKeeper(std::move(keeper)), text(&borrowed)
    {
    }
    /// Borrows a text that lasts as long as the process, such as the spelling of a name.
    explicit StringObject(const std::string* lasting) : text(lasting) {}
    StringObject(const StringObject& other)
        : Wrapper(other), mOwn(other.mOwn), mKeeper(other.mKeeper), text(mOwn ? &*mOwn : other.text)
    {
    }

private:
    std::optional<std::string> mOwn;
    std::shared_ptr<const void> mKeeper;

public:
    const std::string* const text; ///< Null for a null string.
};

struct DateTimeObject : Wrapper<DateTimeObject, CMPIDateTime> {
    static constexpr const char* typeName = "CMPIDateTime";
    explicit DateTimeObject(std::string content) : text(std::move(content)) {}

    std::string text;
};

struct SelectExpObject : Wrapper<SelectExpObject, CMPISelectExp> {
    static constexpr const char* typeName = "CMPISelectExp";
    explicit SelectExpObject(std::string content) : text(std::move(content)) {}

    std::string text;
};

struct PathObject : Wrapper<PathObject, CMPIObjectPath> {
    static constexpr const char* typeName = "CMPIObjectPath";
    explicit PathObject(Path content) : path(std::move(content)) {}
    explicit PathObject(std::shared_ptr<const Path> content) : path(std::move(content)) {}

    CopyOnWrite<Path> path;
    std::string host;
    bool fromClient = false;
};

struct InstanceObject : Wrapper<InstanceObject, CMPIInstance> {
    static constexpr const char* typeName = "CMPIInstance";
    InstanceObject(const Class& of, CopyOnWrite<Instance> content) : type(of), instance(std::move(content)) {}

    const Class& type;
    CopyOnWrite<Instance> instance;
    PropertyList filter;
    PropertyList filterKeys; ///< Kept as the server that filters keeps them, though it reads the path's.
};

struct ArrayObject : Wrapper<ArrayObject, CMPIArray> {
    static constexpr const char* typeName = "CMPIArray";
    ArrayObject(CMPIType given, std::vector<Value> content) : givenType(given), elements(std::move(content))
    {
    }
    /// A clone is an array of its own, which its taker releases.
    ArrayObject(const ArrayObject& other)
        : Wrapper(other), givenType(other.givenType), elements(other.elements)
    {
    }

    CMPIType givenType; ///< As it was passed to newArray: perhaps chars, perhaps with the array bit.
    std::vector<Value> elements;
    bool ofEnumeration = false; ///< It is an enumeration's own, and goes with it.
};

struct EnumerationObject : Wrapper<EnumerationObject, CMPIEnumeration> {
    static constexpr const char* typeName = "CMPIEnumeration";
    EnumerationObject(CMPIType of, std::vector<Value> content) : type(of), elements(std::move(content)) {}
    /// A clone has no array of its own yet.
    EnumerationObject(const EnumerationObject& other)
        : Wrapper(other), type(other.type), elements(other.elements), next(other.next)
    {
    }

    CMPIType type;
    std::vector<Value> elements;
    size_t next = 0;
    /// Where toArray gives the enumeration's own array. It lives in the enumeration, and so exactly as long.
    std::optional<ArrayObject> own;
};

struct ArgsObject : Wrapper<ArgsObject, CMPIArgs> {
    static constexpr const char* typeName = "CMPIArgs";

    NamedValues values;
    bool outgoing = false; ///< These are the out-arguments of `method`.
    const Method* method = nullptr;
};

struct ContextObject : Wrapper<ContextObject, CMPIContext> {
    static constexpr const char* typeName = "CMPIContext";

    NamedValues entries;
    Provider* provider = nullptr;
    bool prepared = false; ///< It comes from prepareAttachThread, and no thread has taken it yet.
};

struct ResultObject : Wrapper<ResultObject, CMPIResult> {
    static constexpr const char* typeName = "CMPIResult";
    ResultObject(Delivery expected, const Sink& receiver) : delivery(expected), sink(receiver) {}

    Delivery delivery;
    const Sink& sink;
    size_t count = 0;
    bool done = false;
};

/// The type in which a value is kept and read back: text given as chars becomes a string.
constexpr CMPIType storedType(CMPIType type)
{
    return type == CMPI_chars ? CMPI_string : type == CMPI_charsA ? CMPI_stringA : type;
}

/// The context of a call in the current scope.
ContextObject* makeContext(const std::string& nameSpace = {});

/// The body of getKeyAt and its like: reports the name and gives the value.
const Value& entryAt(const NamedValues& values, CMPICount index, CMPIString** name);

/// What getKey and its like give for a name that is not there.
CMPIData missing(CMPIStatus* status, CMPIrc code, CMPIValueState state);

} // namespace quarn::broker
