#include "broker/types.h"

#include "broker/name.h"

#include <fmt/format.h>

namespace quarn::broker {
namespace {

constexpr std::pair<CMPIType, const char*> dataTypes[] = {
    {CMPI_string, "string"}, {CMPI_boolean, "boolean"}, {CMPI_dateTime, "datetime"}, {CMPI_char16, "char16"},
    {CMPI_uint8, "uint8"},   {CMPI_uint16, "uint16"},   {CMPI_uint32, "uint32"},     {CMPI_uint64, "uint64"},
    {CMPI_sint8, "sint8"},   {CMPI_sint16, "sint16"},   {CMPI_sint32, "sint32"},     {CMPI_sint64, "sint64"},
    {CMPI_real32, "real32"}, {CMPI_real64, "real64"},
};

} // namespace

std::string typeName(CMPIType type)
{
    if (isArray(type))
        return typeName(elementOf(type)) + "[]";
    for (const auto& [code, name] : dataTypes)
        if (code == type)
            return name;
    if (type == CMPI_ref)
        return "reference";
    if (type == CMPI_instance)
        return "instance";
    return fmt::format("type {:#x}", type);
}

CMPIType typeNamed(std::string_view name)
{
    for (const auto& [code, spelling] : dataTypes)
        if (sameName(name, spelling))
            return code;
    return CMPI_null;
}

} // namespace quarn::broker
