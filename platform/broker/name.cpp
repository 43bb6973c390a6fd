#include "broker/name.h"

#include <cstdint>
#include <cstring>
#include <mutex>

namespace quarn::broker {

Name::Name(std::string_view text)
{
    static std::mutex mutex;
    // Never destroyed: a name may be part of a static object.
    static auto& spellings = *new std::unordered_map<std::string, size_t>;
    static auto& numbers = *new NameMap<size_t>;
    const std::lock_guard lock(mutex);
    const auto [spelling, added] = spellings.try_emplace(std::string(text));
    if (added)
        spelling->second = numbers.try_emplace(spelling->first, numbers.size()).first->second;
    mSpelling = &*spelling;
}

size_t NameHash::operator()(std::string_view name) const
{
    // Every property that is set or read is looked up. Its length and its two ends tell it from nearly all
    // others.
    uint64_t head = 0, tail = 0;
    if (name.size() >= sizeof head) {
        std::memcpy(&head, name.data(), sizeof head);
        std::memcpy(&tail, name.data() + name.size() - sizeof tail, sizeof tail);
    } else {
        for (const char c : name)
            head = head << 8 | static_cast<unsigned char>(c);
    }
    constexpr uint64_t caseBits = 0x2020202020202020;
    const uint64_t hash = (head | caseBits) * 31 + (tail | caseBits) + name.size();
    return static_cast<size_t>(hash ^ hash >> 32);
}

} // namespace quarn::broker
