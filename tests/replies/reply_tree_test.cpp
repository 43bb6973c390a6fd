// The scan of a reply against pugixml, which reads whatever the scan leaves: both must give the same tree.
#include "reply_tree.h"

#include <fmt/format.h>
#include <gmock/gmock.h>

#include <random>

namespace quarn::storage {
namespace {

/// The tree as text, with every name, text and attribute, so that two trees compare as strings.
std::string shapeOf(const ReplyTree& tree)
{
    // Filled in document order, one line per element, so that a failed comparison shows the first
    // element where two trees part.
    std::string shape;
    struct Step {
        ReplyTree::Index element;
        // Without the depth, an element b inside a and an element b after a would give the same
        // lines, and trees that nest differently would compare equal.
        int depth;
    };
    // An explicit stack instead of recursion, because one of the tests nests elements 100,000
    // deep, which could exhaust the call stack. ReplyTree::none has two uses here: it is the index
    // above the outermost element, where the walk starts, and the mark that ends a chain of
    // siblings.
    std::vector<Step> steps{{ReplyTree::none, 0}};
    while (!steps.empty()) {
        // This has to be a copy, since pop_back() destroys the entry and the insertion of the
        // children may move the others.
        const Step step = steps.back();
        steps.pop_back();
        const ReplyTree::Element& element = tree[step.element];
        shape += fmt::format("{} <{}", step.depth, element.name);
        for (const ReplyTree::Attribute& attribute : tree.attributesOf(step.element)) {
            shape += fmt::format(" {}=[{}]", attribute.name, attribute.value);
            // Equal lengths mean that the nul comes exactly where the stored size ends, so a name
            // or value reads the same as a C string and by its size.
            EXPECT_EQ(std::strlen(attribute.name), attribute.nameSize);
            EXPECT_EQ(std::strlen(attribute.value), attribute.valueSize);
        }
        EXPECT_EQ(std::strlen(element.text), element.size) << element.name;
        EXPECT_EQ(std::strlen(element.name), element.nameSize);
        shape += fmt::format(">[{}]\n", element.text);
        std::vector<Step> children;
        for (ReplyTree::Index at = element.firstChild; at != ReplyTree::none; at = tree[at].nextSibling)
            children.push_back({at, step.depth + 1});
        // Pushed from last to first, so that the first child is popped next. With children a and
        // b, a and all that is below it are written before b.
        steps.insert(steps.end(), children.rbegin(), children.rend());
    }
    return shape;
}

struct Read {
    bool scanned; ///< Rather than left to pugixml.
    std::string shape;
};

/// The text read both ways. Both fail alike, or give the same tree.
Read readBothWays(const std::string& text)
{
    // Each tree gets a text of its own, so neither reading can affect the other. Both strings are
    // declared before the trees and so outlive them.
    std::string scanned = text;
    std::string parsed = text;
    const ReplyTree tree(scanned);
    // The false switches the scan off, which makes this tree pugixml's own reading and the measure
    // for the other.
    const ReplyTree reference(parsed, false);
    EXPECT_EQ(tree.ok(), reference.ok()) << text;
    EXPECT_EQ(tree.fault(), reference.fault()) << text;
    EXPECT_EQ(tree.faultAt(), reference.faultAt()) << text;
    const std::string shape = shapeOf(tree);
    EXPECT_EQ(shape, shapeOf(reference)) << text;
    // An ill-formed text counts as not scanned, whichever way it was read, because ok() is
    // required too.
    return {tree.ok() && !tree.isFromFallback(), shape};
}

TEST(ReplyTrees, AreTheSameScannedOrParsed)
{
    const struct {
        std::string_view text;
        // False covers two groups: well-formed texts that end up with pugixml, and ill-formed
        // ones, for which readBothWays() never reports a scan.
        bool scanned;
    } cases[] = {
        {R"(<kuri version="1"><results status="passed"/></kuri>)", true},
        {"<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<kuri>\n  <a>x</a>\n  <b> </b>\n  "
         "<c></c><d/>\n</kuri>\n",
         true},
        {"<kuri><a>&lt;&gt;&amp;&quot;&apos; &#65;&#x263A;&#x1F600;</a></kuri>", true},
        {"<kuri a='it\"s' b=\"it's\" c=\"&amp;&#9;\" d=\"\"><x-y.z_1:w>\xC3\xA9</x-y.z_1:w></kuri>", true},
        {"<kuri>\n\t<a >1</a\n>\t<b\n/></kuri>", true},
        {"<kuri><a> &#32; </a><b>\t\n</b></kuri>", true},
        {"<kuri><r><a>1</a><b>2</b></r><r><a>3</a><bb>4</bb><b>5</b></r><r><aa>6</aa></r></kuri>", true},
        // What the scan leaves to pugixml.
        {"<kuri>text<a/>more</kuri>", false},
        {"<kuri><a>1</a>text</kuri>", false},
        {"<kuri><!-- a comment --><a>1</a></kuri>", false},
        {"<kuri><a><![CDATA[<b>]]></a></kuri>", false},
        {"<kuri><a>line\r\nbreak</a></kuri>", false},
        {"<kuri><a>&unknown;</a></kuri>", false},
        {"<kuri><a>&#65</a></kuri>", false},
        {"<kuri a=\"tab\there\"/>", false},
        {"<kuri a=\"line\nbreak\"/>", false},
        {"<!DOCTYPE kuri><kuri/>", false},
        {"\xEF\xBB\xBF<kuri/>", false},
        {"<kuri/><second/>", false},
        {"text<kuri/>", false},
        {"<kuri><?pi data?></kuri>", false},
        {std::string_view("<kuri><a>nul\0here</a></kuri>", 27), false},
        // Ill-formed: pugixml names the fault.
        {"", false},
        {"<kuri>", false},
        {"<kuri><a></b></kuri>", false},
        {"<kuri><a></ab></a></kuri>", false},
        {"<kuri></kuri></kuri>", false},
        {"<kuri a=1/>", false},
        {"<kuri a=\"1\"b=\"2\"/>", false},
        {"<kuri a=\"<\"/>", false},
        {"<1kuri/>", false},
        {"<kuri><a>1</a", false},
        {"<kuri><", false},
        {"<kuri/", false},
        {"</kuri>", false},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.text);
        EXPECT_EQ(readBothWays(std::string(each.text)).scanned, each.scanned);
    }
}

TEST(ReplyTrees, ReadAllOfWhatNestsDeepOrHasManyAttributes)
{
    // The closing tags match the opening ones, so this is one well-formed chain of 100,000
    // elements. It fails if either reading, or the walk in shapeOf(), cannot cope with the depth.
    std::string text;
    for (int i = 0; i < 100'000; ++i)
        text += "<a>";
    for (int i = 0; i < 100'000; ++i)
        text += "</a>";
    EXPECT_TRUE(readBothWays(text).scanned);
    // Takes the last bracket off the outermost closing tag. The fault thus shows only at the very
    // end, and both readings must still report the same one at the same place.
    text.pop_back();
    EXPECT_FALSE(readBothWays(text).scanned);

    // 70,000 is more than the 65,535 that an unsigned 16-bit count can hold. The names differ by
    // their number, and status comes after them all, so the lookup below has to get past every
    // one.
    std::string attributes;
    for (int i = 0; i < 70'000; ++i)
        attributes += fmt::format(" a{}='1'", i);
    // The second ending has a raw tab in a value, which leaves the document to pugixml. The lookup
    // of status is so tried on a scanned tree and on a parsed one.
    for (const char* last : {" status='passed'", " status='passed' odd=\"\t\""}) {
        std::string wide = "<kuri><results" + attributes + last + "/></kuri>";
        EXPECT_EQ(readBothWays(wide).scanned, std::string_view(last).find('\t') == std::string_view::npos);
        const ReplyTree tree(wide);
        const char* status =
            tree.attribute(tree.child(tree.child(ReplyTree::none, "kuri"), "results"), "status");
        ASSERT_NE(status, nullptr);
        EXPECT_STREQ(status, "passed");
    }
}

/// Documents made of the pieces that replies have, and of some that they should not.
std::string randomDocument(std::mt19937& random)
{
    static const char* const names[] = {"a",   "lun-info", "path", "size",
                                        "x.y", "ns:z",     "_q",   "\xC3\xA9t\xC3\xA9"};
    // These serve as element texts and as attribute values. The one made of both quotes ends any
    // attribute value early, and so makes the document ill-formed there.
    static const char* const texts[] = {
        "", "1073741824", "/vol/vol0/lun0", "true", " ", "\n  ", "a b", "&lt;x&gt;", "&amp;&#38;", "&#x263A;",
        "\xE2\x82\xAC", "&bogus;", "\r", "]]>", "'\"", "&#1;", "&#xD;",
        // Longer than the sixteen bytes that the scan looks at in one step, with a stop on either side.
        "0123456789abcdef", "0123456789abcde&amp;", "0123456789abcdef&lt;0123456789abcdef",
        "/vol/vol0/a-lun-name-of-thirty\r", "0123456789abcdefghijklmnopqrstuv&bogus;"};
    // The empty string is listed three times in seven to make no space the likeliest pick.
    static const char* const spaces[] = {"", "", "", " ", "\n", "\n  ", "\t"};
    static const char* const oddities[] = {"<!--c-->", "<![CDATA[c]]>", "<?p?>", "text", "</z>", "<", "&"};
    const auto pick = [&](const auto& from) { return from[random() % std::size(from)]; };

    std::string text = random() % 3 == 0 ? "<?xml version=\"1.0\"?>" : "";
    text += pick(spaces);
    // The names of the elements not yet closed, outermost first. Closing tags are written from its
    // end, which keeps the nesting right unless an oddity breaks it.
    std::vector<std::string> open;
    int elements = 0;
    const auto start = [&] {
        std::string name = pick(names);
        text += '<' + name;
        for (auto i = random() % 3; i > 0; --i) {
            const char quote = random() % 2 ? '"' : '\'';
            text += fmt::format(" {}{}={}{}{}", pick(names), pick(spaces), quote, pick(texts), quote);
        }
        ++elements;
        // One element in five closes itself and is not put on the stack. If that happens to the
        // outermost one, the loop below does not run at all.
        if (random() % 5 == 0) {
            text += random() % 2 ? "/>" : " />";
            return;
        }
        text += '>';
        open.push_back(name);
    };
    start();
    while (!open.empty() && elements < 60) {
        // Steps 0 to 2 open a child while fewer than six elements are open; at six they fall to
        // the next branch and close one instead. Steps 3 to 5 write a text before closing, which
        // gives mixed content if the element already has children.
        const auto step = random() % 10;
        if (random() % 40 == 0)
            text += pick(oddities);
        if (step < 3 && open.size() < 6) {
            text += pick(spaces);
            start();
        } else if (step < 6) {
            text += pick(texts);
            text += "</" + open.back() + pick(spaces) + '>';
            open.pop_back();
        } else {
            text += pick(spaces);
            text += "</" + open.back() + '>';
            open.pop_back();
        }
    }
    // Elements are left open here only if the limit of 60 ended the loop. Before each closing tag
    // there is a chance of one in fifty to stop, which leaves the document cut short.
    while (!open.empty() && random() % 50) {
        text += "</" + open.back() + '>';
        open.pop_back();
    }
    return text + pick(spaces);
}

TEST(ReplyTrees, AreTheSameScannedOrParsedForAnyDocument)
{
    // A fixed seed, so that a failing document comes up again when the same build is run again.
    std::mt19937 random(7);
    int scanned = 0;
    constexpr int documents = 20'000;
    // Stops at the first document that fails, as its text is already in the message and thousands
    // more would bury it.
    for (int i = 0; i < documents && !testing::Test::HasFailure(); ++i)
        scanned += readBothWays(randomDocument(random)).scanned;
    // Both ways must be taken often, or the comparison shows little.
    EXPECT_GT(scanned, documents / 10);
    // With 20,000 documents, the scan must have read more than 2,000 and fewer than 18,000.
    EXPECT_LT(scanned, documents * 9 / 10);
}

} // namespace
} // namespace quarn::storage
