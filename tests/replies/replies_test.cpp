// The records of a reply, read through the index that the reply keeps of their children.
#include "exchange.h"
#include "fake_transport.h"
#include "last_replies.h"
#include "listings.h"
#include "name_table.h"
#include "reply_text.h"
#include "text.h"
#include "wbemquarni/request.h"

#include <fmt/format.h>
#include <gmock/gmock.h>

#include <malloc.h>

namespace quarn::storage {
namespace {

using testing::ElementsAre;

const Reply reply("system1: lun-list-info", R"(<kuri version="1"><results status="passed">
  <luns>
    <lun><path>/vol/a/l0</path><size>1</size><size>2</size><online>true</online></lun>
    text between records
    <lun><online>false</online><path>/vol/a/l1</path><size>3</size><nested><path>inner</path></nested></lun>
    <lun/>
    <lun><path>/vol/a/l3</path><size>x</size></lun>
  </luns>
  <luns><lun><path>/vol/b/second-container</path></lun></luns>
</results></kuri>)");

TEST(ReplyRecords, KeepTheOrderAndFindTheFirstOfEachName)
{
    const std::vector<Node> rows = reply.records("luns");
    std::vector<std::string> paths;
    for (const Node& row : rows)
        paths.emplace_back(row.optionalText("path") ? row.optionalText("path") : "-");
    EXPECT_THAT(paths, ElementsAre("/vol/a/l0", "/vol/a/l1", "-", "/vol/a/l3"));

    // Duplicates: the first, as an unindexed search finds it. Fields in any order.
    EXPECT_EQ(rows[0].number("size"), 1U);
    EXPECT_TRUE(rows[0].flag("online"));
    EXPECT_FALSE(rows[1].flag("online"));
    EXPECT_EQ(rows[1].number("size"), 3U);
    EXPECT_STREQ(rows[1].child("nested").text("path"), "inner");
    for (const Node& row : rows)
        EXPECT_STREQ(row.optionalText("absent"), nullptr);
    EXPECT_EQ(reply.records("luns").size(), reply.results().records("luns").size());
}

// Rows for all of their names would be mostly empty, so these are read another way, to the same effect.
TEST(ReplyRecords, ReadAlikeWhenTheyShareFewNames)
{
    const Reply unlike("system1: note-list-info", R"(<kuri version="1"><results status="passed"><notes>
  <note><a>0</a></note><note><b>1</b></note><note><c>2</c></note><note><d>3</d></note><note><e>4</e></note>
  <note><f>5</f></note><note><g>6</g></note><note><h>7</h></note><note><i>8</i></note>
  <note><j>9</j><a>first a</a><a>second a</a></note>
</notes></results></kuri>)");
    const std::vector<Node> rows = unlike.records("notes");
    ASSERT_EQ(rows.size(), 10U);
    EXPECT_EQ(rows[3].number("d"), 3U);
    EXPECT_STREQ(rows[9].text("a"), "first a");
    EXPECT_STREQ(rows[4].optionalText("a"), nullptr);
    EXPECT_THROW(rows[0].text("b"), Failure);
}

// A name that only later records have widens the rows of those before it, which keep what they had.
TEST(ReplyRecords, KeepTheirFieldsWhenALaterRecordAddsAName)
{
    std::string text = R"(<kuri version="1"><results status="passed"><luns>)";
    for (int i = 0; i < 40; ++i) {
        text += fmt::format("<lun><path>/vol/a/l{}</path><size>{}</size>", i, i);
        if (i >= 10)
            text += fmt::format("<clone-parent>/vol/a/p{}</clone-parent>", i);
        if (i == 30 || i == 39)
            text += "<note>late</note>";
        text += "</lun>";
    }
    const Reply widened("system1: lun-list-info", text + "</luns></results></kuri>");
    const std::vector<Node> rows = widened.records("luns");
    ASSERT_EQ(rows.size(), 40U);
    const Field path("path");
    const Field parent("clone-parent");
    const Field note("note");
    for (int i = 0; i < 40; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(rows[i].text(path), fmt::format("/vol/a/l{}", i));
        EXPECT_EQ(rows[i].number("size"), static_cast<uint64_t>(i));
        EXPECT_EQ(rows[i].optionalText(parent) ? rows[i].optionalText(parent) : "-",
                  i >= 10 ? fmt::format("/vol/a/p{}", i) : "-");
        EXPECT_EQ(rows[i].optionalText(note) != nullptr, i == 30 || i == 39);
    }
}

// A reader keeps one Field for a loop over records, and may take it on to the records of another reply.
TEST(ReplyRecords, AFieldFindsItsColumnInEachContainerThatItReads)
{
    const Reply reordered("system1: lun-list-info", R"(<kuri version="1"><results status="passed"><luns>
  <lun><size>7</size><online>true</online><path>/vol/c/l0</path></lun>
  <lun><size>8</size><online>false</online></lun>
</luns></results></kuri>)");
    const Field path("path");
    const Field size("size");
    const std::vector<Node> first = reply.records("luns");
    const std::vector<Node> second = reordered.records("luns");
    EXPECT_STREQ(first[0].text(path), "/vol/a/l0");
    EXPECT_STREQ(second[0].text(path), "/vol/c/l0");
    EXPECT_EQ(second[1].number(size), 8U);
    EXPECT_STREQ(second[1].optionalText(path), nullptr);
    EXPECT_STREQ(first[1].text(path), "/vol/a/l1");
    EXPECT_EQ(first[1].number(size), 3U);
    EXPECT_THROW(first[2].text(path), Failure);

    const Field absent("absent");
    EXPECT_STREQ(first[0].optionalText(absent), nullptr);
    EXPECT_STREQ(second[0].optionalText(absent), nullptr);
}

TEST(ReplyRecords, FailAsBeforeForWhatIsMissingOrMalformed)
{
    const std::vector<Node> rows = reply.records("luns");
    EXPECT_THROW(rows[2].text("path"), Failure);
    EXPECT_THROW(rows[3].number("size"), Failure);
    EXPECT_THROW(reply.records("disks"), Failure);
    try {
        rows[2].text("path");
    } catch (const Failure& failure) {
        EXPECT_STREQ(failure.what(), "system1: lun-list-info: the reply lacks 'path'");
    }
}

/// A storage system that the fake transport answers for.
const Filer filer{.mFilerID = "system1",
                  .mHost = "system1",
                  .mUserName = "smis",
                  .mPwd = "secret",
                  .mComType = MX_HTTPS,
                  .mPort = 443,
                  .mDevice = MX_FILER};

// Within a request, a listing that is asked each time and whose reply has the text of the last one is read
// from that one; any other reply is read anew. One that the request remembers is not asked again, whatever
// the storage system would now answer.
TEST(Listings, TakeAnEqualReplyWithinARequest)
{
    const auto named = [](const char* container, const char* record, const char* field, const char* name) {
        return fmt::format(
            R"(<kuri version="1"><results status="passed"><{0}><{1}><{2}>{3}</{2}></{1}></{0}>)"
            "</results></kuri>",
            container, record, field, name);
    };
    const auto read = [&](const Listing& listing, const std::string& answer) {
        fuzz::answerWith(answer);
        return list(&filer, listing);
    };
    const std::string a = named("luns", "lun-info", "path", "/vol/a/l");
    const std::string b = named("luns", "lun-info", "path", "/vol/b/l");
    const std::string volumeA = named("volumes", "volume-info", "name", "a");
    const std::string volumeB = named("volumes", "volume-info", "name", "b");

    beginQUARNRequest();
    const Rows first = read(lunListing, a);
    const Rows again = read(lunListing, a);
    const Rows changed = read(lunListing, b);
    const Rows back = read(lunListing, a);
    const Rows volumes = read(volumeListing, volumeA);
    const Rows volumesAgain = read(volumeListing, volumeB);
    endQUARNRequest();
    EXPECT_EQ(again.reply, first.reply);
    EXPECT_NE(changed.reply, first.reply);
    EXPECT_NE(back.reply, first.reply); // Not the last one.
    EXPECT_STREQ(first.nodes.at(0).text("path"), "/vol/a/l");
    EXPECT_STREQ(changed.nodes.at(0).text("path"), "/vol/b/l");
    EXPECT_STREQ(back.nodes.at(0).text("path"), "/vol/a/l");
    EXPECT_EQ(volumesAgain.reply, volumes.reply);
    EXPECT_STREQ(volumesAgain.nodes.at(0).text("name"), "a");

    EXPECT_NE(read(lunListing, a).reply, read(lunListing, a).reply); // Outside a request.
    EXPECT_STREQ(read(volumeListing, volumeB).nodes.at(0).text("name"), "b");
}

// A later request whose listing is answered with the text of the last reply to it takes that reply, for
// listings that are asked each time and for small ones that a request remembers; any other answer is read
// anew.
TEST(Listings, TakeAnEqualReplyOfAnEarlierRequest)
{
    const auto read = [&](const Listing& listing, const std::string& answer) {
        fuzz::answerWith(answer);
        beginQUARNRequest();
        Rows rows = list(&filer, listing);
        endQUARNRequest();
        return rows;
    };
    const auto named = [](const char* container, const char* record, const char* field, const char* name) {
        return fmt::format(
            R"(<kuri version="1"><results status="passed"><{0}><{1}><{2}>{3}</{2}></{1}></{0}>)"
            "</results></kuri>",
            container, record, field, name);
    };
    const std::string a = named("luns", "lun-info", "path", "/vol/a/earlier");
    const std::string b = named("luns", "lun-info", "path", "/vol/b/earlier");
    const std::string volume = named("volumes", "volume-info", "name", "earlier");

    const Rows first = read(lunListing, a);
    EXPECT_EQ(read(lunListing, a).reply, first.reply);
    const Rows changed = read(lunListing, b);
    EXPECT_NE(changed.reply, first.reply);
    EXPECT_STREQ(changed.nodes.at(0).text("path"), "/vol/b/earlier");
    const Rows back = read(lunListing, a);
    EXPECT_NE(back.reply, first.reply); // Not the last one.
    EXPECT_STREQ(back.nodes.at(0).text("path"), "/vol/a/earlier");
    EXPECT_EQ(read(volumeListing, volume).reply, read(volumeListing, volume).reply);
    const std::string large = named("volumes", "volume-info", "name", std::string(300 << 10, 'v').c_str());
    const Rows largeFirst = read(volumeListing, large);
    EXPECT_NE(read(volumeListing, large).reply, largeFirst.reply);

    // A listing with other filters is another request.
    fuzz::answerWith(a);
    beginQUARNRequest();
    const Rows filtered = list(&filer, lunListing, {{"volume", "a"}});
    endQUARNRequest();
    EXPECT_NE(filtered.reply, back.reply);
    // Outside a request, every reply is read anew.
    fuzz::answerWith(a);
    EXPECT_NE(list(&filer, lunListing).reply, back.reply);
}

// The last replies take up to their room, the least recently used giving way; one larger than a share of the
// room is not kept at all, nor are more of one request's than a quarter of the room.
TEST(LastReplies, KeepTheLatestUsedWithinTheirRoom)
{
    const auto keptOf = [](size_t size) {
        return KeptReply{std::make_shared<const std::string>(size, 'x'),
                         std::make_shared<const Reply>("system1: lun-list-info",
                                                       R"(<kuri><results status="passed"/></kuri>)")};
    };
    const size_t each = LastReplies::costOf("a", keptOf(40));
    LastReplies replies(10 * each, 60);
    // Each by a request of its own.
    const auto keep = [&](char key, const KeptReply& one) {
        size_t left = 0;
        replies.keep(std::string(1, key), one, left);
    };
    const auto find = [&](char key) { return replies.find(std::string(1, key)); };
    const KeptReply large = keptOf(61);
    std::vector<KeptReply> kept;
    for (int i = 0; i < 10; ++i)
        kept.push_back(keptOf(40));
    for (int i = 0; i < 10; ++i)
        keep(static_cast<char>('a' + i), kept[i]);
    EXPECT_EQ(replies.size(), 10 * each);
    EXPECT_EQ(find('a')->reply, kept[0].reply); // Now the latest used.
    keep('k', kept[1]);
    EXPECT_FALSE(find('b'));
    EXPECT_EQ(find('a')->reply, kept[0].reply);
    EXPECT_EQ(find('k')->reply, kept[1].reply);
    EXPECT_EQ(replies.size(), 10 * each);

    keep('a', kept[2]); // Replaced.
    EXPECT_EQ(find('a')->reply, kept[2].reply);
    EXPECT_EQ(replies.size(), 10 * each);
    keep('a', large); // Too large: the older one goes too, as it no longer answers.
    EXPECT_FALSE(find('a'));
    EXPECT_EQ(replies.size(), 9 * each);

    // One request that reads more than a quarter of the room leaves the rest to the others.
    size_t left = 0;
    for (char key = 'p'; key < 'z'; ++key)
        replies.keep(std::string(1, key), kept[0], left);
    EXPECT_EQ(left, 2 * each);
    EXPECT_TRUE(find('p'));
    EXPECT_TRUE(find('q'));
    EXPECT_FALSE(find('r'));
    EXPECT_EQ(replies.size(), 10 * each);
}

// What they hold stays within the room, however small the replies and however many requests they answer.
TEST(LastReplies, HoldNoMoreThanTheirRoom)
{
    constexpr size_t room = 256 << 10;
    LastReplies replies(room, room / 4);
    const std::string empty = R"(<kuri version="1"><results status="passed"><luns/></results></kuri>)";
    const auto held = [] {
        const struct mallinfo2 info = mallinfo2();
        return info.uordblks + info.hblkhd;
    };
    const size_t before = held();
    for (int i = 0; i < 20'000; ++i) {
        const std::string request = fmt::format(
            R"(<kuri version="1"><lun-list-info><serial-number>{:08}</serial-number></lun-list-info></kuri>)",
            i);
        size_t left = 0;
        replies.keep(fmt::format("system1:443 smis\n{}", request),
                     {std::make_shared<const std::string>(empty),
                      std::make_shared<const Reply>("system1:443: lun-list-info", empty)},
                     left);
    }
    EXPECT_LE(replies.size(), room);
    // Signed: a sanitizer's allocator may leave the figures where they were.
    EXPECT_LE(static_cast<long long>(held()) - static_cast<long long>(before), static_cast<long long>(room));
}

// The same for replies of many small records, whose parse holds more than their text.
TEST(LastReplies, HoldNoMoreThanTheirRoomForDenseListings)
{
    constexpr size_t room = 4 << 20;
    LastReplies replies(room);
    std::string text = R"(<kuri version="1"><results status="passed"><luns>)";
    for (int i = 0; i < 1000; ++i)
        text += "<lun><id>1</id><on>1</on><ro>0</ro><bs>9</bs></lun>";
    text += "</luns></results></kuri>";
    const auto held = [] {
        const struct mallinfo2 info = mallinfo2();
        return info.uordblks + info.hblkhd;
    };
    const size_t before = held();
    for (int i = 0; i < 100; ++i) {
        size_t left = 0;
        replies.keep(fmt::format("system1:443 smis\n{}", i),
                     {std::make_shared<const std::string>(text),
                      std::make_shared<const Reply>("system1:443: lun-list-info", text)},
                     left);
    }
    EXPECT_LE(static_cast<long long>(held()) - static_cast<long long>(before), static_cast<long long>(room));
}

// A reply that the single pass leaves to pugixml, as one with carriage returns, is not kept: what pugixml
// holds of it is not told.
TEST(LastReplies, KeepNoReplyThatPugixmlRead)
{
    LastReplies replies;
    const std::string text =
        "<kuri version=\"1\"><results status=\"passed\"><luns>\r\n<lun><id>1</id></lun>\r\n"
        "</luns></results></kuri>";
    size_t left = 0;
    const KeptReply parsed{std::make_shared<const std::string>(text),
                           std::make_shared<const Reply>("system1:443: lun-list-info", text)};
    ASSERT_TRUE(parsed.reply->isFromFallback());
    replies.keep("a", parsed, left);
    EXPECT_FALSE(replies.find("a"));
    EXPECT_EQ(replies.size(), 0U);
}

// A request that remembers many listings still keeps the last reply of one that it asks each time.
TEST(Listings, KeepTheLastReplyOfAListingAskedEachTimeAmongManyRemembered)
{
    const std::string luns = fmt::format(
        R"(<kuri version="1"><results status="passed"><luns><lun-info><path>{}</path></lun-info></luns>)"
        "</results></kuri>",
        std::string(1100 << 10, 'p'));
    const std::string volume = R"(<kuri version="1"><results status="passed"><volumes><volume-info>)"
                               "<name>v</name></volume-info></volumes></results></kuri>";
    beginQUARNRequest();
    fuzz::answerWith(luns);
    const Rows first = list(&filer, lunListing);
    fuzz::answerWith(volume);
    for (int i = 0; i < 300; ++i)
        list(&filer, volumeListing, {{"name", fmt::format("v{}", i).c_str()}});
    fuzz::answerWith(luns);
    const Rows again = list(&filer, lunListing);
    endQUARNRequest();
    EXPECT_EQ(again.reply, first.reply);
}

// A reply that the request keeps for comparison is repaired as any other.
TEST(Listings, RepairAReplyThatTheyKeep)
{
    fuzz::answerWith(R"(<kuri version="1"><results status="passed"><luns><lun-info><path>/vol/a/)"
                     "\xFF</path></lun-info></luns></results></kuri>");
    beginQUARNRequest();
    const Rows rows = list(&filer, lunListing);
    endQUARNRequest();
    EXPECT_STREQ(rows.nodes.at(0).text("path"), "/vol/a/\uFFFD");
}

// A copy is repaired as the text would be in place, wherever the bytes that need it stand: the copy goes by
// pieces of some kilobytes, and a character may straddle two of them.
TEST(ReplyTexts, ARepairedCopyIsTheTextRepairedInPlace)
{
    const std::string plain(10'000, 'a');
    const std::string cases[] = {
        "",
        plain,
        plain.substr(0, 4095) + "\xC3\xA9" + plain, // A character across the first two pieces.
        plain + "\xFF&#1;" + plain.substr(0, 100),
        "\x01" + plain,
        plain.substr(0, 8192) + "Z\xFCrich",
    };
    for (const std::string& text : cases) {
        std::string inPlace = text;
        repairText(inPlace);
        EXPECT_EQ(repairedCopy(text), inPlace) << text.size();
    }
    EXPECT_EQ(repairedCopy(cases[2]), cases[2]);
    EXPECT_EQ(repairedCopy(cases[5]).substr(8192), "Z\uFFFDrich");
}

// A reply that repeats the earlier one is recognised without a copy; any other comes out whole, wherever it
// parts from the earlier one, and however it arrives.
TEST(ReplyTexts, AreTheEarlierOneOnlyWhenTheyRepeatItWhole)
{
    const std::string earlier = "<kuri>abcdef</kuri>";
    const struct {
        std::vector<std::string> chunks;
        const std::string* earlier;
    } cases[] = {
        {{"<kuri>abc", "def</kuri>"}, &earlier},
        {{"<kuri>abcdef</kuri>"}, &earlier},
        {{"<kuri>abc", "deX</kuri>"}, &earlier},
        {{"<kuri>aXc", "def</kuri>"}, &earlier},
        {{"<kuri>abc"}, &earlier},
        {{"<kuri>abc", "def</kuri>", "<more/>"}, &earlier},
        {{"", "<kuri>abcdef</kuri>", ""}, &earlier},
        {{"<kuri>abc", "def</kuri>"}, nullptr},
        {{}, nullptr},
    };
    for (const auto& each : cases) {
        std::string whole;
        ReplyText text(each.earlier);
        text.reserve(64);
        for (const std::string& chunk : each.chunks) {
            text.append(chunk.data(), chunk.size());
            whole += chunk;
            EXPECT_EQ(text.size(), whole.size());
        }
        SCOPED_TRACE(whole);
        const bool repeats = each.earlier && whole == *each.earlier;
        EXPECT_EQ(text.isEarlier(), repeats);
        if (!repeats) {
            const std::string taken = text.take();
            EXPECT_EQ(taken, whole);
            EXPECT_GE(taken.capacity(), 64U); // Reserved, not grown into.
        }
    }
}

// Names that collide in a small table, and more of them than it was made for.
TEST(NameTables, KeepTheFirstValueOfEachNameAsTheyGrow)
{
    std::vector<std::string> names;
    for (int i = 0; i < 300; ++i)
        names.push_back(fmt::format("/vol/vol{}/lun{}", i % 7, i));
    NameTable<int> table(3);
    EXPECT_EQ(table.find("/vol/vol0/lun0"), nullptr);
    for (size_t i = 0; i < names.size(); ++i)
        EXPECT_EQ(table.add(names[i], static_cast<int>(i)), static_cast<int>(i));
    for (size_t i = 0; i < names.size(); ++i)
        EXPECT_EQ(table.add(names[i], -1), static_cast<int>(i)) << names[i];
    EXPECT_EQ(table.size(), names.size());
    for (size_t i = 0; i < names.size(); ++i) {
        ASSERT_TRUE(table.contains(names[i]));
        EXPECT_EQ(*table.find(names[i]), static_cast<int>(i));
    }
    EXPECT_FALSE(table.contains("/vol/vol0/lun"));
    EXPECT_FALSE(table.contains(""));
    EXPECT_EQ(NameTable<int>().find("x"), nullptr);
}

// The slot comes from the hash's low bits, which every letter must reach: names of one volume differ only in
// their last letters.
TEST(NameTables, SpreadNamesThatDifferOnlyAtTheirEnds)
{
    const auto slotsTaken = [](const std::vector<std::string>& names, unsigned bits) {
        std::set<uint64_t> slots;
        for (const std::string& name : names)
            slots.insert(NameTable<int>::hashOf(name) & ((uint64_t{1} << bits) - 1));
        return slots.size();
    };
    for (const std::string_view stem :
         {"", "a", "abc", "/vol/d/", "/vol/data/lun1", "/vol/vol1/lun_0001/", "G001000"}) {
        std::vector<std::string> last;
        for (int c = 0; c < 256; ++c)
            last.push_back(std::string(stem) + static_cast<char>(c));
        EXPECT_GT(slotsTaken(last, 10), 180U) << '"' << stem << '"'; // 226 for a random hash
    }
    std::vector<std::string> lastTwo;
    for (int i = 0; i < 65536; ++i)
        lastTwo.push_back(
            fmt::format("/vol/v1/lun_00{:c}{:c}", static_cast<char>(i >> 8), static_cast<char>(i)));
    EXPECT_GT(slotsTaken(lastTwo, 10), 1000U);
    EXPECT_GT(slotsTaken(lastTwo, 15), 27000U); // 28,333 for a random hash
}

// A request's texts are escaped as a document writer would, control characters and all, up to a NUL.
TEST(Requests, GoOutEscapedAsElements)
{
    fuzz::answerWith(R"(<kuri version="1"><results status="passed"/></kuri>)");
    const KURIServer server{"system1", 443, true, "smis", "secret"};
    KURIElement request{"volume-rename", "", {{"name", "a&b<c>d\re\tf\ng\x01h\x1fi"}, {"empty"}}};
    request.children.push_back({"outer", "", {{"inner", std::string("before\0after", 12)}}});
    exchange(server, request);
    EXPECT_EQ(fuzz::lastRequest(),
              "<kuri version=\"1\"><volume-rename><name>a&amp;b&lt;c&gt;d&#13;e\tf\ng&#01;h&#31;i"
              "</name><empty/><outer><inner>before</inner></outer></volume-rename></kuri>");
}

} // namespace
} // namespace quarn::storage
