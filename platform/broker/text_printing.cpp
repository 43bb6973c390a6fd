#include "broker/text.h"

#include <fmt/format.h>

#include <strings.h>

#include <ostream>

namespace quarn::broker {
namespace {

/// The length of the printable UTF-8 character that starts the text, or 0.
size_t printableLength(std::string_view text)
{
    const auto lead = static_cast<unsigned char>(text.front());
    if (lead < 0x80)
        return lead >= 0x20 && lead != 0x7F ? 1 : 0;
    const auto length = static_cast<size_t>(std::countl_one(lead));
    if (length < 2 || length > 4 || length > text.size())
        return 0;
    uint32_t code = lead & (0x7FU >> length);
    for (const char next : text.substr(1, length - 1)) {
        if ((next & 0xC0) != 0x80)
            return 0;
        code = code << 6 | (next & 0x3F);
    }
    constexpr uint32_t smallest[] = {0xA0, 0x800, 0x10000};
    const bool surrogate = code >= 0xD800 && code <= 0xDFFF;
    return code >= smallest[length - 2] && code <= 0x10FFFF && !surrogate ? length : 0;
}

std::string quote(std::string_view text)
{
    std::string result = "\"";
    while (!text.empty()) {
        const size_t length = printableLength(text);
        if (text.front() == '"' || text.front() == '\\')
            result += '\\';
        if (length == 0)
            result += fmt::format("\\x{:02x}", static_cast<unsigned char>(text.front()));
        result += text.substr(0, length);
        text.remove_prefix(std::max<size_t>(length, 1));
    }
    return result + '"';
}

/// The value as part of a longer text.
std::string literal(const Value& value)
{
    const CMPIType type = value.type();
    const bool quoted = !value.isNull() && (type == CMPI_string || type == CMPI_dateTime || type == CMPI_ref);
    return quoted ? quote(toText(value)) : toText(value);
}

std::string assignment(const NamedValue& entry)
{
    return entry.name.str() + '=' + literal(entry.value);
}

template <class Range, class Print>
std::string join(const Range& items, const char* separator, Print print)
{
    std::string text;
    const char* lead = "";
    for (const auto& item : items) {
        text += lead + print(item);
        lead = separator;
    }
    return text;
}

} // namespace

std::string toText(const Path& path)
{
    std::vector<NamedValue> keys(path.keys.begin(), path.keys.end());
    std::ranges::sort(keys, [](const NamedValue& a, const NamedValue& b) {
        return strcasecmp(a.name.str().c_str(), b.name.str().c_str()) < 0;
    });
    return fmt::format("{}{}{}{}{}", path.nameSpace, path.nameSpace.empty() ? "" : ":", path.className,
                       keys.empty() ? "" : ".", join(keys, ",", assignment));
}

std::string toText(const Value& value)
{
    if (value.isNull())
        return "NULL";
    if (isArray(value.type()))
        return fmt::format("{{{}}}", join(value.elements(), ", ", literal));
    switch (value.type()) {
    case CMPI_boolean:
        return value.boolean() ? "true" : "false";
    case CMPI_real32:
        return fmt::to_string(static_cast<float>(value.real()));
    case CMPI_real64:
        return fmt::to_string(value.real());
    case CMPI_string:
    case CMPI_dateTime:
        return value.string();
    case CMPI_ref:
        return toText(value.path());
    case CMPI_instance:
        return fmt::format("{}{{{}}}", value.instance().path.className,
                           join(value.instance().properties, ", ", assignment));
    default:
        return isSigned(value.type()) ? std::to_string(value.signedNumber()) : std::to_string(value.number());
    }
}

std::ostream& operator<<(std::ostream& stream, const Path& path)
{
    return stream << toText(path);
}

std::ostream& operator<<(std::ostream& stream, const Value& value)
{
    return stream << literal(value);
}

std::ostream& operator<<(std::ostream& stream, const Instance& instance)
{
    return stream << instance.path << " {" << join(instance.properties, ", ", assignment) << '}';
}

} // namespace quarn::broker
