/*
 * Checks the statistics of Ethernet ports, whose 64-bit counters arrive over SNMP as separate high
 * and low halves. The tests set counters or rename table rows, then read instances through the
 * provider library. They pin down how a port is matched to its row by name, how the halves and
 * sums are formed, and what happens when the row or one half cannot be read. Request counts and
 * skipped requests tie some tests to the exact order in which the provider reads.
 */
#include "statistics.h"

namespace quarn::test {
namespace {

struct PortStatistics : StatisticsTest {
    // Builds the identifier of the cell that holds the interface name for a row; the tests
    // overwrite it to rename that row.
    static std::string nameCell(int row)
    {
        return QUARN_ENTERPRISE_ARC ".1.22.1.2.1.2." + std::to_string(row);
    }

    const ImplementationLibrary stats = library("libethernetportstatscore.so");
    const Path e0b = statsOf("EthernetPort", "e0b");
};

TEST_F(PortStatistics, JoinTheHalvesOfThePortsOwnRow)
{
    // The octets add up to 4294967296 + 1000 + 24, which divided by 1024 gives 4194305. The small
    // packet counters are distinct powers of two adding up to 255, so a missing or doubled one
    // changes the total. TotalIOs sums all eleven counters, octets included.
    setCounters("interface", "e0b",
                {{"in_octets", beyond32Bits + 1000},
                 {"out_octets", 24},
                 {"in_unicasts", 2 * beyond32Bits},
                 {"in_multicasts", 1},
                 {"in_discards", 2},
                 {"in_errors", 4},
                 {"in_unknown_protocols", 8},
                 {"out_unicasts", 16},
                 {"out_multicasts", 32},
                 {"out_discards", 64},
                 {"out_errors", 128}});
    const auto counted = HasProperties({{"ElementType", "6"},
                                        {"KBytesTransferred", "4194305"},
                                        {"TotalIOs", std::to_string(3 * beyond32Bits + 1024 + 255)},
                                        {"ReadIOs", "NULL"}});
    EXPECT_THAT(
        associators(onAlpha("QUARN_EthernetPort", "DeviceID", "e0b"), "QUARN_EthernetPortStatisticalData"),
        ElementsAre(counted));

    // The row goes by the name in it, not by the port's place in the list.
    setSnmpObject(nameCell(1), "e0b-old");
    setSnmpObject(nameCell(2), "e0a");
    // Cleared so that the count below covers a single get.
    lab.clearRequests();
    // Row 2 still holds the counters set for e0b, so e0a reports them once that row bears its
    // name.
    EXPECT_THAT(must(stats.get(statsOf("EthernetPort", "e0a"))),
                testing::AllOf(counted, HasProperties({{"ElementName", "e0a:StatisticalData"}})));
    // Four reads fetch both halves of the two octet counters for KBytesTransferred. Another 22
    // fetch both halves of all eleven counters for TotalIOs.
    EXPECT_EQ(requestsNamed("snmp-get"), 4u + 22);
}

TEST_F(PortStatistics, APortWithoutARowHasNoCounters)
{
    // Without a row the instance still exists, but its counters are NULL and its name falls back
    // to the class name.
    const auto uncounted = HasProperties(
        {{"ElementName", "QUARN_EthernetPortStats"}, {"TotalIOs", "NULL"}, {"KBytesTransferred", "NULL"}});
    setSnmpObject(nameCell(2), "other");
    EXPECT_THAT(must(stats.get(e0b)), uncounted);

    // A refused walk of the names has the same outcome as a missing row, except that the reason is
    // logged.
    lab.fail({.request = "snmp-get-subtree", .how = Refuse{.reason = "No names"}});
    EXPECT_THAT(must(stats.get(statsOf("EthernetPort", "e0a"))), uncounted);
    EXPECT_THAT(logged(), ElementsAre(HasSubstr("No names")));
}

TEST_F(PortStatistics, AnUnreadableCounterIsNamed)
{
    // The number skipped picks the read that fails. High comes before low, so 0 to 3 are the octet
    // halves, 4 begins the second round and 25 is its last read. Reordering the provider's reads
    // changes these names.
    for (const auto& [skip, name] : {std::pair{0, "ifHighInOctets"},
                                     {3, "ifLowOutOctets"},
                                     {4, "ifHighInDiscards"},
                                     {25, "ifLowOutUcastPkts"}}) {
        lab.heal();
        lab.fail({.request = "snmp-get", .skip = skip, .how = Refuse{}});
        EXPECT_THAT(stats.instances("alpha"),
                    FailsWith(CMPI_RC_ERR_FAILED,
                              "QUARN_EthernetPortStats Could not get '" + std::string(name) + "' value."));
    }
    // Listing names works with the fault still set, as it does not depend on the counters.
    EXPECT_THAT(must(stats.names("alpha")), Contains(e0b));
    EXPECT_THAT(stats.get(statsOf("EthernetPort", "e9z")),
                FailsWith(CMPI_RC_ERR_NOT_FOUND, "QUARN_EthernetPortStats No such instance"));
}

} // namespace
} // namespace quarn::test
