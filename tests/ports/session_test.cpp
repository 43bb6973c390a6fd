// iSCSI sessions and portal groups, which have libraries but no providers.
#include "filters/ports.h"
#include "harness/model_test.h"

#include <nlohmann/json.hpp>

namespace quarn::test {
namespace {

using testing::EndsWith;

// The libraries are called directly here. Many tests place a fault by counting snmp-get requests,
// so they depend on how many objects a library reads and in which order; a change to either shifts
// the fault to another object.
class IscsiMib : public ModelTest {
protected:
    /// Overrides one object below the iSCSI MIB's root on alpha.
    void setObject(const std::string& oid, const std::string& value)
    {
        // The argument is the part below the root: "11.1.1.12.1.1.2" is column 12 of the session
        // table, and its last number is the session's row.
        lab.insert("alpha", "snmp-objects", {{"object-id", "1.3.6.1.3.9999.1." + oid}, {"value", value}});
    }

    /// After `skip` good reads, the next one finds no object.
    void loseObject(int skip)
    {
        // Removes faults left from an earlier call, which could otherwise hit a read before the
        // intended one.
        lab.heal();
        // The fault strikes once, so the reads after the lost object succeed again.
        lab.fail({.request = "snmp-get", .skip = skip, .times = 1, .how = Refuse{.number = 9003}});
    }

    Texts tsihs(Hint filter, Hint tag = {})
    {
        return texts(must(sessions.associators("alpha", filter, tag)), "TSIH");
    }

    const ImplementationLibrary sessions = library("libiscsisessioncore.so");
    const ImplementationLibrary groups = library("libiscsiportalgroupcore.so");
};

TEST_F(IscsiMib, SessionShowsItsRowAndItsNodesDefaults)
{
    const std::vector<Instance> all = must(sessions.instances("alpha"));
    // The three sessions have the TSIHs 17, 18 and 23 in this order, which the tests below rely
    // on.
    ASSERT_THAT(texts(all, "SessionType"), ElementsAre("3", "3", "2"));
    EXPECT_THAT(all[0], HasProperties({{"TSIH", "17"},
                                       {"Directionality", "2"},
                                       {"EndpointName", "iqn.2010-01.com.example:web1t1000"},
                                       {"CurrentConnections", "2"},
                                       {"InitialR2T", "true"},
                                       {"ImmediateData", "false"},
                                       {"MaxOutstandingR2T", "2"},
                                       {"MaxUnsolicitedFirstDataBurstLength", "65536"},
                                       {"MaxDataBurstLength", "262144"},
                                       {"DataSequenceInOrder", "true"},
                                       {"DataPDUInOrder", "false"},
                                       {"ErrorRecoveryLevel", "1"},
                                       {"DefaultTimeToWait", "2"},
                                       {"DefaultTimeToRetain", "20"},
                                       {"MaxConnectionsPerSession", "4"},
                                       {"RequestedState", "5"},
                                       {"Caption", "QUARN_iSCSISession"},
                                       {"EnabledState", "NULL"}}));
}

TEST_F(IscsiMib, OddColumnTextsStillGiveASession)
{
    // An unknown number and a word are treated differently. 7 gives type 3 and a line in the log,
    // while "normal" gives 0 without one. A burst length that is not a number becomes null, and
    // the session is still listed.
    setObject("11.1.1.12.1.1.1", "7");
    setObject("11.1.1.12.1.1.2", "normal");
    setObject("11.1.1.15.1.1.2", "plenty");
    const std::vector<Instance> all = must(sessions.instances("alpha"));
    EXPECT_THAT(texts(all, "SessionType"), ElementsAre("3", "0", "2"));
    EXPECT_THAT(texts(all, "MaxDataBurstLength"), ElementsAre("262144", "NULL", "262144"));
    EXPECT_THAT(logged(), ElementsAre(" Failed to discern QUARN Session type: 7"));
}

TEST_F(IscsiMib, HintsSelectSessionsByTagOrByRow)
{
    // The filters hold the addresses of these two numbers, so the numbers must live as long as the
    // filters are used.
    const unsigned long second = 2, absent = 9;
    // The pointer chooses a row and the text, if given, must equal that row's TSIH. Row 2 holds
    // 18: "18" or no text selects it, "17" selects nothing, and neither does row 9. A filter
    // without a row is an error.
    const ISCSISESSIONFILTER any{nullptr, &second}, same{"18", &second}, other{"17", &second},
        gone{nullptr, &absent}, noIndex{"18", nullptr};
    EXPECT_THAT(tsihs(&any), ElementsAre("18"));
    EXPECT_THAT(tsihs(&same), ElementsAre("18"));
    EXPECT_THAT(tsihs(&other), IsEmpty());
    EXPECT_THAT(tsihs(&gone), IsEmpty());
    EXPECT_THAT(sessions.associatorNames("alpha", &noIndex), FailsWith(CMPI_RC_ERR_FAILED));

    // A tag takes the place of the session filter. The filter names session 18, but the tag 1000
    // brings 17 and 23.
    EXPECT_THAT(tsihs(&same, "1000"), ElementsAre("17", "23"));
    // Gives the second session a tag with letters, to show that tags are compared without regard
    // to case.
    setObject("11.1.1.21.1.1.2", "Ab");
    EXPECT_THAT(tsihs({}, "aB"), ElementsAre("18"));
}

TEST_F(IscsiMib, RowsThatAreGoneAreSkipped)
{
    // The fourth read is the first key of the second session. That session drops out, and rows 1
    // and 3 keep their own numbers.
    loseObject(3); // The count, and the two keys of the first session.
    EXPECT_THAT(texts(must(sessions.names("alpha")), "InstanceID"),
                ElementsAre(EndsWith("+1"), EndsWith("+3")));
    // The count and the first tag are read, then the tag of the second portal is lost.
    loseObject(2);
    EXPECT_THAT(texts(must(groups.names("alpha")), "InstanceID"),
                ElementsAre(EndsWith("1000+1+1"), EndsWith("2000+1+3")));
}

TEST_F(IscsiMib, AnOutageAtAnyReadFailsTheListing)
{
    // Sessions: the count, two keys each, and the node's three defaults. Portals: the count and a tag each.
    for (const auto& [subject, reads] : {std::pair(&sessions, 10), std::pair(&groups, 4)}) {
        // With three rows in each table the totals are 1 + 3 * 2 + 3 = 10 and 1 + 3 = 4. The last
        // pass lets that many reads through and must succeed, which proves that no further read
        // takes place.
        for (int good = 0; good <= reads; ++good) {
            lab.heal();
            lab.fail({.request = "snmp-get", .skip = good, .times = 1, .how = HttpError{}});
            EXPECT_THAT(subject->names("alpha"),
                        good < reads ? FailsWith(CMPI_RC_ERR_FAILED, HasSubstr("127.0.0.11")) : IsOk())
                << good;
        }
    }
}

TEST_F(IscsiMib, AMissingPortalTagMattersOnlyToATagFilter)
{
    const Path session = must(sessions.names("beta")).at(0);
    constexpr int columnsAndDefaults = 13 + 3;
    lab.clearRequests();
    // Asking for TSIH alone still costs all 16 reads, but not the one for the portal tag.
    must(sessions.get(session, {"TSIH"}));
    EXPECT_THAT(lab.requests(), SizeIs(columnsAndDefaults));

    // Without a property list the 17th read fetches the tag, which goes into EndpointName. Losing
    // it leaves a placeholder text there and the session is still returned.
    loseObject(columnsAndDefaults);
    EXPECT_EQ(text(must(sessions.get(session)), "EndpointName"), "NOT AVAILABLE");
    // When listing by tag, the count and two keys come first and the tag is the fourth read.
    // Without it the filter cannot be decided, so the call fails.
    loseObject(3);
    EXPECT_THAT(
        sessions.associatorNames("beta", {}, "1"),
        FailsWith(CMPI_RC_ERR_FAILED, "QUARN_iSCSIProtocolEndpoint failed to get Session Portal Tag"));
}

TEST_F(IscsiMib, WhatWasFoundIsNotAbsentBecauseALaterReadFails)
{
    const Path session = must(sessions.names("alpha")).at(0);
    const Path portal = must(groups.names("alpha")).at(0);
    // Both objects can be read before the faults are set, so the failures below cannot mean that
    // they are missing.
    EXPECT_EQ(text(must(sessions.get(session)), "MaxConnectionsPerSession"), "4");
    EXPECT_EQ(text(must(groups.get(portal)), "ElementName"), "front");

    lab.fail({.request = "system-get-version", .how = Refuse{.reason = "Too busy"}});
    EXPECT_THAT(groups.get(portal), FailsWith(CMPI_RC_ERR_FAILED, HasSubstr("Too busy")));
    constexpr int columns = 13;
    // The 13 columns are read and the first of the node's defaults is refused. This refusal lacks
    // the number for a missing object, so it must come out as a failure and not as "not found".
    lab.fail({.request = "snmp-get", .skip = columns, .how = Refuse{.reason = "Too busy"}});
    EXPECT_THAT(sessions.get(session), FailsWith(CMPI_RC_ERR_FAILED, HasSubstr("Too busy")));
}

TEST_F(IscsiMib, APathDoesNotNameWhatTookItsRow)
{
    // The paths are taken before the rows are erased. Later rows can then move up into the free
    // places, and a path that went by row number alone would read a different session or portal.
    const Path session = must(sessions.names("alpha")).at(0);
    const Path connection =
        find("QUARN_iSCSIConnection", "ElementName", "127.0.2.101:50101 to 127.0.2.11:3260").path;
    const Path portal = must(groups.names("alpha")).at(1);
    lab.erase("alpha", "iscsi-sessions", {{"tsih", 17}});
    lab.erase("alpha", "iscsi-portals", {{"name", "front-b"}});
    EXPECT_THAT(sessions.get(session), FailsWith(CMPI_RC_ERR_NOT_FOUND, "Instance not found"));
    EXPECT_THAT(cim.get(connection), FailsWith(CMPI_RC_ERR_NOT_FOUND));
    EXPECT_THAT(groups.get(portal), FailsWith(CMPI_RC_ERR_NOT_FOUND, "Instance not found"));
}

TEST_F(IscsiMib, PortalGroupsHaveNamesAfterVersionSevenZero)
{
    EXPECT_THAT(texts(must(groups.instances("alpha")), "ElementName"),
                ElementsAre("front", "front", "front"));
    // Two of the three portals have tag 1000; the further argument does not narrow the choice.
    EXPECT_THAT(must(groups.associatorNames("alpha", "1000", "ignored")), SizeIs(2));

    // Before 7.1 the element name is just the InstanceID.
    const std::string id = text(must(groups.names("beta")).at(0), "InstanceID");
    // "7.0.9P1" still counts as 7.0. "10" has no minor part and must be compared as a number,
    // because as text it would sort before "7.0".
    const std::pair<const char*, std::string> cases[] = {
        {"6.5", id}, {"7.0", id}, {"7.0.9P1", id}, {"7.1", "default"}, {"8.0", "default"}, {"10", "default"}};
    for (const auto& [version, name] : cases) {
        lab.update("beta", "system-info", Json::object(), {{"system-revision", version}});
        EXPECT_THAT(texts(must(groups.instances("beta")), "ElementName"), ElementsAre(name)) << version;
    }
}

TEST_F(IscsiMib, OnlyTheVersionIsEssentialToAPortalGroup)
{
    // Three ways to lose the group name: the request is refused, the reply is empty, or the reply
    // lacks the element. They give the same placeholder name but leave different lines in the log.
    const std::pair<decltype(Fault::how), const char*> cases[] = {
        {Refuse{}, "Failed to invoke iscsi-tpgroup-list-info"},
        {Reply{""}, "Failed to get iscsi-tp-list-info"},
        {Reply{"<iscsi-tpgroup-list-info/>"}, "Failed to get tpgroup-name"},
    };
    for (const auto& [how, traced] : cases) {
        lab.fail({.request = "iscsi-tpgroup-list-info", .times = 1, .how = how});
        EXPECT_THAT(texts(must(groups.associators("alpha", "2000")), "ElementName"),
                    ElementsAre("Not available"));
        EXPECT_THAT(logged(), ElementsAre(traced));
    }

    // An empty version reply is as fatal as a refused one, since the version decides which kind of
    // name to use.
    lab.fail({.request = "system-get-version", .times = 1, .how = Reply{""}});
    EXPECT_THAT(groups.instances("alpha"), FailsWith(CMPI_RC_ERR_FAILED, "Unable to get version string"));
    lab.fail({.request = "system-get-version", .how = Refuse{.reason = "Too busy"}});
    EXPECT_THAT(groups.instances("alpha"), FailsWith(CMPI_RC_ERR_FAILED, HasSubstr("Too busy")));
    // The version request is still being refused here, so listing names must work without it.
    EXPECT_THAT(groups.names("alpha"), IsOk());
}

} // namespace
} // namespace quarn::test
