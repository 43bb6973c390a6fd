// CIM values, paths and instances as ordinary C++ values, which outlive the request that gave them.
#pragma once

#include "broker/name.h"
#include "broker/types.h"

#include <bit>
#include <bitset>
#include <concepts>
#include <memory>
#include <optional>
#include <variant>
#include <vector>

namespace quarn::broker {

struct Path;
struct Instance;

/// A typed value, or a typed null. An accessor that does not fit the value throws.
class Value {
public:
    Value() = default;
    Value(bool flag) : mType(CMPI_boolean), mContent(flag) {}
    Value(float number) : mType(CMPI_real32), mContent(double{number}) {}
    Value(double number) : mType(CMPI_real64), mContent(number) {}
    Value(std::string text) : mType(CMPI_string), mContent(std::move(text)) {}
    Value(const char* text) : Value(std::string(text)) {}
    Value(Path path);
    Value(Instance instance);
    explicit Value(std::shared_ptr<const Path> path) : mType(CMPI_ref), mContent(std::move(path)) {}
    explicit Value(std::shared_ptr<const Instance> instance)
        : mType(CMPI_instance), mContent(std::move(instance))
    {
    }

    /// The CIM type follows the C++ type: `uint16_t{2}` is a uint16, a plain `2` a sint32.
    template <std::integral T>
    Value(T number)
        : mType((std::is_signed_v<T> ? CMPI_sint8 : CMPI_uint8) | std::countr_zero(sizeof(T)) << 4),
          mContent(static_cast<uint64_t>(number))
    {
    }

    static Value null(CMPIType type)
    {
        Value value;
        value.mType = type;
        return value;
    }
    static Value char16(uint16_t code);
    static Value dateTime(std::string text);
    static Value array(CMPIType elementType, std::vector<Value> elements);

    CMPIType type() const { return mType; }
    bool isNull() const { return mContent.index() == 0; }

    bool boolean() const { return std::get<bool>(mContent); }
    uint64_t number() const { return std::get<uint64_t>(mContent); }
    int64_t signedNumber() const { return static_cast<int64_t>(number()); }
    double real() const { return std::get<double>(mContent); }
    const std::string& string() const { return std::get<std::string>(mContent); } ///< Also of a datetime.
    const Path& path() const { return *sharedPath(); }
    const Instance& instance() const { return *sharedInstance(); }
    const std::vector<Value>& elements() const { return std::get<std::vector<Value>>(mContent); }

    const std::shared_ptr<const Path>& sharedPath() const
    {
        return std::get<std::shared_ptr<const Path>>(mContent);
    }
    const std::shared_ptr<const Instance>& sharedInstance() const
    {
        return std::get<std::shared_ptr<const Instance>>(mContent);
    }

    /// This integer as another integer type, if it is in that type's range.
    std::optional<Value> asInteger(CMPIType type) const;

    /// Integers are equal whatever their widths, and so are nulls whatever their types.
    bool operator==(const Value& other) const;

private:
    bool isNegative() const { return isSigned(mType) && signedNumber() < 0; }

    CMPIType mType = CMPI_null;
    std::variant<std::monostate, bool, uint64_t, double, std::string, std::shared_ptr<const Path>,
                 std::shared_ptr<const Instance>, std::vector<Value>>
        mContent;
};

struct NamedValue {
    Name name;
    Value value;
};

/// Keys, properties or arguments, in the order in which they were first set.
class NamedValues {
public:
    NamedValues() = default;
    NamedValues(std::initializer_list<NamedValue> values);

    const Value* find(std::string_view name) const;
    /// The same, but quicker.
    const Value* findName(Name name) const;
    bool has(std::string_view name) const { return find(name) != nullptr; }
    /// Throws std::out_of_range for a name that is not there.
    const Value& operator[](std::string_view name) const;

    void set(Name name, Value value);
    void erase(std::string_view name);
    void reserve(size_t count) { mValues.reserve(count); }

    size_t size() const { return mValues.size(); }
    bool empty() const { return mValues.empty(); }
    const NamedValue& at(size_t index) const { return mValues.at(index); }
    auto begin() const { return mValues.begin(); }
    auto end() const { return mValues.end(); }

    /// The order does not count.
    bool operator==(const NamedValues& other) const;

private:
    std::vector<NamedValue> mValues;
    /// A bit for each name that was ever set, which several names share. It spares most searches.
    std::bitset<512> mMayHave;
};

struct Path {
    std::string nameSpace; ///< In a request, empty means where the class is registered.
    std::string className;
    NamedValues keys;

    const Value& operator[](std::string_view key) const { return keys[key]; }
    /// A copy with one key added or replaced.
    Path with(Name key, Value value) const;
    Path without(std::string_view key) const;

    bool operator==(const Path& other) const;
};

struct Instance {
    Path path;
    NamedValues properties; ///< Those that were set, null ones included.

    const Value& operator[](std::string_view property) const { return properties[property]; }
    bool has(std::string_view property) const { return properties.has(property); }

    bool operator==(const Instance&) const = default;
};

/// The properties that a request asks for: all of them unless some are named.
class PropertyList {
public:
    PropertyList() = default;
    PropertyList(std::initializer_list<Name> names) : PropertyList(std::vector<Name>(names)) {}
    /// An empty vector asks for no property at all.
    explicit PropertyList(const std::vector<Name>& names);
    static PropertyList fromCmpi(const char** names);

    bool includes(std::string_view name) const;
    const char** toCmpi() const;

private:
    std::vector<const char*> mNames; ///< Empty, or ended by a null pointer.
};

} // namespace quarn::broker
