#include "fields.h"

#include "support/error.h"
#include "support/text.h"

#include <fmt/format.h>

#include <charconv>
#include <optional>

namespace quarn::kit {
namespace {

// Quotation marks and backslashes do not survive every server's handling of references.
bool needsEscape(unsigned char c)
{
    return c < 0x20 || c == 0x7F || c == '%' || c == ':' || c == '"' || c == '\\';
}

/// The character that the two digits at the start of the text stand for. Never the end mark.
std::optional<char> escapedCharacter(const char* digits)
{
    unsigned char value = 0;
    if (!digits[0] || !digits[1] || std::from_chars(digits, digits + 2, value, 16).ptr != digits + 2 ||
        value == 0)
        return std::nullopt;
    return static_cast<char>(value);
}

/// No fields when an escape is malformed.
std::vector<const char*> split(char* text)
{
    std::vector<const char*> fields{text};
    char* out = text;
    for (const char* in = text; *in; ++in) {
        if (*in == ':') {
            *out++ = '\0';
            fields.push_back(out);
        } else if (*in != '%') {
            *out++ = *in;
        } else if (const std::optional<char> c = escapedCharacter(in + 1)) {
            *out++ = *c;
            in += 2;
        } else {
            return {};
        }
    }
    *out = '\0';
    return fields;
}

std::vector<const char*> splitChecked(char* text, size_t count, bool isOwn, const char* what)
{
    const std::string original = text ? text : "";
    std::vector<const char*> fields = text ? split(text) : std::vector<const char*>();
    if (fields.size() != count + isOwn || (isOwn && !equalsIgnoringCase(fields[0], organization)))
        throw Error(fmt::format("\"{}\" is not a valid {}", original, what));
    fields.erase(fields.begin(), fields.begin() + isOwn);
    return fields;
}

} // namespace

std::string joinFields(std::initializer_list<std::string_view> fields)
{
    size_t length = fields.size();
    for (const std::string_view& field : fields)
        length += field.size();
    std::string text;
    text.reserve(length);
    for (const std::string_view& field : fields) {
        if (&field != fields.begin())
            text += ':';
        // Runs of characters that need no escape are copied whole.
        size_t plain = 0;
        for (size_t at = 0; at < field.size(); ++at) {
            if (!needsEscape(static_cast<unsigned char>(field[at])))
                continue;
            text.append(field, plain, at - plain).append(1, '%').append(hexadecimal(field.substr(at, 1)));
            plain = at + 1;
        }
        text.append(field, plain);
    }
    return text;
}

std::vector<const char*> splitFields(char* text, size_t count, const char* what)
{
    return splitChecked(text, count, /*isOwn=*/false, what);
}

std::vector<const char*> splitOwnFields(char* text, size_t count, const char* what)
{
    return splitChecked(text, count, /*isOwn=*/true, what);
}

std::string onlyField(const char* text, const char* what)
{
    std::string copy = text ? text : "";
    return splitFields(copy.data(), 1, what)[0];
}

} // namespace quarn::kit
