// The text of a reply as it arrives.
#pragma once

#include <cstddef>
#include <string>

namespace quarn::storage {

/// Compared with an earlier reply's text for as long as the two agree, and copied only from where they part:
/// a reply that repeats a long one costs no copy and no second comparison.
class ReplyText {
public:
    explicit ReplyText(const std::string* earlier = nullptr) : mEarlier(earlier) {}

    /// Room for the whole reply, once it is known to part from the earlier one.
    void reserve(size_t size);
    void append(const char* data, size_t size);
    size_t size() const { return mAgrees ? mAgreed : mText.size(); }
    /// Once the whole reply is in.
    bool isEarlier() const { return mAgrees && mAgreed == mEarlier->size(); }
    std::string take();

private:
    void part();

    const std::string* mEarlier;
    bool mAgrees = mEarlier != nullptr;
    size_t mAgreed = 0; ///< The length of the earlier text that the reply has repeated.
    size_t mReserved = 0;
    std::string mText;
};

} // namespace quarn::storage
