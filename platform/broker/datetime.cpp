/*
 * Converts between CIM's datetime text and a count of microseconds. Parsing checks the shape
 * first, then the ranges, and only then calculates; a failure at any stage gives nothing.
 * Formatting writes moments in UTC, so a text with another offset comes back as the same moment in
 * different digits.
 */
#include "broker/datetime.h"

#include <fmt/format.h>

#include <chrono>

namespace quarn::broker {
namespace {

constexpr uint64_t microsecondsPerSecond = 1'000'000;
constexpr int secondsPerDay = 86'400;

bool hasDateTimeShape(std::string_view text)
{
    // A 0 stands for any digit here. The other characters only mark places, which the last line of
    // the function checks.
    constexpr std::string_view shape = "00000000000000.000000+000";
    if (text.size() != shape.size())
        return false;
    for (size_t i = 0; i < shape.size(); ++i)
        if (shape[i] == '0' && (text[i] < '0' || text[i] > '9'))
            return false;
    return text[14] == '.' && (text[21] == '+' || text[21] == '-' || text.ends_with(":000"));
}

} // namespace

std::optional<DateTime> parseDateTime(std::string_view text)
{
    using namespace std::chrono;
    if (!hasDateTimeShape(text))
        return std::nullopt;
    // std::stoi cannot fail here, as the shape guarantees digits and eight of them fit an int. The
    // offset is read with its sign, so "-300" gives -300.
    const auto field = [&](size_t at, size_t length) {
        return std::stoi(std::string(text.substr(at, length)));
    };
    // Hours, minutes and seconds have the same limits in an interval. A leap second written as 60
    // is refused.
    if (field(8, 2) > 23 || field(10, 2) > 59 || field(12, 2) > 59)
        return std::nullopt;

    const bool interval = text[21] == ':';
    int64_t total = field(8, 2) * 3600 + field(10, 2) * 60 + field(12, 2);
    if (interval) {
        // Eight digits of days times 86,400 exceed 32 bits, hence the int64_t.
        total += int64_t{field(0, 8)} * secondsPerDay;
    } else {
        const year_month_day date = year(field(0, 4)) / field(4, 2) / field(6, 2);
        if (!date.ok())
            return std::nullopt;
        // The offset is in minutes and is subtracted to reach UTC: 19700101010000.000000+060 gives
        // 3600 - 60 * 60 = 0.
        total +=
            int64_t{sys_days(date).time_since_epoch().count()} * secondsPerDay - int64_t{field(21, 4)} * 60;
    }
    return DateTime{
        static_cast<uint64_t>(total) * microsecondsPerSecond + static_cast<uint64_t>(field(15, 6)), interval};
}

std::optional<std::string> formatDateTime(DateTime value)
{
    using namespace std::chrono;
    constexpr uint64_t longestInterval = 99'999'999;
    constexpr uint64_t lastDay = sys_days(year(9999) / 12 / 31).time_since_epoch().count();

    const uint64_t total = value.microseconds / microsecondsPerSecond;
    const uint64_t dayCount = total / secondsPerDay;
    // Eight digits hold at most 99,999,999 days, and four digits of a year end with 9999.
    if (dayCount > (value.interval ? longestInterval : lastDay))
        return std::nullopt;
    // 90,061,000,001 microseconds are 90,061 seconds, or one day and 01:01:01, so the time is
    // 010101.000001. An interval puts 00000001 before it, a moment 19700102.
    const std::string time = fmt::format("{:02}{:02}{:02}.{:06}", total / 3600 % 24, total / 60 % 60,
                                         total % 60, value.microseconds % microsecondsPerSecond);
    if (value.interval)
        return fmt::format("{:08}{}:000", dayCount, time);
    const year_month_day date{sys_days(days(dayCount))};
    return fmt::format("{:04}{:02}{:02}{}+000", int{date.year()}, unsigned{date.month()},
                       unsigned{date.day()}, time);
}

} // namespace quarn::broker
