#pragma once

#include <map>
#include <mutex>
#include <string>

namespace quarn::sim {

/// Values that the first of several concurrent readers computes. They stay in place until a writer, who must
/// be alone, changes them.
template <typename Value>
class LazyMap {
public:
    template <typename Compute>
    const Value& get(const std::string& name, Compute compute) const
    {
        const std::lock_guard lock(mMutex);
        auto found = mValues.find(name);
        if (found == mValues.end())
            found = mValues.emplace(name, compute()).first;
        return found->second;
    }

    /// For the writer.
    std::map<std::string, Value>& computed() { return mValues; }

private:
    mutable std::mutex mMutex;
    mutable std::map<std::string, Value> mValues;
};

} // namespace quarn::sim
