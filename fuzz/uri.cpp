// An object path as parseURI takes it. What it accepts, it must give back as class and keys.
#include "wbemquarni/uri.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data),
                           strnlen(reinterpret_cast<const char*>(data), size));
    QUARNURI* uri = nullptr;
    char reason[256];
    if (parseURI(text.c_str(), &uri, reason, sizeof reason)) {
        static_cast<void>(getURIClass(uri));
        static_cast<void>(getURIKeyValue(uri, "Name"));
        static_cast<void>(getURIKeyValue(uri, ""));
        freeURI(uri);
    } else if (uri || !memchr(reason, '\0', sizeof reason) || !*reason) {
        std::abort();
    }
    return 0;
}
