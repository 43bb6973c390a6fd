#include "assignments.h"

#include "broker/status.h"
#include "broker/text.h"

#include <fmt/format.h>

namespace quarn::cli {

using namespace broker;

namespace {

std::string nameOf(const std::string& assignment)
{
    return assignment.substr(0, assignment.find('='));
}

Value valueOf(const std::string& assignment, const Member& member, const Schema& schema)
{
    const size_t equals = assignment.find('=');
    if (equals == std::string::npos)
        return Value::null(member.valueType());
    try {
        return parseValue(assignment.substr(equals + 1), member.valueType(), schema);
    } catch (const SyntaxError& error) {
        throw SyntaxError(member.name.str() + ": " + error.what());
    }
}

void assign(NamedValues& values, const Member& member, Value value)
{
    if (const Value* earlier = values.find(member.name)) {
        if (!isArray(member.type) || earlier->isNull() || value.isNull())
            throw SyntaxError(member.name.str() + " is given twice");
        std::vector<Value> elements = earlier->elements();
        std::ranges::copy(value.elements(), std::back_inserter(elements));
        value = Value::array(elementOf(value.type()), std::move(elements));
    }
    values.set(member.name, std::move(value));
}

const Class& classNamed(const Schema& schema, const std::string& className)
{
    if (const Class* type = schema.find(className))
        return *type;
    throw Failure(CMPI_RC_ERR_INVALID_CLASS, "there is no class " + className);
}

std::string inParameters(const Method& method)
{
    std::vector<std::string> texts;
    for (const Member& parameter : method.parameters)
        if (parameter.in)
            texts.push_back(typeName(parameter.valueType()) + ' ' + parameter.name.str());
    return fmt::to_string(fmt::join(texts, ", "));
}

/// Servers pass on an argument that a method does not declare, and a provider may want one. Its type is then
/// that of its namesake in another method of the same class.
const Member* inParameter(const Class& type, const Method& method, const std::string& name)
{
    const Member* found = method.parameter(name);
    for (const Class* owner = &type; owner && !found; owner = owner->superclass)
        for (const Method& other : owner->ownMethods)
            found = found ? found : other.parameter(name);
    return found && found->in ? found : nullptr;
}

} // namespace

NamedValues readProperties(const Assignments& assignments, const Schema& schema, const std::string& className)
{
    const Class& type = classNamed(schema, className);
    NamedValues values;
    for (const std::string& assignment : assignments) {
        const Member* property = type.property(nameOf(assignment));
        if (!property)
            throw Failure(CMPI_RC_ERR_NO_SUCH_PROPERTY,
                          fmt::format("{} has no property {}", type.name, nameOf(assignment)));
        assign(values, *property, valueOf(assignment, *property, schema));
    }
    return values;
}

NamedValues readArguments(const Assignments& assignments, const Schema& schema, const std::string& className,
                          const std::string& method)
{
    const Class& type = classNamed(schema, className);
    const Method* declared = type.method(method);
    NamedValues values;
    for (const std::string& assignment : assignments) {
        if (!declared)
            throw Failure(CMPI_RC_ERR_METHOD_NOT_FOUND,
                          fmt::format("{} has no method {}", type.name, method));
        const Member* parameter = inParameter(type, *declared, nameOf(assignment));
        if (!parameter)
            throw Failure(CMPI_RC_ERR_INVALID_PARAMETER,
                          fmt::format("{}({}) takes no {}", declared->name.str(), inParameters(*declared),
                                      nameOf(assignment)));
        assign(values, *parameter, valueOf(assignment, *parameter, schema));
    }
    return values;
}

} // namespace quarn::cli
