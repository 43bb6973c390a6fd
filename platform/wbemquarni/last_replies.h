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
/// the text of the last one to the same request takes that one's parse, in a later request too. Kept up to a
/// total size of their texts, the least recently used going first; a parse takes some five times its text.
class LastReplies {
public:
    static constexpr size_t defaultRoom = 4 << 20;
    /// Larger ones are read anew each time: they would crowd out the others.
    static constexpr size_t defaultLargest = 1 << 20;

    explicit LastReplies(size_t room = defaultRoom, size_t largest = defaultLargest)
        : mRoom(room), mLargest(largest)
    {
    }

    std::optional<KeptReply> find(const std::string& key);
    void keep(const std::string& key, const KeptReply& reply);
    /// Of the texts kept.
    size_t size();

private:
    struct Entry {
        KeptReply reply;
        std::list<std::string>::iterator use;
    };

    void erase(std::unordered_map<std::string, Entry>::iterator at);

    const size_t mRoom;
    const size_t mLargest;
    std::mutex mMutex;
    std::unordered_map<std::string, Entry> mByKey;
    std::list<std::string> mUses; ///< The keys, the latest used first.
    size_t mSize = 0;
};

/// The process's, for all storage systems.
LastReplies& lastReplies();

} // namespace quarn::storage
