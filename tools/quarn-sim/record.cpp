#include "record.h"

#include <charconv>

namespace quarn::sim {

std::string toText(const Json& value)
{
    if (value.is_string())
        return value.get<std::string>();
    return value.is_null() ? "" : value.dump();
}

std::string text(const Record& record, const std::string& element)
{
    const auto found = record.find(element);
    return found == record.end() ? "" : toText(*found);
}

std::string requiredText(const Record& record, const std::string& element)
{
    std::string value = text(record, element);
    if (value.empty())
        throw Refusal(errors::invalidArgument, "Missing " + element);
    return value;
}

int64_t number(const Record& record, const std::string& element)
{
    const std::string digits = requiredText(record, element);
    const char* end = digits.data() + digits.size();
    int64_t value = 0;
    const auto parsed = std::from_chars(digits.data(), end, value);
    if (parsed.ec != std::errc{} || parsed.ptr != end)
        throw Refusal(errors::invalidArgument, element + " must be a whole number");
    return value;
}

bool flag(const Record& record, const std::string& element)
{
    const std::string value = text(record, element);
    if (!value.empty() && value != "true" && value != "false")
        throw Refusal(errors::invalidArgument, element + " must be true or false");
    return value == "true";
}

bool matches(const Record& record, const Record& match)
{
    for (const auto& [element, value] : match.items())
        if (text(record, element) != toText(value))
            return false;
    return true;
}

Record pick(const Record& record, const std::vector<std::string>& elements)
{
    Record result = Record::object();
    for (const std::string& element : elements)
        if (const auto found = record.find(element); found != record.end())
            result[element] = *found;
    return result;
}

} // namespace quarn::sim
