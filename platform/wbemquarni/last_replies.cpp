#include "last_replies.h"

#include <vector>

namespace quarn::storage {

std::optional<KeptReply> LastReplies::find(const std::string& key)
{
    const std::lock_guard lock(mMutex);
    const auto at = mByKey.find(key);
    if (at == mByKey.end())
        return std::nullopt;
    mUses.splice(mUses.begin(), mUses, at->second.use);
    return at->second.reply;
}

void LastReplies::keep(const std::string& key, const KeptReply& reply, size_t& left) noexcept
{
    std::vector<KeptReply> dropped;
    try {
        dropped.reserve(4);
        const size_t size = reply.text ? reply.text->size() : 0;
        const size_t cost = costOf(key, reply);
        const std::lock_guard lock(mMutex);
        // An older one no longer answers, whether or not this one is kept.
        if (const auto at = mByKey.find(key); at != mByKey.end())
            drop(at, dropped);
        // What pugixml holds is not told, so a reply that it read is not kept.
        if (!reply.text || !reply.reply || reply.reply->isFromFallback() || size > mLargest ||
            left + cost > mRoom / 4)
            return;
        while (mSize + cost > mRoom)
            drop(mByKey.find(mUses.back()), dropped);
        const auto added = mByKey.emplace(key, Entry{reply, cost, {}}).first;
        try {
            mUses.push_front(key);
        } catch (...) {
            mByKey.erase(added);
            throw;
        }
        added->second.use = mUses.begin();
        mSize += cost;
        left += cost;
    } catch (...) {
        // Not kept; the next request reads its reply anew.
    }
}

size_t LastReplies::size()
{
    const std::lock_guard lock(mMutex);
    return mSize;
}

void LastReplies::drop(Entries::iterator at, std::vector<KeptReply>& dropped)
{
    // Within the reserved room, or the reply goes under the lock: dropping never fails.
    if (dropped.size() < dropped.capacity())
        dropped.push_back(std::move(at->second.reply));
    mSize -= at->second.cost;
    mUses.erase(at->second.use);
    mByKey.erase(at);
}

LastReplies& lastReplies()
{
    // Never destroyed: the host's threads may still be here while the process exits.
    static LastReplies& replies = *new LastReplies;
    return replies;
}

} // namespace quarn::storage
