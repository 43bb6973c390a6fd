// A list is a ring around a head node, which holds the length. The nodes come from the head, which has room
// for a few, and then from blocks that it owns; a node taken off goes back to the head for the next append. A
// list of a hundred thousand records would otherwise cost as many allocations, and as many frees again as it
// is emptied, and a list of two values three allocations.
#include "wbemquarni/base.h"

#include <algorithm>
#include <utility>

namespace {

struct Block {
    Block* next;
    size_t count;

    VRKListNode* nodes() { return reinterpret_cast<VRKListNode*>(this + 1); }
};
static_assert(sizeof(Block) % alignof(VRKListNode) == 0);

constexpr size_t nodesInHead = 4;
constexpr size_t firstBlock = 8;
constexpr size_t largestBlock = 1024;

struct Head : VRKListNode {
    size_t length;
    VRKListNode* spare; ///< Taken off, linked by mNext.
    Block* blocks;      ///< The newest first.
    size_t unused;      ///< Nodes at the end of the newest block that were never handed out.
    size_t usedInHead;
    VRKListNode inHead[nodesInHead];
};

Head* headOf(VRKList list)
{
    return static_cast<Head*>(list);
}

VRKListNode* takeNode(Head* head)
{
    if (VRKListNode* node = head->spare) {
        head->spare = node->mNext;
        return node;
    }
    if (head->usedInHead < nodesInHead)
        return &head->inHead[head->usedInHead++];
    if (!head->unused) {
        const size_t count = head->blocks ? std::min(2 * head->blocks->count, largestBlock) : firstBlock;
        auto* block = static_cast<Block*>(vrkcalloc(1, sizeof(Block) + count * sizeof(VRKListNode)));
        if (!block)
            return nullptr;
        *block = {head->blocks, count};
        head->blocks = block;
        head->unused = count;
    }
    return head->blocks->nodes() + head->blocks->count - head->unused--;
}

} // namespace

VRKList VRKList_new()
{
    auto* head = static_cast<Head*>(vrkcalloc(1, sizeof(Head)));
    if (head)
        head->mPrev = head->mNext = head;
    return head;
}

int VRKList_append(VRKList list, void* element)
{
    VRKListNode* node = list ? takeNode(headOf(list)) : nullptr;
    if (!node)
        return 0;
    *node = {list->mPrev, list, element};
    list->mPrev->mNext = node;
    list->mPrev = node;
    ++headOf(list)->length;
    return 1;
}

VRKListIter VRKList_getFirst(VRKList list)
{
    return VRKList_getNext(list, list);
}

VRKListIter VRKList_getNext(VRKList list, VRKListIter position)
{
    return position && position->mNext != list ? position->mNext : nullptr;
}

VRKListIter VRKList_getPrev(VRKList list, VRKListIter position)
{
    return position && position->mPrev != list ? position->mPrev : nullptr;
}

void* VRKList_getElement(VRKListIter position)
{
    return position ? position->mData : nullptr;
}

void* VRKList_getFirstElement(VRKList list, int (*matches)(const void*, const void*), const void* wanted)
{
    for (VRKListIter at = VRKList_getFirst(list); at; at = VRKList_getNext(list, at))
        if (!matches || matches(at->mData, wanted))
            return at->mData;
    return nullptr;
}

size_t VRKList_getLength(VRKList list)
{
    return list ? headOf(list)->length : 0;
}

int VRKList_isEmpty(VRKList list)
{
    return VRKList_getLength(list) == 0;
}

void* VRKList_remove(VRKList list, const void* element)
{
    for (VRKListIter at = VRKList_getFirst(list); at; at = VRKList_getNext(list, at))
        if (at->mData == element)
            return VRKList_removeIter(list, at);
    return nullptr;
}

void* VRKList_removeIter(VRKList list, VRKListIter position)
{
    if (!list || !position)
        return nullptr;
    void* element = position->mData;
    position->mPrev->mNext = position->mNext;
    position->mNext->mPrev = position->mPrev;
    Head* head = headOf(list);
    --head->length;
    *position = {nullptr, head->spare, nullptr};
    head->spare = position;
    return element;
}

void VRKList_free(VRKList list, void (*releaseElement)(void*))
{
    if (!list)
        return;
    while (VRKListIter first = VRKList_getFirst(list)) {
        void* element = VRKList_removeIter(list, first);
        if (releaseElement)
            releaseElement(element);
    }
    for (Block* block = headOf(list)->blocks; block;)
        vrkfree(std::exchange(block, block->next));
    vrkfree(list);
}
