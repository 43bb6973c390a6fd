#include "record.h"

#include <algorithm>

namespace quarn::storage {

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

void Holdings::appendText(VRKList list, const char* text)
{
    if (!VRKList_append(list, const_cast<char*>(keep(text))))
        throw std::bad_alloc();
}

char* newText(const char* text)
{
    char* copy = vrkstrdup(text);
    if (!copy)
        throw std::bad_alloc();
    return copy;
}

} // namespace quarn::storage
