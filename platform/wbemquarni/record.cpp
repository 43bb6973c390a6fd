#include "record.h"

#include "request_memory.h"

#include <algorithm>

namespace quarn::storage {

namespace {

/// The blocks that records of one size gave back, linked through their first bytes.
struct Spares {
    size_t size;
    void* first;
    size_t count;
};

constexpr size_t sizesKept = 8;
constexpr size_t sparesKept = 65536; ///< Of each size.

// Plain values: a thread-local with a destructor would keep the library loaded after the server unloads it.
thread_local Spares tSpares[sizesKept];

Spares* sparesOf(size_t size)
{
    for (Spares& spares : tSpares)
        if (spares.size == size || spares.size == 0) {
            spares.size = size;
            return &spares;
        }
    return nullptr;
}

} // namespace

void* takeRecordBlock(size_t size)
{
    if (Spares* spares = isWithinRequest() ? sparesOf(size) : nullptr; spares && spares->first) {
        void* block = spares->first;
        spares->first = *static_cast<void**>(block);
        --spares->count;
        return block;
    }
    return ::operator new(size);
}

void giveRecordBlock(void* block, size_t size) noexcept
{
    static_assert(sizeof(Holdings) >= sizeof(void*));
    if (Spares* spares = isWithinRequest() ? sparesOf(size) : nullptr; spares && spares->count < sparesKept) {
        *static_cast<void**>(block) = spares->first;
        spares->first = block;
        ++spares->count;
        return;
    }
    ::operator delete(block);
}

void releaseRecordBlocks() noexcept
{
    for (Spares& spares : tSpares) {
        while (void* block = spares.first) {
            spares.first = *static_cast<void**>(block);
            ::operator delete(block);
        }
        spares = {};
    }
}

struct Holdings::Block {
    Block* next;
    // The texts follow.
};

Holdings::~Holdings()
{
    for (VRKList list : mLists)
        VRKList_free(list, nullptr);
    while (Block* block = mBlocks) {
        mBlocks = block->next;
        ::operator delete(block);
    }
}

const char* Holdings::keep(std::string_view text)
{
    const size_t size = text.size() + 1;
    if (size > mLeft) {
        constexpr size_t blockSize = 480;
        const size_t room = std::max(blockSize, size);
        auto* block = static_cast<Block*>(::operator new(sizeof(Block) + room));
        block->next = mBlocks;
        mBlocks = block;
        mFree = reinterpret_cast<char*>(block + 1);
        mLeft = room;
    }
    char* copy = mFree;
    text.copy(copy, text.size());
    copy[text.size()] = '\0';
    mFree += size;
    mLeft -= size;
    return copy;
}

VRKList Holdings::newList()
{
    VRKList& list = mLists.emplace_front();
    list = VRKList_new();
    if (!list)
        throw std::bad_alloc();
    return list;
}

namespace {

void appendKept(VRKList list, const char* kept)
{
    if (!VRKList_append(list, const_cast<char*>(kept)))
        throw std::bad_alloc();
}

} // namespace

void Holdings::appendText(VRKList list, const char* text)
{
    appendKept(list, keep(text));
}

void Holdings::appendText(VRKList list, std::string_view text)
{
    appendKept(list, keep(text));
}

char* newText(const char* text)
{
    char* copy = vrkstrdup(text);
    if (!copy)
        throw std::bad_alloc();
    return copy;
}

} // namespace quarn::storage
