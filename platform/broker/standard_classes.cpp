// Reads standard-classes.tsv, whose first lines explain its notation.
#include "broker/schema.h"
#include "broker/tsv.h"

#include <set>

namespace quarn::broker {
namespace {

// Shortens the caller's view when the prefix is there and leaves it alone otherwise, so that
// successive calls peel a notation layer by layer.
bool takePrefix(std::string_view& text, std::string_view prefix)
{
    const bool present = text.starts_with(prefix);
    text.remove_prefix(present ? prefix.size() : 0);
    return present;
}

bool takeSuffix(std::string_view& text, std::string_view suffix)
{
    const bool present = text.ends_with(suffix);
    text.remove_suffix(present ? suffix.size() : 0);
    return present;
}

std::vector<std::string_view> itemsOf(std::string_view column, std::string_view separator)
{
    return split(column == "-" ? "" : column, separator);
}

/// Such as "*Name:string" or "inout Units:CIM_LogicalDevice&[]".
Member readMember(std::string_view text, const Row& row)
{
    // The marks come off from the outside in, so the order of these calls is the order of the
    // notation. "inout Units:CIM_LogicalDevice&[]" loses "inout ", then "[]", then "&", which
    // leaves "Units:CIM_LogicalDevice". Testing for "&" before "[]" would miss it, as the text
    // still ends in a bracket.
    const bool outOnly = takePrefix(text, "out ");
    const bool inOut = takePrefix(text, "inout ");
    const bool key = takePrefix(text, "*");
    const bool embedded = takeSuffix(text, "@");
    const bool array = takeSuffix(text, "[]");
    const bool reference = takeSuffix(text, "&");

    const auto parts = split(text, ":");
    // A reference skips typeNamed, since what follows its colon is a class name, which is kept in
    // className. Text without exactly one colon gets CMPI_null and is refused with the types that
    // come out as null.
    const CMPIType type = parts.size() != 2 ? CMPI_null : reference ? CMPI_ref : typeNamed(parts[1]);
    if (type == CMPI_null)
        throw SchemaError(row.where, "cannot read the member " + std::string(text));
    // A member without a direction mark is an input only; "out " clears in, and "inout " sets
    // both.
    return {.name = parts[0],
            .type = array ? arrayOf(type) : type,
            .className = std::string(reference ? parts[1] : ""),
            .key = key,
            .embedded = embedded,
            .in = !outOnly,
            .out = outOnly || inOut};
}

/// Such as "Reset(Force:boolean, out Job:CIM_ConcreteJob&):uint32".
Method readMethod(std::string_view text, const Row& row)
{
    const size_t open = text.find('(');
    const size_t close = text.rfind("):");
    // A missing "(" is caught as well: find then gives npos, which is greater than any position of
    // "):".
    if (close == text.npos || open > close)
        throw SchemaError(row.where, "cannot read the method " + std::string(text));
    // For "Reset(Force:boolean):uint32", open is 5 and close is 19, so the name is the first 5
    // characters, the parameters are the 13 between, and the return type starts at 21.
    Method method{.name = text.substr(0, open), .returnType = typeNamed(text.substr(close + 2))};
    for (const std::string_view parameter : split(text.substr(open + 1, close - open - 1), ", "))
        method.parameters.push_back(readMember(parameter, row));
    return method;
}

Declaration readClass(const Row& row)
{
    const std::string& superclass = row.columns[1];
    const std::string& flags = row.columns[2];
    Declaration declaration{.name = row.columns[0],
                            .superclassName = superclass == "-" ? "" : superclass,
                            .association = flags.find("association") != flags.npos,
                            .indication = flags.find("indication") != flags.npos,
                            .standard = true,
                            .where = row.where};
    // Properties are separated by a space and methods by "; ", because a method's text has spaces
    // of its own.
    for (const std::string_view property : itemsOf(row.columns[3], " "))
        declaration.ownProperties.push_back(readMember(property, row));
    for (const std::string_view method : itemsOf(row.columns[4], "; "))
        declaration.ownMethods.push_back(readMethod(method, row));
    return declaration;
}

} // namespace

std::vector<Declaration> readStandardClasses(const std::string& file)
{
    std::vector<Declaration> declarations;
    std::set<std::string> seen; // A merge may leave a line in twice.
    // The first row of a class name wins, and a later one is dropped without its members being
    // read.
    for (const Row& row : readRows(file, 5))
        if (seen.insert(row.columns[0]).second)
            declarations.push_back(readClass(row));
    return declarations;
}

} // namespace quarn::broker
