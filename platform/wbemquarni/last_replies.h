// The last replies to the listings that requests keep, from one request to the next.
#pragma once

#include "exchange.h"

#include <cstddef>
#include <list>
#include <mutex>
#include <optional>
#include <string>
#include <unordered_map>

namespace quarn::storage {

/// A client mostly asks the same again, and the storage system then mostly answers as before: a reply with
/// the text of the last one to the same request takes that one's parse, in a later request too. Kept within a
/// room for what they hold, the least recently used going first. One request leaves at most a quarter of the
/// room: one that reads more would otherwise push out, one by one, the replies that its next reading needs,
/// and keep none of them, and the replies of all other requests with them.
class LastReplies {
public:
    static constexpr size_t defaultRoom = 16 << 20;
    /// Larger ones are read anew each time: they would crowd out the others.
    static constexpr size_t defaultLargest = 1 << 20;

    explicit LastReplies(size_t room = defaultRoom, size_t largest = defaultLargest)
        : mRoom(room), mLargest(largest)
    {
    }

    std::optional<KeptReply> find(const std::string& key);
    /// Keeping is only worth it: without the memory for it, the reply is not kept. `left` is what the
    /// request has left so far, which this adds to.
    void keep(const std::string& key, const KeptReply& reply, size_t& left) noexcept;
    /// What the kept ones hold, as they are charged for it.
    size_t size();

    /// The memory that an entry holds: the reply's parse and both its texts (as it came, and parsed in
    /// place), the key twice, and what every entry holds besides: the nodes of its map and list, and the
    /// blocks that count the uses of the reply and its text.
    static size_t costOf(const std::string& key, const KeptReply& reply)
    {
        return 2 * key.capacity() + (reply.text ? reply.text->capacity() : 0) +
               (reply.reply ? reply.reply->heldBytes() : 0) + 384;
    }

private:
    struct Entry {
        KeptReply reply;
        size_t cost;
        std::list<std::string>::iterator use;
    };
    using Entries = std::unordered_map<std::string, Entry>;

    /// Moved to `dropped`, so that it is freed after the lock is released.
    void drop(Entries::iterator at, std::vector<KeptReply>& dropped);

    const size_t mRoom;
    const size_t mLargest;
    std::mutex mMutex;
    Entries mByKey;
    std::list<std::string> mUses; ///< The keys, the latest used first.
    size_t mSize = 0;
};

/// The process's, for all storage systems.
LastReplies& lastReplies();

} // namespace quarn::storage
