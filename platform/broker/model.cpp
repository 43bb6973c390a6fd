/*
 * Builds, looks up and compares CIM values and what is made of them. A Value carries a type beside
 * its content, so some functions build or convert by changing the type alone. NamedValues keeps a
 * vector for the order and a bitset over name numbers that can rule a name out; paths and
 * instances take their lookup and equality from it. PropertyList lends C callers an array of
 * pointers into the lasting spellings of Name.
 */
#include "broker/model.h"

#include <stdexcept>

namespace quarn::broker {

// The objects themselves are not const, so that the last holder may move them out (see collect).
Value::Value(Path path) : Value(std::shared_ptr<const Path>(std::make_shared<Path>(std::move(path)))) {}

Value::Value(Instance instance)
    : Value(std::shared_ptr<const Instance>(std::make_shared<Instance>(std::move(instance))))
{
}

Value Value::char16(uint16_t code)
{
    Value value(code);
    value.mType = CMPI_char16;
    return value;
}

Value Value::dateTime(std::string text)
{
    Value value(std::move(text));
    value.mType = CMPI_dateTime;
    return value;
}

Value Value::array(CMPIType elementType, std::vector<Value> elements)
{
    Value value = null(arrayOf(elementType));
    value.mContent = std::move(elements);
    return value;
}

std::optional<Value> Value::asInteger(CMPIType type) const
{
    if (isNull() || !isInteger(mType) || !isInteger(type) || (isNegative() && !isSigned(type)))
        return std::nullopt;
    // The complement maps a negative number to the bits it needs beside the sign: -128 becomes
    // 127, with 57 leading zeros, and a sint8 demands 64 - 8 + 1 = 57, so it fits. 128 has 56 and
    // does not.
    const uint64_t magnitude = isNegative() ? ~number() : number();
    if (std::countl_zero(magnitude) < 64 - bitsOf(type) + (isSigned(type) ? 1 : 0))
        return std::nullopt;
    Value value = *this;
    value.mType = type;
    return value;
}

bool Value::operator==(const Value& other) const
{
    if (isNull() || other.isNull())
        return isNull() == other.isNull();
    // A sint64 of -1 and the largest uint64 hold the same 64 bits, so the signs must agree too.
    if (isInteger(mType) && isInteger(other.mType))
        return number() == other.number() && isNegative() == other.isNegative();
    if (isArray(mType) && isArray(other.mType))
        return elements() == other.elements();
    if (mType != other.mType)
        return false;
    if (mType == CMPI_ref)
        return path() == other.path();
    if (mType == CMPI_instance)
        return instance() == other.instance();
    return mContent == other.mContent;
}

NamedValues::NamedValues(std::initializer_list<NamedValue> values) : mValues(values)
{
    for (const NamedValue& entry : values)
        mMayHave.set(entry.name.number() % mMayHave.size());
}

const Value* NamedValues::findName(Name name) const
{
    // A clear bit proves that the name was never set. A set bit proves nothing, as the numbers 3
    // and 515 share one, so the search follows.
    if (!mMayHave[name.number() % mMayHave.size()])
        return nullptr;
    const auto found = std::ranges::find(mValues, name, &NamedValue::name);
    return found == mValues.end() ? nullptr : &found->value;
}

const Value* NamedValues::find(std::string_view name) const
{
    // Compares text rather than making a Name, which would take a lock and store the spelling for
    // good.
    for (const NamedValue& entry : mValues)
        if (sameName(entry.name, name))
            return &entry.value;
    return nullptr;
}

const Value& NamedValues::operator[](std::string_view name) const
{
    if (const Value* value = find(name))
        return *value;
    throw std::out_of_range(std::string(name) + " is not set");
}

void NamedValues::set(Name name, Value value)
{
    // Replacing only the value keeps the entry's place and its first spelling.
    if (const Value* present = findName(name))
        const_cast<Value&>(*present) = std::move(value);
    else
        mValues.push_back({name, std::move(value)});
    mMayHave.set(name.number() % mMayHave.size());
}

void NamedValues::erase(std::string_view name)
{
    // The bits stay, since other names may share them; a stale one costs only a search.
    std::erase_if(mValues, [&](const NamedValue& entry) { return sameName(entry.name, name); });
}

bool NamedValues::operator==(const NamedValues& other) const
{
    // With equal sizes and distinct names, checking one way is enough.
    return size() == other.size() && std::ranges::all_of(mValues, [&](const NamedValue& entry) {
               const Value* counterpart = other.find(entry.name);
               return counterpart && *counterpart == entry.value;
           });
}

Path Path::with(Name key, Value value) const
{
    Path copy = *this;
    copy.keys.set(key, std::move(value));
    return copy;
}

Path Path::without(std::string_view key) const
{
    Path copy = *this;
    copy.keys.erase(key);
    return copy;
}

bool Path::operator==(const Path& other) const
{
    return sameName(nameSpace, other.nameSpace) && sameName(className, other.className) && keys == other.keys;
}

PropertyList::PropertyList(const std::vector<Name>& names)
{
    for (const Name& name : names)
        mNames.push_back(name.str().c_str());
    // The terminator keeps a list of no names apart from a default one: it makes mNames non-empty,
    // so includes matches nothing and toCmpi gives a real array.
    mNames.push_back(nullptr);
}

PropertyList PropertyList::fromCmpi(const char** names)
{
    if (!names)
        return {};
    std::vector<Name> copies;
    for (; *names; ++names)
        copies.emplace_back(*names);
    return PropertyList(copies);
}

bool PropertyList::includes(std::string_view name) const
{
    return mNames.empty() ||
           std::ranges::any_of(mNames, [&](const char* listed) { return listed && sameName(listed, name); });
}

const char** PropertyList::toCmpi() const
{
    return mNames.empty() ? nullptr : const_cast<const char**>(mNames.data());
}

} // namespace quarn::broker
