// What providers report or are caught at, kept until somebody takes it.
#pragma once

#include <functional>
#include <mutex>
#include <utility>
#include <vector>

namespace quarn::broker {

template <class Entry>
class Journal {
public:
    /// With a listener, nothing is kept.
    explicit Journal(std::function<void(const Entry&)> listener) : mListener(std::move(listener)) {}

    void add(Entry entry)
    {
        if (mListener)
            return mListener(entry);
        const std::lock_guard lock(mMutex);
        mEntries.push_back(std::move(entry));
    }

    std::vector<Entry> take()
    {
        const std::lock_guard lock(mMutex);
        return std::exchange(mEntries, {});
    }

private:
    const std::function<void(const Entry&)> mListener;
    std::mutex mMutex;
    std::vector<Entry> mEntries;
};

} // namespace quarn::broker
