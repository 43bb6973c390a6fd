#include "broker/name.h"

#include <mutex>
#include <unordered_set>

namespace quarn::broker {

Name::Name(std::string_view text)
{
    static std::mutex mutex;
    // Never destroyed: a name may be part of a static object.
    static auto& spellings = *new std::unordered_set<std::string>;
    const std::lock_guard lock(mutex);
    mText = &*spellings.insert(std::string(text)).first;
}

size_t NameHash::operator()(std::string_view name) const
{
    size_t hash = 0;
    for (const char c : name)
        hash = hash * 31 + static_cast<unsigned char>(foldCase(c));
    return hash;
}

} // namespace quarn::broker
