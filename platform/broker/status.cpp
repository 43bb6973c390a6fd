/*
 * Turns statuses into text for people to read, the name first and the message after it.
 */
#include "broker/status.h"

#include <iterator>

namespace quarn::broker {

std::string statusName(CMPIrc code)
{
    // The position is the numeric code, so the order must not change: 6 gives "CIM_ERR_NOT_FOUND".
    static constexpr const char* names[] = {
        "OK",
        "CIM_ERR_FAILED",
        "CIM_ERR_ACCESS_DENIED",
        "CIM_ERR_INVALID_NAMESPACE",
        "CIM_ERR_INVALID_PARAMETER",
        "CIM_ERR_INVALID_CLASS",
        "CIM_ERR_NOT_FOUND",
        "CIM_ERR_NOT_SUPPORTED",
        "CIM_ERR_CLASS_HAS_CHILDREN",
        "CIM_ERR_CLASS_HAS_INSTANCES",
        "CIM_ERR_INVALID_SUPERCLASS",
        "CIM_ERR_ALREADY_EXISTS",
        "CIM_ERR_NO_SUCH_PROPERTY",
        "CIM_ERR_TYPE_MISMATCH",
        "CIM_ERR_QUERY_LANGUAGE_NOT_SUPPORTED",
        "CIM_ERR_INVALID_QUERY",
        "CIM_ERR_METHOD_NOT_AVAILABLE",
        "CIM_ERR_METHOD_NOT_FOUND",
    };
    // The table covers 0 to 17; a larger code, or a negative one, which wraps to a huge index, is
    // written as a number, such as "CMPI status 18".
    const auto index = static_cast<size_t>(code);
    return index < std::size(names) ? names[index] : "CMPI status " + std::to_string(code);
}

std::string toText(const Status& status)
{
    return statusName(status.code) + (status.message.empty() ? "" : ": ") + status.message;
}

} // namespace quarn::broker
