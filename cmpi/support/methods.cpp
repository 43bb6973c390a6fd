/*
 * Matches the called method's name, ignoring case, against a table, runs the entry and packs its
 * code into a CMPIData. The code's type is settled by typedFor before dispatch runs, because a
 * call that throws still needs a typed answer.
 */
#include "support/methods.h"

namespace quarn {

uint32_t dispatch(const Methods& methods, MethodCall& call)
{
    for (const Method& method : methods.table)
        if (equalsIgnoringCase(method.name, call.name()))
            return method.run ? method.run(call) : MethodNotSupported;
    throw Error(CMPI_RC_ERR_METHOD_NOT_FOUND, methods.unknownMethod ? methods.unknownMethod : call.name());
}

Methods typedFor(Methods methods, const MethodCall& call)
{
    for (const Method& method : methods.table)
        if (method.codeType != CMPI_null && equalsIgnoringCase(method.name, call.name()))
            methods.codeType = method.codeType;
    return methods;
}

CMPIData methodCodeAsData(const Methods& methods, std::optional<uint32_t> code)
{
    if (!code && methods.withoutCode == CMPI_badValue)
        return {methods.badValueType, CMPI_badValue, {}};
    if (!code)
        return {methods.codeType, methods.withoutCode, {}};
    // The cast keeps the low 16 bits, so 65537 would be returned as 1.
    if (methods.codeType == CMPI_uint16)
        return {CMPI_uint16, CMPI_goodValue, {.uint16 = static_cast<uint16_t>(*code)}};
    if (methods.codeType == CMPI_uint64)
        return {CMPI_uint64, CMPI_goodValue, {.uint64 = *code}};
    return {CMPI_uint32, CMPI_goodValue, {.uint32 = *code}};
}

} // namespace quarn
