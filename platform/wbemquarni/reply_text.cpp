#include "reply_text.h"

#include <algorithm>
#include <cstring>

namespace quarn::storage {

void ReplyText::reserve(size_t size)
{
    mReserved = size;
    if (!mAgrees)
        mText.reserve(size);
}

void ReplyText::append(const char* data, size_t size)
{
    if (mAgrees) {
        if (size <= mEarlier->size() - mAgreed && std::memcmp(mEarlier->data() + mAgreed, data, size) == 0) {
            mAgreed += size;
            return;
        }
        part();
    }
    mText.append(data, size);
}

std::string ReplyText::take()
{
    if (mAgrees)
        part(); // A reply that stopped short of the earlier one.
    return std::move(mText);
}

void ReplyText::part()
{
    mText.reserve(std::max(mReserved, mAgreed));
    mText.assign(mEarlier->data(), mAgreed);
    mAgrees = false;
}

} // namespace quarn::storage
