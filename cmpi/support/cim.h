// The one adapter to the broker's objects: class code never touches a function table. Every failure is
// thrown.
#pragma once

#include "cmpikit/objects.h"
#include "support/error.h"
#include "support/text.h"

#include <optional>
#include <span>
#include <type_traits>
#include <vector>

namespace quarn {

/// What every call from the CIM server comes with.
struct Call {
    const CMPIBroker* broker;
    const CMPIContext* context;
};

using Path = const CMPIObjectPath*;
/// Null asks for every property.
using PropertyList = const char**;

/// Answers isPropertyPresent for one list, many times: most names of a class share no first two letters with
/// a short list, and are passed over without comparing names.
class ListedNames {
public:
    explicit ListedNames(PropertyList properties);

    bool has(const char* name) const
    {
        return !mProperties || ((mOpenings & openingOf(name)) && isListed(name));
    }
    /// False only when the list names none of the names that have these openings.
    bool mayHaveAny(uint64_t openings) const { return !mProperties || (mOpenings & openings); }

    /// A bit for the first two characters, whatever the case of a letter: names that are the same but for
    /// case have the same bit.
    static constexpr uint64_t openingOf(const char* name)
    {
        const unsigned first = static_cast<unsigned char>(name[0]) | 0x20U;
        const unsigned second = name[0] ? static_cast<unsigned char>(name[1]) | 0x20U : 0;
        return uint64_t{1} << ((first * 7 + second) & 63);
    }

    PropertyList properties() const { return mProperties; }

private:
    /// isPropertyPresent's comparison, without a call into another library for each name.
    bool isListed(const char* name) const;

    PropertyList mProperties;
    uint64_t mOpenings = 0; ///< Of the names in the list.
};

/// Whether a request is for object paths or for whole instances.
enum class Form { Names, Instances };

constexpr CMPIType arrayTypeOf(Form form)
{
    return form == Form::Names ? CMPI_refA : CMPI_instanceA;
}

// Reading

/// A key, property, argument or array element, read the same way on every server. Each reader answers nothing
/// when there is no value of its kind.
class Datum {
public:
    /// One that is missing.
    Datum() = default;
    explicit Datum(const CMPIData& data) : mData(data), mPresent(true) {}

    bool isMissing() const { return !mPresent; }
    /// Missing, or there without a value.
    bool isNull() const;
    CMPIType type() const { return mData.type; }
    const CMPIData& data() const { return mData; }

    const char* text() const;
    /// Of any width, since arguments and keys arrive in the one that the client or the server chose.
    std::optional<uint64_t> number() const;
    std::optional<bool> flag() const;
    Path reference() const;
    const CMPIInstance* instance() const;
    const CMPIArray* array() const;

private:
    bool holds(CMPIType type) const { return mData.type == type && !isNull(); }

    CMPIData mData{CMPI_null, CMPI_nullValue, {}};
    bool mPresent = false;
};

Datum keyOf(Path path, const char* name);
Datum propertyOf(const CMPIInstance* instance, const char* name);
Datum argumentOf(const CMPIArgs* arguments, const char* name);
/// A null array has none.
std::vector<Datum> elementsOf(const CMPIArray* array);
/// The elements that are set, of an array of object paths.
std::vector<Path> pathsIn(const CMPIArray* array);

struct Key {
    const char* name;
    Datum value;
};
std::vector<Key> keysOf(Path path);

/// These fail when the key or property is missing or of another type.
std::string keyText(Path path, const char* name);
Path keyReference(const CMPIBroker* broker, Path path, const char* name);
std::string propertyText(const CMPIInstance* instance, const char* name);

/// Null for a null string, and for one without text.
const char* textOf(const CMPIString* string);
/// The path of a class alone, which newInstance copies; see getClassOnlyPath.
CMPIObjectPath* classPath(const CMPIBroker* broker, const char* namespaceName, const char* className);
const char* classOf(Path path);
const char* namespaceOf(Path path);
Path pathOf(const CMPIInstance* instance);

// Making

/// A point in time, in microseconds since 1970, or the length of an interval.
struct DateTime {
    uint64_t microseconds;
    bool isInterval;

    static DateTime now();
    static DateTime interval(uint64_t seconds) { return {seconds * 1000000, true}; }
};

/// A value on its way to the broker.
struct Value {
    CMPIType type;
    CMPIValue value{};
    bool isNull = false;

    /// As the broker's setters want it.
    const CMPIValue* pointer() const;
};

// The C++ type decides the CIM type. A null pointer and an empty optional are null values of that type.
Value toValue(const CMPIBroker*, bool value);
Value toValue(const CMPIBroker*, uint8_t value);
Value toValue(const CMPIBroker*, uint16_t value);
Value toValue(const CMPIBroker*, uint32_t value);
Value toValue(const CMPIBroker*, uint64_t value);
Value toValue(const CMPIBroker*, int16_t value);
Value toValue(const CMPIBroker*, int64_t value);
Value toValue(const CMPIBroker*, float value);
Value toValue(const CMPIBroker*, int value) = delete; // Say which width is meant.
Value toValue(const CMPIBroker*, const char* text);
Value toValue(const CMPIBroker*, const std::string& text);
Value toValue(const CMPIBroker* broker, DateTime time);
Value toValue(const CMPIBroker*, Path path);
Value toValue(const CMPIBroker*, const CMPIInstance* instance);
Value toValue(const CMPIBroker*, const CMPIArray* array);

template <class Enum>
requires std::is_enum_v<Enum> Value toValue(const CMPIBroker* broker, Enum value)
{
    return toValue(broker, static_cast<std::underlying_type_t<Enum>>(value));
}

template <class T>
CMPIType cimTypeOf()
{
    if constexpr (std::is_same_v<T, DateTime>)
        return CMPI_dateTime;
    else if constexpr (std::is_same_v<T, std::string> || std::is_same_v<T, const char*>)
        return CMPI_string;
    else
        return toValue(nullptr, T{}).type;
}

/// `type` is that of the elements, with or without CMPI_ARRAY.
CMPIArray* newArray(const CMPIBroker* broker, size_t size, CMPIType type);
void setElement(const CMPIBroker* broker, CMPIArray* array, size_t index, Value value);

template <class T>
Value toValue(const CMPIBroker* broker, const std::vector<T>& values)
{
    CMPIArray* array = newArray(broker, values.size(), cimTypeOf<T>());
    for (size_t i = 0; i < values.size(); ++i)
        setElement(broker, array, i, toValue(broker, values[i]));
    return {static_cast<CMPIType>(cimTypeOf<T>() | CMPI_ARRAY), {.array = array}};
}

template <class T>
Value toValue(const CMPIBroker* broker, const std::optional<T>& value)
{
    return value ? toValue(broker, *value) : Value{cimTypeOf<T>(), {}, true};
}

CMPIObjectPath* newPath(const CMPIBroker* broker, const char* namespaceName, const char* className);
void addKey(CMPIObjectPath* path, const char* name, const Value& value);
/// A path, or what builds it when it is first asked for: a caller that has the keys at hand need not pay for
/// a path that no one reads. What builds it must outlive this.
class PathSource {
public:
    PathSource(Path path) : mPath(path) {}
    template <class Build>
    requires std::is_invocable_r_v<Path, const Build&> PathSource(const Build& build)
        : mBuild(&build), mCall([](const void* what) -> Path { return (*static_cast<const Build*>(what))(); })
    {
    }

    Path operator()() const
    {
        if (mCall) {
            mPath = mCall(mBuild);
            mCall = nullptr;
        }
        return mPath;
    }

private:
    mutable Path mPath = nullptr;
    const void* mBuild = nullptr;
    mutable Path (*mCall)(const void*) = nullptr;
};

CMPIInstance* newInstance(const CMPIBroker* broker, Path path, PropertyList properties = nullptr);
/// What a caller may know of the class of the instance it makes, so that it need not be read from the path.
struct InstanceClass {
    const char* namespaceName = nullptr;
    const char* className = nullptr;
    Path classOnly = nullptr; ///< A path of the class alone, which serves instead of the two.
};
/// The same, for a caller that has read the path's keys already. Those that are texts or references are set
/// as properties too. A caller that gives the path's namespace and class may give the path as what builds
/// it: with a property list that names every key that is a text or a reference, it is never built.
CMPIInstance* newInstance(const CMPIBroker* broker, PathSource path, PropertyList properties,
                          std::span<const Key> keys, const InstanceClass& of = {});
/// The same, with the list as a builder holds it.
CMPIInstance* newInstance(const CMPIBroker* broker, PathSource path, const ListedNames& listed,
                          std::span<const Key> keys, const InstanceClass& of = {});
/// A null value that the server refuses is passed over.
void setProperty(CMPIInstance* instance, const char* name, const Value& value);
void addArgument(CMPIArgs* arguments, const char* name, const Value& value);

// Answering

void returnPath(const CMPIResult* result, Path path);
void returnInstance(const CMPIResult* result, const CMPIInstance* instance);
void returnData(const CMPIResult* result, const Value& value);
void returnAll(const CMPIResult* result, const CMPIArray* array, Form form);

/// Does the work of a request, and finishes its result whatever happens.
template <class Work>
CMPIStatus answer(const CMPIBroker* broker, const CMPIResult* result, Work work)
{
    const CMPIStatus status = statusOf(broker, work);
    result->ft->returnDone(result);
    return status;
}

} // namespace quarn
