// What a poll of an association keeps for the next one. None of it belongs to the broker.
#pragma once

#include "support/cim.h"

#include <span>

namespace quarn {

/// A copy of an object path whose keys are texts.
class KeptPath {
public:
    /// `identifying` are the keys that tell the object from the others of its list.
    KeptPath(Path path, std::span<const char* const> identifying);

    const std::string& identity() const { return mIdentity; }
    Path rebuild(const CMPIBroker* broker, const std::string& namespaceName) const;

private:
    std::string mClassName;
    std::vector<std::pair<std::string, std::string>> mKeys;
    std::string mIdentity;
};

struct Dependent {
    KeptPath path;
    /// Of the watched properties. There is none for one that could never be read.
    std::vector<std::optional<int64_t>> values;
};

/// An antecedent and what depends on it.
struct Collection {
    KeptPath path;
    std::vector<Dependent> dependents;
    /// False until the dependents have been read, so that reading them at last does not look like a change.
    bool known = true;
};

using Snapshot = std::vector<Collection>;

/// For each identity of `now`, the position of the same one in `before`. Case is ignored, but an identity
/// that is spelt alike has the first claim, and none is matched twice.
std::vector<std::optional<size_t>> matchIdentities(const std::vector<std::string_view>& now,
                                                   const std::vector<std::string_view>& before);

/// Collections or dependents of two polls, matched in linear time.
template <class Entry>
struct Pairing {
    Pairing(std::vector<Entry>& now, const std::vector<Entry>& before)
    {
        const auto matches = matchIdentities(identitiesOf(now), identitiesOf(before));
        for (const Entry& entry : before)
            gone.push_back(&entry);
        for (size_t i = 0; i < now.size(); ++i)
            present.emplace_back(&now[i], matches[i] ? std::exchange(gone[*matches[i]], nullptr) : nullptr);
        std::erase(gone, nullptr);
    }

    /// Each entry with its earlier self, or with null when it is new.
    std::vector<std::pair<Entry*, const Entry*>> present;
    std::vector<const Entry*> gone;

private:
    static std::vector<std::string_view> identitiesOf(const std::vector<Entry>& entries)
    {
        std::vector<std::string_view> identities;
        for (const Entry& entry : entries)
            identities.push_back(entry.path.identity());
        return identities;
    }
};

} // namespace quarn
