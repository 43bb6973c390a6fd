/*
 * Copies texts to and from C strings, and compares them without regard to ASCII case. Both the
 * comparison and lowerCase go through lower, so they agree on which letters are the same.
 */
#include "support/text.h"

#include "support/error.h"

#include <algorithm>

namespace quarn {
namespace {

char lower(char c)
{
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

} // namespace

std::string Text::string(const char* failure) const
{
    if (!mText && failure)
        throw Error(failure);
    return allocated(mText);
}

char* newText(const std::string& text)
{
    return allocated(vrkstrdup(text.c_str()));
}

bool equalsIgnoringCase(const char* a, const char* b)
{
    // The conversions to string_view select the other overload; without them this one would call
    // itself forever. Null and "" are not equal.
    return a && b ? equalsIgnoringCase(std::string_view(a), std::string_view(b)) : a == b;
}

bool equalsIgnoringCase(std::string_view a, std::string_view b)
{
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [](char x, char y) { return lower(x) == lower(y); });
}

std::string lowerCase(std::string_view text)
{
    std::string result(text);
    std::transform(result.begin(), result.end(), result.begin(), lower);
    return result;
}

bool contains(const char* text, std::string_view part)
{
    return text && std::string_view(text).find(part) != std::string_view::npos;
}

std::string hexadecimal(std::string_view bytes)
{
    constexpr char digits[] = "0123456789abcdef";
    std::string result;
    for (const char byte : bytes) {
        // Where char is signed, the shift keeps the sign, and the mask drops it: byte 0xE9 gives
        // "e9".
        result += digits[(byte >> 4) & 0xF];
        result += digits[byte & 0xF];
    }
    return result;
}

} // namespace quarn
