// A reply of the management API, read as the getters read theirs: every element as text, number, flag and
// container of records. Whatever it gives, text or failure, must be characters that XML in UTF-8 can carry,
// since it goes on to clients unchecked.
#include "exchange.h"

#include <cstdint>
#include <cstdlib>
#include <string>

using namespace quarn::storage;

namespace {

constexpr int maxDepth = 8;

bool isXmlCharacter(uint32_t c)
{
    return c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF) || (c >= 0xE000 && c <= 0xFFFD) ||
           (c >= 0x10000 && c <= 0x10FFFF);
}

void requireCarried(std::string_view text)
{
    for (size_t at = 0; at < text.size();) {
        const auto lead = static_cast<unsigned char>(text[at]);
        const size_t length = lead < 0x80   ? 1
                              : lead < 0xC2 ? 0
                              : lead < 0xE0 ? 2
                              : lead < 0xF0 ? 3
                              : lead < 0xF5 ? 4
                                            : 0;
        if (length == 0 || at + length > text.size())
            std::abort();
        uint32_t c = length == 1 ? lead : lead & (0xFFu >> (length + 1));
        for (size_t i = 1; i < length; ++i) {
            const auto next = static_cast<unsigned char>(text[at + i]);
            if ((next & 0xC0) != 0x80)
                std::abort();
            c = c << 6 | (next & 0x3Fu);
        }
        constexpr uint32_t smallest[] = {0, 0, 0x80, 0x800, 0x10000};
        if (c < smallest[length] || !isXmlCharacter(c))
            std::abort();
        at += length;
    }
}

void readAll(const Node& node, int depth)
{
    for (const pugi::xml_node child : node.xml().children()) {
        const char* name = child.name();
        if (child.type() != pugi::node_element)
            continue;
        requireCarried(node.text(name));
        requireCarried(node.optionalText(name));
        try {
            static_cast<void>(node.number(name));
        } catch (const Failure& failure) {
            requireCarried(failure.what());
        }
        try {
            static_cast<void>(node.flag(name));
        } catch (const Failure& failure) {
            requireCarried(failure.what());
        }
        if (depth < maxDepth)
            for (const Node& record : node.records(name))
                readAll(record, depth + 1);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    try {
        const Reply reply("fuzz: reply", std::string(reinterpret_cast<const char*>(data), size));
        readAll(reply.results(), 0);
    } catch (const Failure& failure) {
        requireCarried(failure.what());
    }
    return 0;
}
