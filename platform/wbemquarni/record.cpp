#include "record.h"

namespace quarn::storage {

Holdings::~Holdings()
{
    for (VRKList list : mLists)
        VRKList_free(list, nullptr);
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

char* newText(const std::string& text)
{
    char* copy = vrkstrdup(text.c_str());
    if (!copy)
        throw std::bad_alloc();
    return copy;
}

} // namespace quarn::storage
