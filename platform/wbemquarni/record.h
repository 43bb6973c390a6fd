// Making the records that the getters hand out.
#pragma once

#include "wbemquarni/base.h"

#include <forward_list>
#include <memory>
#include <string>
#include <string_view>

namespace quarn::storage {

/// Owns the texts and lists that a record points to. The texts of most records fit in the record itself;
/// the rest go to blocks that hold many texts each.
class Holdings {
public:
    Holdings() = default;
    Holdings(const Holdings&) = delete;
    Holdings& operator=(const Holdings&) = delete;
    ~Holdings();

    /// A copy that lasts as long as the record. Null stays null.
    const char* keep(const char* text) { return text ? keep(std::string_view(text)) : nullptr; }
    const char* keep(const std::string& text) { return keep(std::string_view(text)); }
    const char* keep(std::string_view text);

    /// An empty list that lasts as long as the record. It does not own its elements.
    VRKList newList();
    /// A copy of the text at the list's end; null stays null.
    void appendText(VRKList list, const char* text);
    void appendText(VRKList list, std::string_view text);

private:
    struct Block;
    static constexpr size_t inlineSize = 112;

    char* mFree = mInline;
    size_t mLeft = inlineSize;
    Block* mBlocks = nullptr; ///< The newest first.
    std::forward_list<VRKList> mLists;
    char mInline[inlineSize];
};

/// Memory for a record. Within a request the blocks that records give back serve the next ones of their size:
/// a request may make and drop tens of thousands of them. They go back to the allocator as the request ends.
void* takeRecordBlock(size_t size);
void giveRecordBlock(void* block, size_t size) noexcept;
void releaseRecordBlocks() noexcept;

/// A record as callers see it, followed by what it owns.
template <class Record>
struct Stored : Record, Holdings {
    Stored() : Record() {}

    static void* operator new(size_t size) { return takeRecordBlock(size); }
    static void operator delete(void* block, size_t size) noexcept { giveRecordBlock(block, size); }
};

template <class Record>
std::unique_ptr<Stored<Record>> newRecord()
{
    return std::make_unique<Stored<Record>>();
}

template <class Record>
void append(VRKList list, std::unique_ptr<Stored<Record>> record)
{
    if (!VRKList_append(list, static_cast<Record*>(record.get())))
        throw std::bad_alloc();
    static_cast<void>(record.release());
}

/// A list for the caller, which `fill` appends to. It is released again when that fails.
template <class Fill>
VRKList newList(void (*release)(VRKList), Fill fill)
{
    std::unique_ptr<VRKListNode, void (*)(VRKList)> list(VRKList_new(), release);
    if (!list)
        throw std::bad_alloc();
    fill(list.get());
    return list.release();
}

/// A text that the caller releases with vrkfree.
char* newText(const char* text);
inline char* newText(const std::string& text)
{
    return newText(text.c_str());
}

} // namespace quarn::storage

/// Defines the two functions that QUARN_RECORD declares.
#define QUARN_DEFINE_RECORD(Record, freeOne, freeList)                                                       \
    void freeOne(Record* record)                                                                             \
    {                                                                                                        \
        delete static_cast<quarn::storage::Stored<Record>*>(record);                                         \
    }                                                                                                        \
    void freeList(VRKList list)                                                                              \
    {                                                                                                        \
        VRKList_free(list, [](void* element) { freeOne(static_cast<Record*>(element)); });                   \
    }
