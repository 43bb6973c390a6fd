#include "text.h"

namespace quarn::storage {
namespace {

bool isXmlCharacter(char32_t c)
{
    return (c >= 0x20 && c <= 0xD7FF) || c == '\t' || c == '\n' || c == '\r' ||
           (c >= 0xE000 && c <= 0xFFFD) || (c >= 0x10000 && c <= 0x10FFFF);
}

/// The length of the character that the text starts with; 0 when it is not a valid one.
size_t characterLength(std::string_view text)
{
    const auto lead = static_cast<unsigned char>(text[0]);
    if (lead < 0x80)
        return isXmlCharacter(lead) ? 1 : 0;

    const size_t length = lead >= 0xF8 ? 0 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 0;
    if (length == 0 || length > text.size())
        return 0;
    char32_t c = lead & (0x7Fu >> length);
    for (const char byte : text.substr(1, length - 1)) {
        if ((byte & 0xC0) != 0x80)
            return 0;
        c = c << 6 | (static_cast<unsigned char>(byte) & 0x3Fu);
    }
    constexpr char32_t smallest[] = {0, 0, 0x80, 0x800, 0x10000};
    return c >= smallest[length] && isXmlCharacter(c) ? length : 0;
}

/// The length of a reference such as "&#1;", which the parser would turn into an invalid character; else 0.
size_t badReferenceLength(std::string_view text)
{
    if (!text.starts_with("&#"))
        return 0;
    const bool isHexadecimal = text.starts_with("&#x");
    const char* end = text.data() + text.size();
    uint32_t c = 0;
    const char* stop = std::from_chars(text.data() + 2 + isHexadecimal, end, c, isHexadecimal ? 16 : 10).ptr;
    return stop != end && *stop == ';' && !isXmlCharacter(c) ? static_cast<size_t>(stop + 1 - text.data())
                                                             : 0;
}

/// Needs no closer look: ASCII that XML allows, other than a reference's start. Replies break their lines.
bool isPlain(char c)
{
    return (static_cast<signed char>(c) >= ' ' && c != '&') || c == '\n' || c == '\t' || c == '\r';
}

/// The position of the first character from `at` on that is not plain, or the end.
size_t skipPlain(std::string_view text, size_t at)
{
    // Nearly all of a reply is plain, and a loop of fixed length without a branch is vectorised.
    for (constexpr size_t block = 64; text.size() - at >= block; at += block) {
        unsigned char others = 0;
        for (size_t i = 0; i < block; ++i)
            others |= !isPlain(text[at + i]);
        if (others)
            break;
    }
    while (at < text.size() && isPlain(text[at]))
        ++at;
    return at;
}

} // namespace

void repairText(std::string& text)
{
    std::string repaired;
    size_t copied = 0;
    for (size_t at = 0; (at = skipPlain(text, at)) < text.size();) {
        const std::string_view rest = std::string_view(text).substr(at);
        const size_t length = characterLength(rest);
        const size_t spoilt = length == 0 ? 1 : badReferenceLength(rest);
        if (spoilt == 0) {
            at += length;
            continue;
        }
        repaired.append(text, copied, at - copied).append("\xEF\xBF\xBD");
        copied = at += spoilt;
    }
    if (copied != 0)
        text = std::move(repaired.append(text, copied));
}

std::string repairedCopy(std::string_view text)
{
    // A piece is checked and copied while it is in the nearest cache.
    constexpr size_t piece = 4096;
    std::string copy;
    copy.reserve(text.size());
    for (size_t at = 0; at < text.size(); at += piece) {
        const std::string_view part = text.substr(at, piece);
        if (skipPlain(part, 0) != part.size()) {
            // The repair reads the copy from its start again, which a rare reply can afford.
            copy.append(text.substr(at));
            repairText(copy);
            break;
        }
        copy.append(part);
    }
    return copy;
}

} // namespace quarn::storage
