#include "cmpikit/filters.h"

#include <fmt/format.h>

#include <cstring>

int passesStringFilter(const char* filter, const char* value)
{
    return !filter || (value && std::strcmp(filter, value) == 0);
}

int passesIndexFilter(const char* filter, unsigned long index)
{
    return passesStringFilter(filter, fmt::format_int(index).c_str());
}

int areListsEqual(VRKList a, VRKList b, int (*areEqual)(const void*, const void*))
{
    VRKListIter x = VRKList_getFirst(a);
    VRKListIter y = VRKList_getFirst(b);
    for (; x && y; x = VRKList_getNext(a, x), y = VRKList_getNext(b, y))
        if (!areEqual(VRKList_getElement(x), VRKList_getElement(y)))
            return 0;
    return !x && !y;
}

int compareUShorts(const void* a, const void* b)
{
    return a == b;
}
