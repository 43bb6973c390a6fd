// Facts about CMPI's type codes.
#pragma once

#include "cmpi/data.h"

#include <string>
#include <string_view>

namespace quarn::broker {

constexpr bool isArray(CMPIType type)
{
    return (type & CMPI_ARRAY) != 0;
}

constexpr CMPIType arrayOf(CMPIType type)
{
    return type | CMPI_ARRAY;
}

constexpr CMPIType elementOf(CMPIType type)
{
    return type & static_cast<CMPIType>(~CMPI_ARRAY);
}

constexpr bool isInteger(CMPIType type)
{
    return type >= CMPI_uint8 && type <= CMPI_sint64;
}

constexpr bool isSigned(CMPIType type)
{
    return type >= CMPI_sint8 && type <= CMPI_sint64;
}

/// The width of an integer type.
constexpr int bitsOf(CMPIType type)
{
    return 8 << (type >> 4 & 3);
}

/// The MOF spelling, such as "uint16[]".
std::string typeName(CMPIType type);

/// The code of a MOF data type, or CMPI_null.
CMPIType typeNamed(std::string_view name);

} // namespace quarn::broker
