/*
 * Compares values, paths and out-arguments with the schema and throws a Violation at the first
 * mismatch. checkValue tests a value's type and then the class of what it refers to, checkComplete
 * applies that to the keys of a path, and checkOutArgument uses both on what a method gives back.
 * asSent refuses nothing: it notes array elements without a value and builds the instance that
 * goes on. Classes are looked up through knownClass in the server's schema.
 */
#include "broker/conformance.h"

#include "broker/server.h"
#include "broker/violation.h"

#include <fmt/format.h>

#include <algorithm>
#include <span>

namespace quarn::broker {
namespace {

/// The elements of an array, or a scalar by itself.
std::span<const Value> scalarsOf(const Value& value)
{
    // A null array fails this test and comes back as one null scalar, which the loops below skip
    // by its isNull().
    if (isArray(value.type()) && !value.isNull())
        return value.elements();
    // The span points at the caller's value without copying it, so it must not outlive that value.
    return {&value, 1};
}

} // namespace

// An unknown name throws and never yields null, so callers can use the result at once, as
// checkValue does with isA.
const Class& knownClass(const std::string& className)
{
    if (const Class* type = server().schema.find(className))
        return *type;
    throw Violation(CMPI_RC_ERR_INVALID_CLASS, fmt::format("the class {} is not in the schema", className));
}

bool takesType(const Member& member, CMPIType type)
{
    return type == member.type || type == member.valueType();
}

void checkValue(std::string_view owner, const Member& member, const Value& value)
{
    // The type is tested before anything looks for null, so a null of the wrong type is refused as
    // well.
    if (!takesType(member, value.type()))
        throw Violation(CMPI_RC_ERR_INVALID_DATA_TYPE,
                        fmt::format("{}.{} is {}, not {}", owner, member.name.str(),
                                    typeName(member.valueType()), typeName(value.type())));
    if (member.className.empty())
        return;
    for (const Value& scalar : scalarsOf(value)) {
        // A null has no path to read, and a string holds text, so the class is checked only for
        // references and instances.
        if (scalar.isNull() || scalar.type() == CMPI_string)
            continue;
        const Path& path = scalar.type() == CMPI_ref ? scalar.path() : scalar.instance().path;
        // A subclass of the declared class passes. A class that the schema lacks ends in
        // knownClass with CMPI_RC_ERR_INVALID_CLASS, not with a type mismatch.
        if (!knownClass(path.className).isA(member.className))
            throw Violation(CMPI_RC_ERR_TYPE_MISMATCH,
                            fmt::format("{}.{} takes a {}, not a {}", owner, member.name.str(),
                                        member.className, path.className));
    }
}

void checkComplete(const Path& path)
{
    const auto refuse = [&](std::string_view problem, std::string_view key) {
        throw Violation(CMPI_RC_ERR_INVALID_PARAMETER,
                        fmt::format("a path of {} {} {}", path.className, problem, key));
    };
    const Class& type = knownClass(path.className);
    if (path.nameSpace.empty())
        refuse("has no", "namespace");
    // This loop finds keys that are missing, the next one keys that are too many. With keys A and
    // B declared, a path with only A fails here and one with A, B and C fails below. A null key
    // counts as missing.
    for (const Member* key : type.keys)
        if (const Value* value = path.keys.find(key->name); !value || value->isNull())
            refuse("lacks the key", key->name);
    for (const auto& [name, value] : path.keys) {
        const Member* member = type.property(name);
        if (!member || !member->key)
            refuse("has the undeclared key", name);
        // A key may be held in a wider integer type than its declaration, so a uint16 key held as
        // the sint64 5 is checked as a uint16. Only the check sees the narrowed value; the path
        // keeps its own. Where asInteger gives nothing, the value is checked as it is.
        const std::optional<Value> narrowed = value.asInteger(member->type);
        checkValue(type.name, *member, narrowed ? *narrowed : value);
        // A key that is itself a reference must name one object too, so the check descends into
        // its path.
        if (value.type() == CMPI_ref)
            checkComplete(value.path());
    }
}

namespace {

bool lacksAnElement(const Value& value)
{
    return isArray(value.type()) && !value.isNull() &&
           std::ranges::any_of(value.elements(), [](const Value& element) { return element.isNull(); });
}

/// What OpenPegasus sends for an element without a value.
Value zeroOf(CMPIType type)
{
    // Zero fits every integer type, so the conversion has a result to dereference.
    if (isInteger(type))
        return *Value(uint64_t{0}).asInteger(type);
    switch (type) {
    case CMPI_boolean:
        return false;
    case CMPI_real32:
        return 0.0F;
    case CMPI_real64:
        return 0.0;
    case CMPI_string:
        return "";
    // Types without a natural zero, such as datetimes and references, stay null.
    default:
        return Value::null(type);
    }
}

} // namespace

std::shared_ptr<const Instance> asSent(std::shared_ptr<const Instance> instance)
{
    // With nothing to change, the caller gets its own pointer back and no copy is made.
    if (std::ranges::none_of(instance->properties,
                             [](const NamedValue& property) { return lacksAnElement(property.value); }))
        return instance;
    // The original is shared and const, so changes go into a copy. The loop below walks the
    // original and is not disturbed by the sets.
    Instance sent = *instance;
    for (const NamedValue& property : instance->properties) {
        if (!lacksAnElement(property.value))
            continue;
        noteViolation(fmt::format("{}.{}: an array element without a value, which OpenPegasus sends as 0 and "
                                  "sfcb leaves out",
                                  instance->path.className, property.name.str()));
        const CMPIType type = elementOf(property.value.type());
        std::vector<Value> elements;
        // The elements 1, null, 3 become 1, 3 where the dialect drops missing elements, and 1, 0,
        // 3 otherwise.
        for (const Value& element : property.value.elements())
            if (!element.isNull())
                elements.push_back(element);
            else if (!dialect().dropsMissingElements)
                elements.push_back(zeroOf(type));
        sent.properties.set(property.name, Value::array(type, std::move(elements)));
    }
    return std::make_shared<const Instance>(std::move(sent));
}

void checkOutArgument(const Method* method, std::string_view name, const Value& value)
{
    const Member* parameter = method ? method->parameter(name) : nullptr;
    // Servers send out-arguments on unchecked, and the file system methods rely on that: where the standard
    // declares one reference, in or out, they give an array.
    const bool widened = parameter && parameter->type == CMPI_ref && value.type() == CMPI_refA;
    // This also refuses an argument of an undeclared method. Past this point parameter is set, and
    // therefore method too, which the uses of method->name below rely on.
    if (!parameter || !(parameter->out || widened))
        throw Violation(CMPI_RC_ERR_INVALID_PARAMETER,
                        fmt::format("{} is not an out-parameter of the method", name));
    // A widened array would fail the type check as a whole, so its elements are checked one by one
    // in the loop instead.
    if (!widened)
        checkValue(method->name, *parameter, value);
    for (const Value& scalar : scalarsOf(value)) {
        if (widened)
            checkValue(method->name, *parameter, scalar);
        // References go on to the client and must therefore be complete, whether they stand alone
        // or in an array.
        if (scalar.type() == CMPI_ref && !scalar.isNull())
            checkComplete(scalar.path());
    }
}

} // namespace quarn::broker
