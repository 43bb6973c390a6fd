// A list is a ring around a head node, which holds the length.
#include "wbemquarni/base.h"

namespace {

struct Head : VRKListNode {
    size_t length;
};

size_t& lengthOf(VRKList list)
{
    return static_cast<Head*>(list)->length;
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
    auto* node = list ? static_cast<VRKListNode*>(vrkcalloc(1, sizeof(VRKListNode))) : nullptr;
    if (!node)
        return 0;
    *node = {list->mPrev, list, element};
    list->mPrev->mNext = node;
    list->mPrev = node;
    ++lengthOf(list);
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
    return list ? lengthOf(list) : 0;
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
    --lengthOf(list);
    vrkfree(position);
    return element;
}

void VRKList_free(VRKList list, void (*releaseElement)(void*))
{
    while (VRKListIter first = VRKList_getFirst(list)) {
        void* element = VRKList_removeIter(list, first);
        if (releaseElement)
            releaseElement(element);
    }
    vrkfree(list);
}
