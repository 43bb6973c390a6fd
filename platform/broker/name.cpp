#include "broker/name.h"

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
    size_t hash = 0;
    for (const char c : name)
        hash = hash * 31 + static_cast<unsigned char>(foldCase(c));
    return hash;
}

} // namespace quarn::broker
