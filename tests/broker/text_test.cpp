/*
 * Checks the text form of paths and values in both directions against the widget schema: what is
 * printed must parse back to an equal value, loosely written input must come out in one normal
 * form, and malformed input must throw SyntaxError. The schema supplies the declared types and
 * spellings that the text alone lacks.
 */
#include "widgets.h"

namespace quarn::test {
namespace {

class Text : public testing::Test {
protected:
    const broker::Schema schema = broker::Schema::load(widgetOptions().prefix + "/share/quarn/schema");
};

TEST_F(Text, PathsRoundTrip)
{
    for (const char* name :
         {"", "NULL", "a:b,c=d.e", "\"quoted\" \\x41\\", "two\nlines", "größe", "\xff\xc3"}) {
        const Path link{"root/quarn", "TEST_Link", {{"To", widget(name)}, {"From", widget()}}};
        // The last path has a link as a key of a link, so quotes and backslashes are escaped once
        // more at each level.
        for (const Path& path : {widget(name), link, link.with("From", link)})
            EXPECT_EQ(parsePath(toText(path), schema), path);
    }
    // Only the quote is escaped; other bytes, even one that is not valid UTF-8, are printed as
    // they are.
    EXPECT_EQ(toText(widget("ö\"\xff")), R"(root/quarn:TEST_Widget.Name="ö\"\xff",Slot=1)");

    const Path bare = parsePath("test_widget.slot=7,name=a:b", schema);
    EXPECT_EQ(bare, (Path{"", "TEST_Widget", {{"Name", "a:b"}, {"Slot", 7}}}));
    // The text says only 7; the type comes from the declaration of Slot.
    EXPECT_EQ(bare["Slot"].type(), CMPI_uint16);
}

TEST_F(Text, MalformedPathsAreRefused)
{
    // 65536 is one more than a uint16 holds, and the last path is sound outside but has a broken
    // reference inside its quotes.
    for (const char* path : {"", "root:", "A.", "A.B", "A.B=\"open", "A.B=\"x\"y", "A.B=\"\\q\"", "A.B=1,",
                             "TEST_Widget.Slot=65536", "TEST_Link.To=\"A.\""})
        EXPECT_THROW(parsePath(path, schema), broker::SyntaxError) << path;
}

TEST_F(Text, ValuesTakeTheirDeclaredType)
{
    const std::tuple<CMPIType, const char*, const char*> accepted[] = {
        {CMPI_string, "a, \"b\"", "a, \"b\""},
        {CMPI_boolean, "TRUE", "true"},
        {CMPI_sint8, "-128", "-128"},
        {CMPI_uint64, "18446744073709551615", "18446744073709551615"},
        {CMPI_real32, "0.1", "0.1"},
        {CMPI_uint16A, "1, 2", "{1, 2}"},
        {CMPI_uint16A, "", "{}"},
        {CMPI_stringA, R"(a,"b,c")", R"({"a", "b,c"})"},
        {CMPI_refA, "TEST_Widget.Name=a,Slot=1", R"({"TEST_Widget.Name=\"a\",Slot=1"})"},
        {CMPI_instance, "TEST_Widget{tags={x}, Size=NULL, Spare=TEST_Widget{}}",
         R"(TEST_Widget{Tags={"x"}, Size=NULL, Spare=TEST_Widget{}})"},
    };
    for (const auto& [type, given, printed] : accepted) {
        const Value value = parseValue(given, type, schema);
        EXPECT_EQ(value.type(), type) << given;
        // The printed form may differ from the given one, as "1, 2" becomes "{1, 2}", but has to
        // parse to the same value.
        EXPECT_EQ(toText(value), printed);
        EXPECT_EQ(parseValue(printed, type, schema), value);
    }

    const std::pair<CMPIType, const char*> refused[] = {
        {CMPI_sint8, "128"}, {CMPI_uint32, "-1"},      {CMPI_uint16A, "1,x"},
        {CMPI_boolean, "1"}, {CMPI_dateTime, "today"}, {CMPI_instance, "TEST_Gadget{}"},
    };
    for (const auto& [type, given] : refused)
        EXPECT_THROW(parseValue(given, type, schema), broker::SyntaxError) << given;
}

} // namespace
} // namespace quarn::test
