/*
 * Reads an object path of the form CLASS.NAME=VALUE,NAME=VALUE into a record that callers then
 * query by key. The helpers share one view of the text and remove what they accept from its front,
 * so parsing is a single pass from left to right. A malformed path is thrown as a Failure within
 * the pass, and parseURI turns it into a text in the caller's buffer.
 */
#include "wbemquarni/uri.h"

#include "failure.h"
#include "record.h"

#include <strings.h>

#include <cstdio>
#include <vector>

using namespace quarn::storage;

struct QUARNURI {
    std::string className;
    std::vector<std::pair<std::string, std::string>> keys;
};

QUARN_DEFINE_RECORD(QUARNURI, freeURI, freeURIs)

namespace {

bool accept(std::string_view& rest, char wanted)
{
    // The bool serves as a length: one character goes on a match, none otherwise.
    const bool found = rest.starts_with(wanted);
    rest.remove_prefix(found);
    return found;
}

std::string takeUntil(std::string_view& rest, const char* stops)
{
    const std::string_view taken = rest.substr(0, rest.find_first_of(stops));
    rest.remove_prefix(taken.size());
    return std::string(taken);
}

// A bare value ends at the next comma. A quoted one may hold commas, and a backslash makes the
// next character literal: "a\"b,c" gives a"b,c.
std::string takeValue(std::string_view& rest)
{
    if (!accept(rest, '"'))
        return takeUntil(rest, ",");
    std::string value = takeUntil(rest, "\"\\");
    // A backslash at the very end leaves nothing to take, so the missing quotation mark is
    // reported below.
    while (accept(rest, '\\') && !rest.empty()) {
        value += rest.front();
        rest.remove_prefix(1);
        value += takeUntil(rest, "\"\\");
    }
    if (!accept(rest, '"'))
        throw Failure("Invalid object path: a quotation mark is not closed");
    return value;
}

void parse(std::string_view rest, QUARNURI& uri)
{
    // Host and namespace may hold dots, but no colon or slash comes between the class and the first value.
    if (const size_t end = rest.substr(0, rest.find('=')).find_last_of(":/"); end != rest.npos)
        rest.remove_prefix(end + 1);
    uri.className = takeUntil(rest, ".=");
    if (accept(rest, '.')) {
        do {
            std::string key = takeUntil(rest, "=,");
            if (key.empty() || !accept(rest, '='))
                throw Failure("Invalid object path: a key must be written as NAME=VALUE");
            uri.keys.emplace_back(std::move(key), takeValue(rest));
        } while (accept(rest, ','));
    }
    // Catches text after a closing quotation mark, and A=1, where no dot follows the class.
    if (!rest.empty())
        throw Failure("Invalid object path: it must have the form CLASS.NAME=VALUE,NAME=VALUE");
}

} // namespace

int parseURI(const char* text, QUARNURI** uri, char* reason, size_t size)
{
    QUARNStatus status{1, nullptr};
    *uri = reporting(&status, [&]() -> QUARNURI* {
        auto parsed = newRecord<QUARNURI>();
        parse(text, *parsed);
        return parsed.release();
    });
    if (!*uri)
        std::snprintf(reason, size, "%s", status.mErrString ? status.mErrString : "Insufficient memory");
    clearQUARNStatus(&status);
    return *uri != nullptr;
}

const char* getURIClass(const QUARNURI* uri)
{
    // A path such as .Id=1 parses, with an empty class that callers see as null.
    return uri->className.empty() ? nullptr : uri->className.c_str();
}

// Ignores case and returns the first of duplicate keys. The text lives only as long as the record.
const char* getURIKeyValue(const QUARNURI* uri, const char* key)
{
    for (const auto& [name, value] : uri->keys)
        if (strcasecmp(name.c_str(), key) == 0)
            return value.c_str();
    return nullptr;
}
