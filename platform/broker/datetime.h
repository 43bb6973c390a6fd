// CIM's datetime text: yyyymmddhhmmss.mmmmmm+utc for a moment, ddddddddhhmmss.mmmmmm:000 for an interval.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace quarn::broker {

struct DateTime {
    uint64_t microseconds; ///< Since 1970, or the length of the interval.
    bool interval;
};

std::optional<DateTime> parseDateTime(std::string_view text);

/// Nothing if the value is too large for the text's digits.
std::optional<std::string> formatDateTime(DateTime value);

} // namespace quarn::broker
