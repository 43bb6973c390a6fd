#include "last_replies.h"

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

void LastReplies::keep(const std::string& key, const KeptReply& reply)
{
    const size_t size = reply.text ? reply.text->size() : 0;
    const std::lock_guard lock(mMutex);
    if (const auto at = mByKey.find(key); at != mByKey.end())
        erase(at);
    if (!reply.text || !reply.reply || size > mLargest || size > mRoom)
        return;
    while (mSize + size > mRoom)
        erase(mByKey.find(mUses.back()));
    mUses.push_front(key);
    mByKey.emplace(key, Entry{reply, mUses.begin()});
    mSize += size;
}

size_t LastReplies::size()
{
    const std::lock_guard lock(mMutex);
    return mSize;
}

void LastReplies::erase(std::unordered_map<std::string, Entry>::iterator at)
{
    mSize -= at->second.reply.text->size();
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
