// The lists that records are handed out in, whose nodes are reused as they are taken off and added again, and
// the records' memory, which a request reuses.
#include "record.h"
#include "wbemquarni/base.h"
#include "wbemquarni/lun.h"
#include "wbemquarni/request.h"

#include <gmock/gmock.h>

#include <cstdint>
#include <vector>

namespace {

void* element(uintptr_t number)
{
    return reinterpret_cast<void*>(number);
}

std::vector<uintptr_t> forward(VRKList list)
{
    std::vector<uintptr_t> elements;
    for (VRKListIter at = VRKList_getFirst(list); at; at = VRKList_getNext(list, at))
        elements.push_back(reinterpret_cast<uintptr_t>(VRKList_getElement(at)));
    return elements;
}

std::vector<uintptr_t> backward(VRKList list)
{
    std::vector<uintptr_t> elements;
    VRKListIter at = VRKList_getFirst(list);
    while (at && VRKList_getNext(list, at))
        at = VRKList_getNext(list, at);
    for (; at; at = VRKList_getPrev(list, at))
        elements.insert(elements.begin(), reinterpret_cast<uintptr_t>(VRKList_getElement(at)));
    return elements;
}

TEST(Lists, KeepTheirOrderAsNodesAreTakenOffAndAddedAgain)
{
    VRKList list = VRKList_new();
    ASSERT_NE(list, nullptr);
    for (uintptr_t number = 1; number <= 10; ++number)
        ASSERT_TRUE(VRKList_append(list, element(number)));
    EXPECT_EQ(VRKList_removeIter(list, VRKList_getNext(list, VRKList_getNext(list, VRKList_getFirst(list)))),
              element(3));
    EXPECT_EQ(VRKList_removeIter(list, VRKList_getFirst(list)), element(1));
    EXPECT_EQ(VRKList_remove(list, element(7)), element(7));
    EXPECT_EQ(VRKList_remove(list, element(7)), nullptr);
    for (uintptr_t number = 11; number <= 14; ++number)
        ASSERT_TRUE(VRKList_append(list, element(number)));

    const std::vector<uintptr_t> expected{2, 4, 5, 6, 8, 9, 10, 11, 12, 13, 14};
    EXPECT_EQ(forward(list), expected);
    EXPECT_EQ(backward(list), expected);
    EXPECT_EQ(VRKList_getLength(list), expected.size());

    static std::vector<uintptr_t> released;
    released.clear();
    VRKList_free(list, [](void* each) { released.push_back(reinterpret_cast<uintptr_t>(each)); });
    EXPECT_EQ(released, expected);
    VRKList_free(nullptr, nullptr);
}

TEST(Lists, StayWholeAcrossManyBlocksAndEmptyings)
{
    VRKList list = VRKList_new();
    for (int round = 0; round < 3; ++round) {
        for (uintptr_t number = 0; number < 5000; ++number)
            ASSERT_TRUE(VRKList_append(list, element(number)));
        // Every other one off, then the rest, as a filter and a handover do.
        for (VRKListIter at = VRKList_getFirst(list); at;) {
            VRKListIter next = VRKList_getNext(list, at);
            if (reinterpret_cast<uintptr_t>(VRKList_getElement(at)) % 2 == 0)
                VRKList_removeIter(list, at);
            at = next;
        }
        ASSERT_EQ(VRKList_getLength(list), 2500U);
        EXPECT_EQ(forward(list).front(), 1U);
        EXPECT_EQ(forward(list).back(), 4999U);
        while (VRKListIter first = VRKList_getFirst(list))
            VRKList_removeIter(list, first);
        EXPECT_TRUE(VRKList_isEmpty(list));
    }
    VRKList_free(list, nullptr);
}

TEST(Records, ReuseTheMemoryOfThoseDroppedWithinARequestUntilItsOutermostEnd)
{
    using quarn::storage::newRecord;
    beginQUARNRequest();
    const void* dropped = newRecord<LunInfo>().get();
    EXPECT_EQ(newRecord<LunInfo>().get(), dropped);

    beginQUARNRequest(); // A nested one keeps what the outer one gave back.
    auto kept = newRecord<LunInfo>();
    EXPECT_EQ(kept.get(), dropped);
    kept->mPath = kept->keep("/vol/a/l0");
    endQUARNRequest();
    EXPECT_STREQ(kept->mPath, "/vol/a/l0");
    kept.reset();
    endQUARNRequest();
    // Outside a request a record is the allocator's, and one kept across the end is freed there.
    auto outside = newRecord<LunInfo>();
    beginQUARNRequest();
    outside.reset();
    endQUARNRequest();
}

} // namespace
