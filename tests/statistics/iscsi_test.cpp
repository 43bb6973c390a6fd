/*
 * Checks the login and session-failure statistics reported for iSCSI nodes. Each test first shapes
 * the simulated filer, through counters, single SNMP objects or injected faults. It then asks one
 * of two provider libraries, loaded by the fixture, for associators, instances or a single path.
 * The expected values show how raw counters are summed, how object identifiers become failure
 * types, and how an empty result differs from a failed one. The two node names match the two rows
 * of the SNMP tables, so a test can change one row and see which node reports it.
 */
#include "statistics.h"

namespace quarn::test {
namespace {

const std::string first = "iqn.2010-01.com.example.quarn:sn.0151700011";
const std::string second = "iqn.2010-01.com.example.quarn:vault.0151700011";
const std::string mib = ".1.3.6.1.3.9999.1";

struct IscsiStatistics : StatisticsTest {
    // Passes the node name as the hint and takes the first instance returned. With no match, at(0)
    // throws, so a lost row fails the test at once.
    static Instance ofNode(const ImplementationLibrary& statistics, const std::string& node)
    {
        return must(statistics.associators("alpha", node.c_str())).at(0);
    }

    const ImplementationLibrary logins = library("libiscsiloginstatisticscore.so");
    const ImplementationLibrary failures = library("libiscsisessionfailurescore.so");
};

TEST_F(IscsiStatistics, EachNodeReportsItsOwnRow)
{
    // The values differ so that a swapped column or a missing term shows up. LoginFailures is
    // 4294967296 + 2 + 3 + 5 = 4294967306: the 4 redirects are not failures and stay out of the
    // sum. The first term needs more than 32 bits, so a narrowed total would read 10.
    // SessionFailures is 10 + 20 + 40 = 70.
    setCounters("iscsi-node", second,
                {{"negotiation_failures", beyond32Bits},
                 {"authentication_failures", 2},
                 {"authorization_failures", 3},
                 {"redirects", 4},
                 {"other_failures", 5},
                 {"normal_logouts", 6},
                 {"other_logouts", 7},
                 {"digest_errors", 10},
                 {"connection_timeouts", 20},
                 {"format_errors", 40}});
    const Path node = onAlpha("QUARN_iSCSINode", "DeviceID", second);

    // The failure time is a CIM interval, not a date: eight digits of days, then hours, minutes,
    // seconds and microseconds. The value here is one day and half a second.
    EXPECT_THAT(associators(node, "QUARN_iSCSINodeLoginStatisticalData"),
                ElementsAre(HasProperties({{"ElementName", second + "+1+2+Login Stats"},
                                           {"LoginFailures", "4294967306"},
                                           {"NegotiationLoginFailures", "4294967296"},
                                           {"AuthenticationLoginFailures", "2"},
                                           {"AuthorizationLoginFailures", "3"},
                                           {"LoginRedirects", "4"},
                                           {"OtherLoginFailures", "5"},
                                           {"NormalLogouts", "6"},
                                           {"OtherLogouts", "7"},
                                           {"LastLoginFailureTime", "00000001000000.500000:000"},
                                           {"LastLoginFailureType", "3"},
                                           {"OtherLastLoginFailureType", "TBD"},
                                           {"LastLoginFailureRemoteNodeName", "iqn.2010-01.com.example:web2"},
                                           {"LastLoginFailureRemoteAddress", "2130707302"},
                                           {"SampleInterval", "00000000000000.000000:000"},
                                           {"StatisticTime", "NULL"}})));
    EXPECT_THAT(
        associators(node, "QUARN_iSCSINodeFailureStatisticalData"),
        ElementsAre(HasProperties({{"ElementName", second + "+1+2+Session Failures"},
                                   {"SessionFailures", "70"},
                                   {"SessionDigestFailures", "10"},
                                   {"SessionConnectionTimeoutFailures", "20"},
                                   {"SessionFormatErrors", "40"},
                                   {"LastSessionFailureType", "3"},
                                   {"LastSessionFailureRemoteNodeName", "iqn.2010-01.com.example:web1"},
                                   {"Caption", "QUARN_iSCSISessionFailures"}})));
    // The other node keeps type 1 while the second has type 3, so the rows are not mixed up.
    EXPECT_THAT(ofNode(logins, first), HasProperties({{"LastLoginFailureType", "1"}}));
}

TEST_F(IscsiStatistics, LoginFailureTypes)
{
    // Each pair maps the last-failure object identifier to the type reported. The final case
    // begins with the text of .7.2.1.3 but must give 1, not 5, so the identifier has to be
    // compared as a whole and not by its prefix.
    for (const auto& [counter, type] : {std::pair{".7.2.1.2", "1"},
                                        {".7.2.1.6", "2"},
                                        {".7.2.1.5", "3"},
                                        {".7.2.1.4", "4"},
                                        {".7.2.1.3", "5"},
                                        {".7.2.1.30", "1"}}) {
        setSnmpObject(mib + ".7.1.1.3.1", mib + counter);
        EXPECT_EQ(text(ofNode(logins, first), "LastLoginFailureType"), type) << counter;
    }
}

TEST_F(IscsiStatistics, SessionFailureTypesCarryTheFirstRowOrTheNodesOwn)
{
    // Only the second node is read, yet a trailing .1 and a trailing .2 both decode: .2.2.1.1.1
    // and .2.2.1.1.2 give type 2. A trailing .3 belongs to neither row, so it gives type 0 and a
    // log entry. The value 0.0 is accepted as type 1, with the text Unknown.
    const struct {
        std::string value;
        const char* type;
        const char* other;
    } cases[] = {{"0.0", "1", "Unknown"},           {mib + ".2.2.1.1.1", "2", "NULL"},
                 {mib + ".2.2.1.1.2", "2", "NULL"}, {mib + ".2.2.1.2.1", "3", "NULL"},
                 {mib + ".2.2.1.3.2", "4", "NULL"}, {mib + ".2.2.1.3.3", "0", "NULL"}};
    for (const auto& [value, type, other] : cases) {
        setSnmpObject(mib + ".2.1.1.11.2", value);
        EXPECT_THAT(ofNode(failures, second),
                    HasProperties({{"LastSessionFailureType", type}, {"OtherLastSessionFailureType", other}}))
            << value;
    }
    // Exactly one message is expected, so the other five values, 0.0 among them, must be decoded
    // without logging.
    EXPECT_THAT(logged(), ElementsAre("SessionFailureType returned invalid OID: " + mib + ".2.2.1.3.3\n"));
}

TEST_F(IscsiStatistics, EmptyValuesHaveDefaultsAndANumberMayHaveATail)
{
    // Empty text falls back to a default per property: 0 for the count, 1 for the address type.
    // Text after leading digits is dropped, so "12 logouts" reads as 12.
    setSnmpObject(mib + ".7.1.1.1.1", "");
    setSnmpObject(mib + ".7.1.1.5.1", "");
    setSnmpObject(mib + ".7.3.1.1.1", "12 logouts");
    EXPECT_THAT(ofNode(logins, first), HasProperties({{"LoginFailures", "0"},
                                                      {"LastLoginFailureRemoteAddressType", "1"},
                                                      {"NormalLogouts", "12"}}));
}

TEST_F(IscsiStatistics, AHintSelectsByTheStartOfTheName)
{
    // Both node names begin with iqn.2010, so a partial hint selects both. The comparison is
    // case-sensitive, and the upper-case hint selects none without being an error.
    EXPECT_THAT(must(logins.associatorNames("alpha", "iqn.2010")), SizeIs(2));
    EXPECT_THAT(must(logins.associatorNames("alpha", "IQN.2010")), IsEmpty());
}

TEST_F(IscsiStatistics, NoNodesDiffersFromNoAnswer)
{
    // A node count of 0 is a valid answer: the call succeeds with an empty list and logs the
    // reason. An HTTP error on the same kind of request must surface as a failure instead.
    setSnmpObject(mib + ".2.1.1.8.1", "0");
    EXPECT_THAT(must(logins.instances("alpha")), IsEmpty());
    EXPECT_THAT(logged(), ElementsAre("No Nodes exist for the filer"));

    lab.fail({.request = "snmp-get", .how = HttpError{}});
    EXPECT_THAT(logins.instances("alpha"), FailsWith(CMPI_RC_ERR_FAILED));
}

TEST_F(IscsiStatistics, TheFirstUnreadableValueFailsTheRequest)
{
    // Fetched before the fault is set, because finding the path needs the same SNMP reads.
    const Path path = ofNode(failures, first).path;
    lab.fail({.request = "snmp-get", .skip = 3, .how = Refuse{}}); // After the count, the name and one value.
    EXPECT_THAT(failures.instances("alpha"),
                FailsWith(CMPI_RC_ERR_FAILED, "Unable to get last session failure type"));
    // The path named a real instance a moment ago, so NOT_FOUND here comes from the failed read
    // and not from a bad key.
    EXPECT_THAT(failures.get(path), FailsWith(CMPI_RC_ERR_NOT_FOUND, "Instance not found"));
}

} // namespace
} // namespace quarn::test
