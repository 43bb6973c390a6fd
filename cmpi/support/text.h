// Texts that cross the C boundary.
#pragma once

#include "wbemquarni/base.h"

#include <string>
#include <string_view>
#include <utility>

namespace quarn {

/// Owns a text that a companion library handed out.
class Text {
public:
    Text() = default;
    explicit Text(char* text) : mText(text) {}
    Text(Text&& other) noexcept : mText(other.release()) {}
    Text& operator=(Text other) noexcept
    {
        std::swap(mText, other.mText);
        return *this;
    }
    ~Text() { vrkfree(mText); }

    explicit operator bool() const { return mText != nullptr; }
    const char* get() const { return mText; }
    /// For a call that hands the text out through an argument.
    char** out() { return &(*this = Text()).mText; }
    char* release() { return std::exchange(mText, nullptr); }
    /// A copy. No text is a failure: `failure`, or else lack of memory.
    std::string string(const char* failure = nullptr) const;

private:
    char* mText = nullptr;
};

/// A text that the caller releases with vrkfree.
char* newText(const std::string& text);

// Only ASCII letters have a case here, whatever locale the CIM server runs in. Null equals only null.
bool equalsIgnoringCase(const char* a, const char* b);
bool equalsIgnoringCase(std::string_view a, std::string_view b);
std::string lowerCase(std::string_view text);

/// False for a null text.
bool contains(const char* text, std::string_view part);

/// Two lower-case digits for each byte.
std::string hexadecimal(std::string_view bytes);

} // namespace quarn
