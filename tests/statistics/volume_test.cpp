/*
 * Checks the statistics of storage volumes, each of which is a LUN known by its path. The tests
 * alter the lab's counters, inject faults or make a system unreachable, then compare what the
 * provider library or the broker returns. They cover rounding to kilobytes, exact matching of
 * hints and keys, which requests an operation depends on, and walking the collection association
 * across systems. The last fixture generates a larger lab to count the requests made for each LUN.
 */
#include "statistics.h"

#include <set>

namespace quarn::test {
namespace {

const std::string inCollection = "QUARN_StorageVolumeStatsInCollection";

struct VolumeStatistics : StatisticsTest {
    using StatisticsTest::StatisticsTest;

    const ImplementationLibrary stats = library("libstoragevolumestatscore.so");
    const Path logs = statsOf("StorageVolume", "/vol/db/logs");
};

TEST_F(VolumeStatistics, ReportTheLunsCountersAfresh)
{
    setCounters("frontend", "system", {{"cpu_idle_time", beyond32Bits + 9}});
    // Bytes are cut down to whole kilobytes: 1023 read gives 0, and the written bytes give
    // 4294967296. KBytesTransferred adds those two rounded values; adding the bytes first would
    // carry the two remainders of 1023 into one more kilobyte. The total_ops value is far from 5 +
    // 7, which shows that TotalIOs comes from its own counter.
    setCounters("lun", "/vol/db/logs",
                {{"read_data", 1023},
                 {"write_data", beyond32Bits * 1024 + 1023},
                 {"read_ops", 5},
                 {"write_ops", 7},
                 {"total_ops", UINT64_MAX}});
    EXPECT_THAT(must(stats.get(logs)), HasProperties({{"ElementType", "8"},
                                                      {"ElementName", "/vol/db/logs"},
                                                      {"KBytesRead", "0"},
                                                      {"KBytesWritten", "4294967296"},
                                                      {"KBytesTransferred", "4294967296"},
                                                      {"ReadIOs", "5"},
                                                      {"ReadHitIOs", "0"},
                                                      {"WriteIOs", "7"},
                                                      {"WriteHitIOs", "7"},
                                                      {"TotalIOs", "18446744073709551615"},
                                                      {"IdleTimeCounter", "4294967305"},
                                                      {"IOTimeCounter", "NULL"},
                                                      {"Caption", "NULL"}}));

    // One more byte read completes a kilobyte. The second get must see it, so counters may not be
    // kept from the first.
    lab.update("alpha", "counters", {{"instance", "/vol/db/logs"}}, {{"read_data", 1024}});
    EXPECT_THAT(must(stats.get(logs)),
                HasProperties({{"KBytesRead", "1"}, {"KBytesTransferred", "4294967297"}}));
}

TEST_F(VolumeStatistics, AHintOrKeyNamesOneLun)
{
    EXPECT_THAT(must(stats.associatorNames("alpha", "/vol/db/logs")), ElementsAre(logs));
    // The first is a proper prefix of an existing path and the second is empty. Both must select
    // nothing, as the hint is compared with the whole path and an empty one does not mean all.
    for (const char* absent : {"/vol/db/log", ""}) {
        EXPECT_THAT(must(stats.associatorNames("alpha", absent)), IsEmpty());
        EXPECT_THAT(stats.get(statsOf("StorageVolume", absent)),
                    FailsWith(CMPI_RC_ERR_NOT_FOUND, "QUARN_StorageVolumeStats No such instance"));
    }
    // A key that is absent altogether is reported as a failure, unlike an empty or unknown one,
    // which is NOT_FOUND.
    EXPECT_THAT(stats.get(logs.without("InstanceID")),
                FailsWith(CMPI_RC_ERR_FAILED, "QUARN_StorageVolumeStats Insufficient memory"));
}

TEST_F(VolumeStatistics, UnreadableCountersFailInstancesButNotNames)
{
    // The version request may fail without harm to the instance.
    lab.fail({.request = "system-get-version", .how = Refuse{}});
    EXPECT_THAT(stats.get(logs), IsOk());

    // The idle time is read over SNMP, and losing it fails the instance instead of leaving the
    // property NULL.
    lab.fail({.request = "snmp-get", .how = Refuse{}});
    EXPECT_THAT(stats.get(logs),
                FailsWith(CMPI_RC_ERR_FAILED, "QUARN_StorageVolumeStats Could not get 'cpuIdleTime' value."));

    lab.fail({.request = "perf-get-counters", .how = Refuse{.reason = "Counters are off"}});
    EXPECT_THAT(stats.instances("alpha"), FailsWith(CMPI_RC_ERR_FAILED, HasSubstr("Counters are off")));
    // Names and existence must not depend on counters, so both still work while the counters are
    // refused.
    EXPECT_THAT(must(stats.names("alpha")), Contains(logs));
    EXPECT_EQ(stats.exists(logs).system, "alpha");
}

TEST_F(VolumeStatistics, ALunThatReplacedTheListedOneIsNotMistakenForIt)
{
    // The faked listing keeps the path but gives the LUN another serial number. Matching by path
    // alone would report the counters of a different LUN, so the get has to fail.
    lab.fail(
        {.request = "lun-list-info",
         .how = Reply{"<luns><lun-info><path>/vol/db/logs</path><serial-number>Gone</serial-number>"
                      "<volume>db</volume><size>1</size><block-size>512</block-size><online>true</online>"
                      "<read-only>false</read-only><mapped>false</mapped></lun-info></luns>"}});
    EXPECT_THAT(stats.get(logs), FailsWith(CMPI_RC_ERR_FAILED, HasSubstr("/vol/db/logs has no counters")));
}

TEST_F(VolumeStatistics, ALongReasonIsCutBetweenCharacters)
{
    // In UTF-8 each é takes two bytes. The leading x shifts them all by one byte, so wherever the
    // message is cut, one of the two reasons has a character lying across the limit. Ending in a
    // complete é shows that the cut moved back to a character boundary.
    for (std::string reason : {"", "x"}) {
        for (int i = 0; i < 200; ++i)
            reason += "é";
        lab.heal();
        lab.fail({.request = "perf-get-counters", .how = Refuse{.reason = reason}});
        EXPECT_THAT(stats.get(logs), FailsWith(CMPI_RC_ERR_FAILED, testing::EndsWith("é")));
    }
}

TEST_F(VolumeStatistics, TheCollectionIsWalkedUntilASystemFails)
{
    // Names found before the failure are still delivered: alpha's LUNs arrive and then beta fails
    // the call. With alpha unreachable nothing arrives, so the walk goes through alpha first and
    // stops at the first failure.
    lab.configure({.unreachable = {"beta"}});
    const auto partial = cim.enumerateNames(inCollection);
    EXPECT_THAT(partial, FailsWith(CMPI_RC_ERR_FAILED));
    EXPECT_THAT(partial.value, SizeIs(lab.read("alpha", "luns").size()));

    lab.configure({.unreachable = {"alpha"}});
    EXPECT_THAT(cim.enumerateNames(inCollection).value, IsEmpty());
}

TEST_F(VolumeStatistics, AMembershipNeedsOnlyBothEndsToExist)
{
    const Path link = names(inCollection).at(0);
    // Only the Member end is swapped. An existing volume on beta is accepted even though the link
    // was not among those listed this way, while a volume that does not exist gives NOT_FOUND.
    EXPECT_THAT(cim.get(link.with("Member", statsOf("StorageVolume", "/vol/mail/store", "beta"))), IsOk());
    EXPECT_THAT(cim.get(link.with("Member", statsOf("StorageVolume", "/vol/db/gone"))),
                FailsWith(CMPI_RC_ERR_NOT_FOUND, inCollection + " Instance not found"));
}

struct GeneratedStatistics : StatisticsTest {
    GeneratedStatistics() : StatisticsTest(GeneratedLab{.volumes = 2, .luns = 20}) {}
};

TEST_F(GeneratedStatistics, EachLunHasCountersOfItsOwnAtAFixedCost)
{
    const ImplementationLibrary stats = library("libstoragevolumestatscore.so");
    must(stats.names("system1"));
    EXPECT_THAT(lab.requestNames(), ElementsAre("lun-list-info"));

    lab.clearRequests();
    const Texts totals = texts(must(stats.instances("system1")), "TotalIOs");
    // A set drops duplicates, so a size of 20 means that no two LUNs report the same total.
    EXPECT_THAT(std::set(totals.begin(), totals.end()), SizeIs(20));
    // The list is fetched once for the whole call, while each LUN costs six counter requests and
    // one SNMP read. A list request inside the loop over LUNs would show here as 20.
    EXPECT_EQ(requestsNamed("lun-list-info"), 1u);
    EXPECT_EQ(requestsNamed("perf-get-counters"), 20u * 6);
    EXPECT_EQ(requestsNamed("snmp-get"), 20u);
}

} // namespace
} // namespace quarn::test
