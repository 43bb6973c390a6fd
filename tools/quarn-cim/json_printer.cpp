/*
 * Writes each result as a JSON object on a line of its own. The print overloads build the object
 * with describe and toJson, which call each other to follow arrays and embedded instances to any
 * depth, and pass it to printLine, which does the writing. The ordered JSON type keeps the members
 * in the order in which they were added.
 */
#include "printer.h"

#include "broker/text.h"

#include <fmt/core.h>
#include <nlohmann/json.hpp>

namespace quarn::cli {

using namespace broker;

namespace {

using Json = nlohmann::ordered_json;

Json toJson(const Value& value);

Json toJson(const NamedValues& values)
{
    // Set to an object explicitly, so that an empty list gives {} and not null.
    Json object = Json::object();
    for (const auto& [name, value] : values)
        object[name.str()] = toJson(value);
    return object;
}

Json describe(const Path& path)
{
    return {{"path", toText(path)}, {"class", path.className}};
}

Json describe(const Instance& instance)
{
    Json object = describe(instance.path);
    object["properties"] = toJson(instance.properties);
    return object;
}

Json toJson(const Value& value)
{
    // Tested before the type, so a null of any type, an array included, prints as null.
    if (value.isNull())
        return nullptr;
    if (isArray(value.type())) {
        Json array = Json::array();
        for (const Value& element : value.elements())
            array.push_back(toJson(element));
        return array;
    }
    switch (value.type()) {
    case CMPI_boolean:
        return value.boolean();
    case CMPI_real32:
    case CMPI_real64:
        // By way of the text, so that a real32 of 0.1 does not gain digits.
        return std::strtod(toText(value).c_str(), nullptr);
    case CMPI_string:
    // JSON has no type for dates or references, so they go out as strings, like text.
    case CMPI_dateTime:
    case CMPI_ref:
        return toText(value);
    case CMPI_instance:
        return describe(value.instance());
    default:
        // Whatever is not listed above is taken for an integer. Both branches are wrapped in Json
        // to give the conditional a single type.
        return isSigned(value.type()) ? Json(value.signedNumber()) : Json(value.number());
    }
}

/// A storage system may send any bytes, so those that are not UTF-8 are replaced.
void printLine(const Json& object)
{
    // With an indent of -1 dump adds no line breaks, and those inside strings are escaped, so one
    // object stays on one line.
    fmt::print("{}\n", object.dump(-1, ' ', false, Json::error_handler_t::replace));
}

class JsonPrinter : public Printer {
    void print(const std::vector<Registration>& providers) const override
    {
        for (const Registration& provider : providers) {
            std::vector<std::string> kinds;
            std::ranges::transform(provider.kinds, std::back_inserter(kinds), kindName);
            printLine({{"class", provider.className}, {"kinds", kinds}, {"namespaces", provider.namespaces}});
        }
    }

    void print(const Path& path) const override { printLine(describe(path)); }
    void print(const Instance& instance) const override { printLine(describe(instance)); }
    void print(const Indication& indication) const override { print(indication.instance); }

    void print(const MethodResult& result) const override
    {
        printLine({{"return", toJson(result.returned)}, {"out", toJson(result.out)}});
    }
};

} // namespace

// The printer is created at the first call and lives until the program ends.
const Printer& jsonPrinter()
{
    static const JsonPrinter printer;
    return printer;
}

} // namespace quarn::cli
