/*
 * Copies object paths into strings that outlive a poll, and pairs the entries of one poll with
 * those of the one before. KeptPath's constructor takes the texts out of a path and composes its
 * identity, rebuild makes a new path of the same class and keys, and matchIdentities compares such
 * identities.
 */
#include "support/snapshot.h"

#include <unordered_map>

namespace quarn {

KeptPath::KeptPath(Path path, std::span<const char* const> identifying) : mClassName(classOf(path))
{
    for (const Key& key : keysOf(path)) {
        if (!key.value.text())
            throw Error("The key " + std::string(key.name) + " of " + mClassName + " is not a text");
        mKeys.emplace_back(key.name, key.value.text());
    }
    // The closing NUL keeps neighbouring values apart: "ab", "c" and "a", "bc" would otherwise
    // give the same identity.
    for (const char* name : identifying)
        mIdentity.append(keyText(path, name)).push_back('\0');
}

Path KeptPath::rebuild(const CMPIBroker* broker, const std::string& namespaceName) const
{
    CMPIObjectPath* path = newPath(broker, namespaceName.c_str(), mClassName.c_str());
    for (const auto& [name, value] : mKeys)
        addKey(path, name.c_str(), toValue(broker, value));
    return path;
}

std::vector<std::optional<size_t>> matchIdentities(const std::vector<std::string_view>& now,
                                                   const std::vector<std::string_view>& before)
{
    std::vector<std::optional<size_t>> matches(now.size());
    std::vector<bool> taken(before.size());
    const auto matchBy = [&](auto keyOf) {
        std::unordered_multimap<decltype(keyOf("")), size_t> free;
        for (size_t i = 0; i < before.size(); ++i)
            if (!taken[i])
                free.emplace(keyOf(before[i]), i);
        for (size_t i = 0; i < now.size(); ++i) {
            if (matches[i])
                continue;
            if (const auto found = free.extract(keyOf(now[i]))) {
                matches[i] = found.mapped();
                taken[found.mapped()] = true;
            }
        }
    };
    // Exact spellings go first: for now {"A", "a"} and before {"a", "A"} this gives positions 1
    // and 0, where lowerCase alone could swap them.
    matchBy([](std::string_view identity) { return identity; });
    matchBy(lowerCase);
    return matches;
}

} // namespace quarn
