// The elements of a reply, laid out in arrays.
#pragma once

#include <pugixml.hpp>

#include <cstdint>
#include <cstring>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace quarn::storage {

/// Names are short, and compared a word at a time without a call. Nothing outside the two is read.
[[gnu::always_inline]] inline bool sameBytes(const char* a, const char* b, size_t size)
{
    const auto load = [](const char* at, auto value) {
        std::memcpy(&value, at, sizeof value);
        return value;
    };
    if (size >= 8) {
        for (size_t i = 0; i + 8 <= size; i += 8)
            if (load(a + i, uint64_t{}) != load(b + i, uint64_t{}))
                return false;
        return load(a + size - 8, uint64_t{}) == load(b + size - 8, uint64_t{});
    }
    if (size >= 4)
        return load(a, uint32_t{}) == load(b, uint32_t{}) &&
               load(a + size - 4, uint32_t{}) == load(b + size - 4, uint32_t{});
    for (size_t i = 0; i < size; ++i)
        if (a[i] != b[i])
            return false;
    return true;
}

/// A document as its readers see it: elements, each with a name, the text that it holds and its children,
/// and the attributes of each. The texts point into the reply's own text, which the tree is read from in
/// place, and are ended by a NUL there.
///
/// Replies are elements that hold either a text or other elements. A single pass reads those; anything else
/// (mixed content, comments, sections, references that it does not know, carriage returns) is left to
/// pugixml, which also names the fault of an ill-formed reply. Either way the tree is the same: an element's
/// text is pugixml's child_value(), and whitespace between elements is dropped unless it is an element's
/// only child.
class ReplyTree {
public:
    using Index = uint32_t;
    /// Of no element: the document itself is element 0, and never anyone's child.
    static constexpr Index none = 0;

    /// Plain, so that room for many is not written until they come; and small, since a reply has many.
    struct Element {
        const char* name;
        const char* text; ///< Empty when it has none.
        uint32_t size;    ///< Of the text.
        Index firstChild;
        Index nextSibling;
        uint32_t nameSize;
    };

    /// Few elements have any, so they are kept apart, in the order of their elements.
    struct Attribute {
        const char* name;
        const char* value;
        uint32_t nameSize = 0;
        uint32_t valueSize = 0;
        Index element = none;
    };

    /// Reads the text, which the tree writes into. Empty, with `fault` and `faultAt` set, when the text is
    /// not well-formed. Without `scans`, pugixml reads it all, as the tests compare.
    explicit ReplyTree(std::string& text, bool scans = true);
    ReplyTree(const ReplyTree&) = delete;
    ReplyTree& operator=(const ReplyTree&) = delete;

    bool ok() const { return mFault.empty(); }
    const std::string& fault() const { return mFault; }
    size_t faultAt() const { return mFaultAt; }
    /// Whether pugixml read it.
    bool isFromFallback() const { return mFallback != nullptr; }
    /// The memory that it holds of its own, besides the text.
    size_t heldBytes() const;

    const Element& operator[](Index index) const { return mElements[index]; }
    std::span<const Attribute> attributesOf(Index element) const;
    /// The first child of that name, or none.
    Index child(Index parent, const char* name) const;
    /// Null if it has none of that name.
    const char* attribute(Index element, const char* name) const;

private:
    /// Grows as a vector does, but adds without a call, and leaves its room untouched.
    class Elements {
    public:
        void reserve(size_t room);
        /// Each member is written into its place: an element built aside and copied whole would be read back
        /// before its parts were stored, which stalls.
        Index add(const char* name, uint32_t nameSize, const char* text, uint32_t size)
        {
            if (mSize == mRoom) [[unlikely]]
                reserve(2 * mRoom + 16);
            Element& element = mData[mSize];
            element.name = name;
            element.text = text;
            element.size = size;
            element.firstChild = none;
            element.nextSibling = none;
            element.nameSize = nameSize;
            return static_cast<Index>(mSize++);
        }
        Element& operator[](size_t index) { return mData[index]; }
        const Element& operator[](size_t index) const { return mData[index]; }
        size_t size() const { return mSize; }
        size_t room() const { return mRoom; }
        void clear() { mSize = 0; }

    private:
        std::unique_ptr<Element[]> mData;
        size_t mSize = 0;
        size_t mRoom = 0;
    };

    bool scan(char* text, size_t size);
    bool pass(char* text, size_t size, std::vector<Index>& unfinished);
    void takeFrom(const pugi::xml_document& document);

    Elements mElements;
    std::vector<Attribute> mAttributes;
    std::unique_ptr<pugi::xml_document> mFallback; ///< Holds what pugixml did not write in place.
    std::string mFault;
    size_t mFaultAt = 0;
};

} // namespace quarn::storage
