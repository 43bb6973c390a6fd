#pragma once

#include <charconv>
#include <optional>
#include <string>
#include <string_view>

namespace quarn::storage {

/// Nothing unless the whole text is a decimal number that fits.
template <class Number>
std::optional<Number> parseNumber(std::string_view text)
{
    Number value{};
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    return error == std::errc() && stop == end ? std::optional(value) : std::nullopt;
}

/// Replaces whatever XML in UTF-8 cannot carry with U+FFFD. CIM servers pass our texts on unchecked,
/// and one such byte makes a client reject the whole response.
void repairText(std::string& text);

/// A repaired copy of the text, read once where it needs no repair, as nearly every reply does.
std::string repairedCopy(std::string_view text);

} // namespace quarn::storage
