// An object path as parseURI takes it. What it accepts, it must give back as class and keys. And any text,
// written as a quoted value, must come back as it was.
#include "wbemquarni/uri.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

void require(bool condition)
{
    if (!condition)
        std::abort();
}

void parseAsIs(const std::string& text)
{
    QUARNURI* uri = nullptr;
    char reason[256];
    if (parseURI(text.c_str(), &uri, reason, sizeof reason)) {
        static_cast<void>(getURIClass(uri));
        static_cast<void>(getURIKeyValue(uri, "Name"));
        static_cast<void>(getURIKeyValue(uri, ""));
        freeURI(uri);
    } else {
        require(!uri && memchr(reason, '\0', sizeof reason) && *reason);
    }
}

void parseQuoted(const std::string& value)
{
    std::string quoted;
    for (const char c : value) {
        if (c == '"' || c == '\\')
            quoted += '\\';
        quoted += c;
    }
    const std::string text = "//cimom.example.com/root/quarn:QUARN_Thing.Name=\"" + quoted + "\",Other=1";
    QUARNURI* uri = nullptr;
    char reason[256];
    require(parseURI(text.c_str(), &uri, reason, sizeof reason));
    require(std::strcmp(getURIClass(uri), "QUARN_Thing") == 0 && getURIKeyValue(uri, "name") == value &&
            std::strcmp(getURIKeyValue(uri, "Other"), "1") == 0);
    freeURI(uri);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data),
                           strnlen(reinterpret_cast<const char*>(data), size));
    parseAsIs(text);
    parseQuoted(text);
    return 0;
}
