#include "reply_tree.h"

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace quarn::storage {
namespace {

// The classes of a byte, as pugixml takes them: one lookup for each character read.
enum : uint8_t {
    space = 1,      // Whitespace.
    nameStart = 2,  // May open a name.
    nameChar = 4,   // May be in a name.
    textStop = 8,   // Ends a run of plain text: the next tag, a reference, a carriage return, a NUL.
    quoteStop = 16, // Ends a run of a value's plain text, as textStop, and also its quotes and whitespace.
};

constexpr auto classes = [] {
    std::array<uint8_t, 256> table{};
    for (const char c : {' ', '\t', '\n', '\r'})
        table[static_cast<unsigned char>(c)] |= space | quoteStop;
    for (int c = 0; c < 256; ++c) {
        const bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
        if (letter || c == '_' || c == ':' || c >= 0x80)
            table[static_cast<size_t>(c)] |= nameStart | nameChar;
        if ((c >= '0' && c <= '9') || c == '-' || c == '.')
            table[static_cast<size_t>(c)] |= nameChar;
    }
    for (const char c : {'<', '&', '\r', '\0'})
        table[static_cast<unsigned char>(c)] |= textStop | quoteStop;
    for (const char c : {'"', '\''})
        table[static_cast<unsigned char>(c)] |= quoteStop;
    return table;
}();

bool is(char c, uint8_t kind)
{
    return classes[static_cast<unsigned char>(c)] & kind;
}

bool isSpace(char c)
{
    return is(c, space);
}

bool isNameStart(char c)
{
    return is(c, nameStart);
}

bool isNameCharacter(char c)
{
    return is(c, nameChar);
}

bool isXmlCharacter(uint32_t c)
{
    return (c >= 0x20 && c <= 0xD7FF) || c == '\t' || c == '\n' || (c >= 0xE000 && c <= 0xFFFD) ||
           (c >= 0x10000 && c <= 0x10FFFF);
}

struct Character {
    char bytes[4];
    size_t size;
};

Character utf8(uint32_t c)
{
    if (c < 0x80)
        return {{static_cast<char>(c)}, 1};
    if (c < 0x800)
        return {{static_cast<char>(0xC0 | c >> 6), static_cast<char>(0x80 | (c & 0x3F))}, 2};
    if (c < 0x10000)
        return {{static_cast<char>(0xE0 | c >> 12), static_cast<char>(0x80 | (c >> 6 & 0x3F)),
                 static_cast<char>(0x80 | (c & 0x3F))},
                3};
    return {{static_cast<char>(0xF0 | c >> 18), static_cast<char>(0x80 | (c >> 12 & 0x3F)),
             static_cast<char>(0x80 | (c >> 6 & 0x3F)), static_cast<char>(0x80 | (c & 0x3F))},
            4};
}

/// A reference at the start of the text, with what it stands for; a length of 0 for one that the scan leaves
/// to pugixml. A carriage return is left too, since pugixml turns it into a line feed.
size_t referenceAt(const char* at, const char* end, Character& character)
{
    static constexpr struct {
        std::string_view text;
        char character;
    } named[] = {{"&lt;", '<'}, {"&gt;", '>'}, {"&amp;", '&'}, {"&quot;", '"'}, {"&apos;", '\''}};
    const std::string_view rest(at, static_cast<size_t>(end - at));
    for (const auto& each : named)
        if (rest.starts_with(each.text)) {
            character = {{each.character}, 1};
            return each.text.size();
        }
    if (!rest.starts_with("&#"))
        return 0;
    const bool isHexadecimal = rest.starts_with("&#x");
    const char* digits = at + 2 + isHexadecimal;
    uint32_t code = 0;
    const auto [stop, error] = std::from_chars(digits, end, code, isHexadecimal ? 16 : 10);
    if (error != std::errc() || stop == end || *stop != ';' || stop - digits > 8 || !isXmlCharacter(code))
        return 0;
    character = utf8(code);
    return static_cast<size_t>(stop + 1 - at);
}

/// Moves `at` to the first byte from it that ends a run of plain text, if one comes before sixteen more would
/// pass `end`; otherwise to where they would. Most texts are shorter than sixteen, so one step finds most.
[[gnu::always_inline]] inline bool findTextStop(char*& at, const char* end)
{
#if defined(__SSE2__)
    const __m128i tag = _mm_set1_epi8('<');
    const __m128i reference = _mm_set1_epi8('&');
    const __m128i carriageReturn = _mm_set1_epi8('\r');
    const __m128i nul = _mm_setzero_si128();
    for (; end - at >= 16; at += 16) {
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at));
        const __m128i stops =
            _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(bytes, tag), _mm_cmpeq_epi8(bytes, reference)),
                         _mm_or_si128(_mm_cmpeq_epi8(bytes, carriageReturn), _mm_cmpeq_epi8(bytes, nul)));
        if (const auto mask = static_cast<unsigned>(_mm_movemask_epi8(stops))) {
            at += std::countr_zero(mask);
            return true;
        }
    }
#else
    (void)at;
    (void)end;
#endif
    return false;
}

/// A run of text or of a value that the scan takes: where it stops, whether it has references, and whether it
/// is all whitespace.
struct Run {
    char* stop;
    bool ok;
    bool hasReferences;
    bool isSpace;
};

/// Up to the next '<', or to `quote` if one is given. A carriage return or NUL is left to pugixml, as is a
/// reference that it does not know; a value gives up at whitespace other than the space, which pugixml
/// would turn into spaces.
[[gnu::always_inline]] inline Run runFrom(char* begin, const char* end, char quote)
{
    const uint8_t stops = quote ? quoteStop : textStop;
    bool hasReferences = false;
    for (char* at = begin;;) {
        if (quote || !findTextStop(at, end)) {
            // Four at a time, as pugixml does. The text ends with a NUL, which stops either kind.
            while (!is(at[0], stops) && !is(at[1], stops) && !is(at[2], stops) && !is(at[3], stops))
                at += 4;
            while (!is(*at, stops))
                ++at;
        }
        if (at == end || *at == '<' || (quote && *at == quote)) {
            if (quote && (at == end || *at != quote))
                return {at, false, false, false};
            // Most texts are data, and the first character tells.
            const bool isSpaceOnly =
                !hasReferences && std::all_of(begin, at, [](char c) { return is(c, space); });
            return {at, true, hasReferences, isSpaceOnly};
        }
        if (*at == '&') {
            Character character{};
            const size_t length = referenceAt(at, end, character);
            if (length == 0)
                return {at, false, false, false};
            hasReferences = true;
            at += length;
        } else if (*at == ' ' || (quote && (*at == '"' || *at == '\''))) {
            ++at; // A value's space, or the quote that does not end it.
        } else {
            // A carriage return, a NUL, or whitespace in a value that pugixml would change.
            return {at, false, false, false};
        }
    }
}

/// Whether the closing tag at `at` (past its "</") ends the element of that name; where it ends, if so.
[[gnu::always_inline]] inline char* closingOf(char* at, const char* end, const char* name, size_t size)
{
    if (static_cast<size_t>(end - at) <= size || !sameBytes(at, name, size))
        return nullptr;
    at += size;
    while (isSpace(*at)) // The text ends with a NUL.
        ++at;
    return *at == '>' ? at + 1 : nullptr;
}

/// Turns the references of a text into their characters where it stands; the new size.
size_t resolve(char* text, size_t size)
{
    const char* end = text + size;
    char* out = text;
    for (const char* at = text; at < end;) {
        if (*at != '&') {
            *out++ = *at++;
            continue;
        }
        Character character{};
        at += referenceAt(at, end, character); // Checked by runFrom.
        std::memcpy(out, character.bytes, character.size);
        out += character.size;
    }
    return static_cast<size_t>(out - text);
}

} // namespace

ReplyTree::ReplyTree(std::string& text, bool scans)
{
    mElements.add("", 0, "", 0);
    if (scans && scan(text.data(), text.size()))
        return;

    mElements.clear();
    mElements.add("", 0, "", 0);
    mAttributes.clear();
    mFallback = std::make_unique<pugi::xml_document>();
    const pugi::xml_parse_result parsed = mFallback->load_buffer_inplace(
        text.data(), text.size(),
        pugi::parse_default | pugi::parse_ws_pcdata_single | pugi::parse_embed_pcdata, pugi::encoding_utf8);
    if (!parsed) {
        mFault = parsed.description();
        mFaultAt = static_cast<size_t>(parsed.offset);
        return;
    }
    takeFrom(*mFallback);
}

void ReplyTree::Elements::reserve(size_t room)
{
    if (room <= mRoom)
        return;
    auto data = std::make_unique_for_overwrite<Element[]>(room);
    std::copy_n(mData.get(), mSize, data.get());
    mData = std::move(data);
    mRoom = room;
}

size_t ReplyTree::heldBytes() const
{
    // What pugixml holds is not told; it is held only for replies that the pass leaves to it.
    return mElements.room() * sizeof(Element) + mAttributes.capacity() * sizeof(Attribute) +
           (mFallback ? 2 * sizeof(pugi::xml_document) : 0);
}

ReplyTree::Index ReplyTree::child(Index parent, const char* name) const
{
    for (Index at = mElements[parent].firstChild; at != none; at = mElements[at].nextSibling)
        if (std::strcmp(mElements[at].name, name) == 0)
            return at;
    return none;
}

std::span<const ReplyTree::Attribute> ReplyTree::attributesOf(Index element) const
{
    // Not std::ranges::equal_range: clang 14, which builds the fuzzers, cannot take it from libstdc++ 12.
    struct ByElement {
        bool operator()(const Attribute& attribute, Index of) const { return attribute.element < of; }
        bool operator()(Index of, const Attribute& attribute) const { return of < attribute.element; }
    };
    const auto [first, last] = std::equal_range(mAttributes.begin(), mAttributes.end(), element, ByElement{});
    return {first, last};
}

const char* ReplyTree::attribute(Index element, const char* name) const
{
    for (const Attribute& attribute : attributesOf(element))
        if (std::strcmp(attribute.name, name) == 0)
            return attribute.value;
    return nullptr;
}

// Each name and text is ended by a NUL written over what followed it: a delimiter that no reader needs any
// more. Most elements are a record's fields, and theirs are written as soon as the field has closed: the '>'
// after the name and the '<' after the text, which a pass that gives up puts back, so that pugixml has the
// text as it came. The others are written once the whole text has been read.
bool ReplyTree::scan(char* text, size_t size)
{
    std::vector<Index> unfinished; ///< In their order: those not written yet.
    if (pass(text, size, unfinished))
        return true;
    for (size_t i = 1, next = 0; i < mElements.size(); ++i) {
        if (next < unfinished.size() && unfinished[next] == i) {
            ++next;
            continue;
        }
        const Element& element = mElements[i];
        const_cast<char*>(element.name)[element.nameSize] = '>';
        if (element.size != 0)
            const_cast<char*>(element.text)[element.size] = '<';
    }
    return false;
}

bool ReplyTree::pass(char* text, size_t size, std::vector<Index>& unfinished)
{
    // Until the end, a size holds this bit when its text has references.
    constexpr uint32_t hasReferences = 1U << 31;
    struct Open {
        Index element;
        /// The child of the element before it at the place of the next child: records mostly have the names
        /// of the one before, in the same order.
        Index likeNext = none;
        Index lastChild = none;
        bool hasSpaceOnly = false; ///< Its text, kept only if nothing else comes.
    };
    if (size >= hasReferences)
        return false;
    // A record's field, its two tags and its text, takes some 30 characters. Room that is not used is not
    // touched either.
    mElements.reserve(size / 16 + 16);
    std::vector<Open> open{{0}};
    bool hasRoot = false;

    const char* const end = text + size;
    char* at = text;
    if (size > 5 && std::memcmp(at, "<?xml", 5) == 0 && isSpace(at[5])) {
        const char* close = std::strstr(at, "?>");
        if (!close)
            return false;
        at += close + 2 - at;
    }
    while (at < end) {
        Open& parent = open.back();
        if (*at != '<') {
            const Run content = runFrom(at, end, 0);
            char* stop = content.stop;
            if (!content.ok || (parent.element == none && !content.isSpace))
                return false; // Outside the document's element, only whitespace is taken.
            Element& element = mElements[parent.element];
            if (parent.element == none || element.firstChild != none) {
                if (!content.isSpace)
                    return false; // Text beside elements.
            } else {
                // Whitespace is kept only as an element's sole child: a child that comes later drops it.
                element.text = at;
                element.size = static_cast<uint32_t>(stop - at) | (content.hasReferences ? hasReferences : 0);
                parent.hasSpaceOnly = content.isSpace;
            }
            at = stop;
            continue;
        }

        if (at + 1 >= end)
            return false;
        if (at[1] == '/') {
            if (open.size() == 1)
                return false;
            const Element& element = mElements[parent.element];
            at = closingOf(at + 2, end, element.name, element.nameSize);
            if (!at)
                return false;
            open.pop_back();
            continue;
        }

        // A start tag: the element is a child of the open one.
        char* name = at + 1;
        if (!isNameStart(*name) || (open.size() == 1 && hasRoot))
            return false;
        if (mElements[parent.element].size != 0) {
            if (!parent.hasSpaceOnly)
                return false; // After text of its parent's own.
            mElements[parent.element].size = 0;
            parent.hasSpaceOnly = false;
        }
        at = name;
        if (parent.likeNext != none) {
            const Element& like = mElements[parent.likeNext];
            if (static_cast<size_t>(end - name) > like.nameSize && sameBytes(name, like.name, like.nameSize))
                at = name + like.nameSize; // The name may go on.
            parent.likeNext = like.nextSibling;
        }
        while (isNameCharacter(*at)) // The text ends with a NUL.
            ++at;
        if (uint64_t{mElements.size()} >= UINT32_MAX || at == end)
            return false;
        const Index index = mElements.add(name, static_cast<uint32_t>(at - name), "", 0);
        const Index previous = parent.lastChild;
        if (previous == none)
            mElements[parent.element].firstChild = index;
        else
            mElements[previous].nextSibling = index;
        parent.lastChild = index;
        hasRoot = true;

        // Most elements are a record's fields: a text, or nothing, and the end.
        if (*at == '>' && open.size() > 1) {
            const Run content = runFrom(at + 1, end, 0);
            if (content.ok && !content.hasReferences && content.stop[0] == '<' && content.stop[1] == '/') {
                Element& element = mElements[index];
                if (char* after = closingOf(content.stop + 2, end, element.name, element.nameSize)) {
                    *at = '\0';
                    if (content.stop != at + 1) {
                        element.text = at + 1;
                        element.size = static_cast<uint32_t>(content.stop - (at + 1));
                        *content.stop = '\0';
                    }
                    at = after;
                    continue;
                }
            }
            if (!content.ok) {
                unfinished.push_back(index);
                return false;
            }
        }
        unfinished.push_back(index);

        // Its attributes, up to the end of the tag.
        bool isEmpty = false;
        for (;;) {
            const bool spaced = at < end && isSpace(*at);
            while (at < end && isSpace(*at))
                ++at;
            if (at == end)
                return false;
            if (*at == '>') {
                ++at;
                break;
            }
            if (*at == '/') {
                if (at + 1 == end || at[1] != '>')
                    return false;
                at += 2;
                isEmpty = true;
                break;
            }
            if (!spaced || !isNameStart(*at))
                return false;
            char* attributeName = at;
            while (at < end && isNameCharacter(*at))
                ++at;
            const auto nameSize = static_cast<uint32_t>(at - attributeName);
            while (at < end && isSpace(*at))
                ++at;
            if (at == end || *at != '=')
                return false;
            ++at;
            while (at < end && isSpace(*at))
                ++at;
            if (at == end || (*at != '"' && *at != '\''))
                return false;
            const char quote = *at++;
            char* value = at;
            const Run content = runFrom(at, end, quote);
            if (!content.ok)
                return false;
            char* close = content.stop;
            const auto valueSize = static_cast<size_t>(close - value);
            mAttributes.push_back(
                {attributeName, value, nameSize,
                 static_cast<uint32_t>(valueSize) | (content.hasReferences ? hasReferences : 0), index});
            at = close + 1;
        }
        if (!isEmpty)
            open.push_back({index, previous != none ? mElements[previous].firstChild : none});
    }
    if (open.size() != 1 || !hasRoot)
        return false;

    const auto finish = [&](const char*& ownText, uint32_t& ownSize) {
        auto* own = const_cast<char*>(ownText);
        if ((ownSize & ~hasReferences) == 0) {
            ownText = "";
            ownSize = 0;
            return;
        }
        ownSize = (ownSize & hasReferences) ? static_cast<uint32_t>(resolve(own, ownSize & ~hasReferences))
                                            : ownSize;
        own[ownSize] = '\0';
    };
    for (const Index i : unfinished) {
        Element& element = mElements[i];
        const_cast<char*>(element.name)[element.nameSize] = '\0';
        finish(element.text, element.size);
    }
    for (Attribute& attribute : mAttributes) {
        const_cast<char*>(attribute.name)[attribute.nameSize] = '\0';
        finish(attribute.value, attribute.valueSize);
    }
    return true;
}

// Without recursion: a reply may nest as deeply as it likes.
void ReplyTree::takeFrom(const pugi::xml_document& document)
{
    struct Step {
        pugi::xml_node node;
        Index element;
    };
    std::vector<Step> steps{{document, none}};
    while (!steps.empty()) {
        const Step step = steps.back();
        steps.pop_back();
        Index last = none;
        for (pugi::xml_node child = step.node.first_child(); child; child = child.next_sibling()) {
            if (child.type() != pugi::node_element)
                continue;
            const char* value = child.child_value();
            const Index index = mElements.add(child.name(), static_cast<uint32_t>(std::strlen(child.name())),
                                              value, static_cast<uint32_t>(std::strlen(value)));
            for (const pugi::xml_attribute attribute : child.attributes())
                mAttributes.push_back({attribute.name(), attribute.value(),
                                       static_cast<uint32_t>(std::strlen(attribute.name())),
                                       static_cast<uint32_t>(std::strlen(attribute.value())), index});
            if (last == none)
                mElements[step.element].firstChild = index;
            else
                mElements[last].nextSibling = index;
            last = index;
            steps.push_back({child, index});
        }
    }
}

} // namespace quarn::storage
