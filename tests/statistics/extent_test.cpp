/*
 * Checks the I/O statistics of disks, volumes, aggregates, plexes and nodes against counters set
 * in the lab. A test sets raw counters or changes a table, then reads the instances, either
 * straight from an implementation library or through an association. The cases differ in what an
 * unreadable or offline element gives: values of NULL, no instance at all, or a failure of the
 * whole call.
 */
#include "statistics.h"

namespace quarn::test {
namespace {

struct ExtentStatistics : StatisticsTest {
    const ImplementationLibrary disks = library("libdiskextentstatscore.so");
    const ImplementationLibrary volumes = library("libvarnvolextentstatscore.so");
    // Volumes are addressed by uuid, while their counters are set under the name, so the code
    // under test has to get from one to the other.
    const std::string db = uuidOf("volumes", "db");
    // The total is deliberately not 3 + 4, which shows that it is read from its own counter. The
    // data is in bytes: 2048 + 5120 = 7168, or 7 KBytes.
    const Json io{{"total_ops", beyond32Bits},
                  {"read_ops", 3},
                  {"write_ops", 4},
                  {"read_data", 2048},
                  {"write_data", 5120}};
};

TEST_F(ExtentStatistics, ADiskSumsItsCounters)
{
    // The disk is asked for by name, but its counters are stored under this uid.
    lab.update("alpha", "disks", {{"name", "0a.03"}}, {{"disk-uid", "5000:C500"}});
    // The values are chosen so that a counter left out or taken twice changes the sum. Reads are 1
    // + 2 + 4 = 7 and writes 8 + 16 = 24; the blocks give 700 and 2400, together 3100. The
    // timestamp of 1000 seconds is 16 minutes and 40 seconds into 1970.
    setCounters("disk", "5000:C500",
                {{"timestamp", 1000},
                 {"total_transfers", beyond32Bits},
                 {"user-reads", 1},
                 {"cp_reads", 2},
                 {"guaranteed_reads", 4},
                 {"user_writes", 8},
                 {"guaranteed_writes", 16},
                 {"user_read_blocks", 100},
                 {"cp_read_blocks", 200},
                 {"guaranteed_read_blocks", 400},
                 {"user_write_blocks", 800},
                 {"guaranteed_write_blocks", 1600}});
    EXPECT_THAT(must(disks.associators("alpha", "0a.03")),
                ElementsAre(HasProperties({{"ElementName", "QUARN_DiskExtentStats"},
                                           {"ElementType", "10"},
                                           {"StatisticTime", "19700101001640.000000+000"},
                                           {"TotalIOs", "4294967296"},
                                           {"ReadIOs", "7"},
                                           {"WriteIOs", "24"},
                                           {"KBytesRead", "700"},
                                           {"KBytesWritten", "2400"},
                                           {"KBytesTransferred", "3100"}})));
}

TEST_F(ExtentStatistics, ADiskWhoseCountersCannotBeReadHasNoValues)
{
    // Only the eleventh request for counters is refused, and it belongs to the first disk.
    lab.fail({.request = "perf-get-counters", .skip = 10, .times = 1, .how = Refuse{.reason = "Busy"}});
    const std::vector<Instance> all = must(disks.instances("alpha"));
    // An assertion that ends the test, because the lines below index into the list.
    ASSERT_THAT(all, SizeIs(lab.read("alpha", "disks").size()));
    // One refused request leaves the disk without any values, not with a part of them, yet the
    // disk stays in the list.
    EXPECT_THAT(all[0],
                HasProperties({{"StatisticTime", "NULL"}, {"TotalIOs", "NULL"}, {"KBytesWritten", "NULL"}}));
    EXPECT_NE(text(all[1], "TotalIOs"), "NULL");
    // The failure appears in the log alone, in a single message with the disk and the reason.
    EXPECT_THAT(logged(), ElementsAre(testing::AllOf(HasSubstr("0a.00"), HasSubstr("Busy"))));
}

TEST_F(ExtentStatistics, ADiskThatIsNotListedHasNone)
{
    const Path path = statsOf("DiskExtent", "9z.99");
    // Asked for directly, a disk that is not listed is not found; asked for by association, it
    // gives an empty list and no error.
    EXPECT_EQ(disks.exists(path).answer, 0);
    EXPECT_THAT(disks.get(path), FailsWith(CMPI_RC_ERR_NOT_FOUND, "Instance not found."));
    EXPECT_THAT(must(disks.associatorNames("alpha", "9z.99")), IsEmpty());
}

TEST_F(ExtentStatistics, AVarnVolumeIsCountedWhileOnline)
{
    const Path path = statsOf("VarnVolExtent", db);
    // 1000 + 100 = 1100 comes out as 1 KByte, as the rest is dropped. The parts have to be added
    // first, since 1000 divided by 1024 would already give 0.
    setCounters("volume", "db", {{"total_ops", beyond32Bits}, {"read_blocks", 1000}, {"write_blocks", 100}});
    EXPECT_THAT(must(volumes.get(path)), HasProperties({{"ElementName", "QUARN_VarnVolExtentStats:db"},
                                                        {"ElementType", "9"},
                                                        {"TotalIOs", "4294967296"},
                                                        {"KBytesTransferred", "1"}}));
    // Counted while db is still online, so that the number does not depend on how many volumes the
    // lab has.
    const size_t before = must(volumes.names("alpha")).size();

    lab.update("alpha", "volumes", {{"name", "db"}}, {{"state", "offline"}});
    EXPECT_THAT(must(volumes.instances("alpha")), SizeIs(before - 1));
    // Offline, the volume is missing from every way of asking: the list is one shorter, the
    // association is empty and the direct request finds nothing.
    EXPECT_THAT(must(volumes.associatorNames("alpha", db.c_str())), IsEmpty());
    EXPECT_THAT(volumes.get(path), FailsWith(CMPI_RC_ERR_NOT_FOUND, "Instance not found"));
}

TEST_F(ExtentStatistics, AVarnVolumeThatCannotBeReadIsAFailure)
{
    EXPECT_THAT(volumes.associatorNames("alpha", uuidOf("volumes", "legacy").c_str()),
                FailsWith(CMPI_RC_ERR_FAILED, "getElementName: More then one volume returned!"));

    // Unlike the disks, where one refused request costs one disk its values, a refusal here fails
    // the whole listing.
    lab.fail({.request = "perf-get-counters", .how = Refuse{.reason = "Busy"}});
    EXPECT_THAT(volumes.instances("alpha"), FailsWith(CMPI_RC_ERR_FAILED, HasSubstr("Busy")));

    // After the listing comes the question whether the first volume is online.
    lab.fail({.request = "volume-list-info", .skip = 1, .times = 1, .how = Refuse{.reason = "No state"}});
    EXPECT_THAT(volumes.names("alpha"), FailsWith(CMPI_RC_ERR_FAILED, HasSubstr("No state")));
}

TEST_F(ExtentStatistics, AnElementLeadsToItsOwnCounters)
{
    // The device id is the key of the element, and the object and name say where its counters are
    // kept. For a plex the two are the same path; for the others a uuid stands against a name.
    const struct {
        std::string type;
        std::string deviceId;
        const char* object;
        const char* name;
    } cases[] = {{"ConcreteExtent", uuidOf("aggregates", "aggr1"), "aggregate", "aggr1"},
                 {"PlexExtent", "/aggr1/plex1", "plex", "/aggr1/plex1"},
                 {"LogicalDisk", db, "volume", "db"}};
    for (const auto& [type, deviceId, object, name] : cases) {
        setCounters(object, name, io);
        // All three cases get the same counters, so the name is what shows that the right element
        // answered.
        const auto counted = HasProperties({{"ElementName", name},
                                            {"ElementType", "9"},
                                            {"TotalIOs", "4294967296"},
                                            {"KBytesTransferred", "7"}});
        // The class of the element and that of the association are both built from the type, as in
        // QUARN_PlexExtent and QUARN_PlexExtentStatisticalData.
        EXPECT_THAT(
            associators(onAlpha("QUARN_" + type, "DeviceID", deviceId), "QUARN_" + type + "StatisticalData"),
            ElementsAre(counted));
    }
}

TEST_F(ExtentStatistics, AnOfflineLogicalDiskHasNoValuesAndHidesNoOther)
{
    setCounters("volume", "web", io);
    lab.update("alpha", "volumes", {{"name", "db"}}, {{"state", "offline"}});
    const std::vector<Instance> all = must(library("liblogicaldiskstatscore.so").instances("alpha"));
    // A logical disk that is offline stays in the list with NULL values, whereas a Varn volume
    // extent disappears from it.
    EXPECT_THAT(all, Contains(HasProperties({{"ElementName", "db"}, {"TotalIOs", "NULL"}})));
    EXPECT_THAT(all, Contains(HasProperties({{"ElementName", "web"}, {"TotalIOs", "4294967296"}})));
    // One request for counters serves all the volumes, so the offline one must not spoil the reply
    // for the rest.
    EXPECT_THAT(lab.requestNames(), ElementsAre("volume-list-info", "perf-get-counters"));
}

TEST_F(ExtentStatistics, ANodeHasAFrontEndAndABackEnd)
{
    setCounters("frontend", "system", io);
    // Adds the hits to the counters set just before, so the order of these two lines matters.
    lab.update("alpha", "counters", {{"object", "frontend"}}, {{"read_hits", 1}, {"write_hits", 2}});
    // Numbers unlike those of the front end, so that a mix-up shows: 1024 + 3072 = 4096 bytes, or
    // 4 KBytes.
    setCounters("backend", "system", {{"total_ops", 9}, {"read_data", 1024}, {"write_data", 3072}});
    const Path node = onAlpha("QUARN_Node", "CreationClassName", "QUARN_Node");
    // The same node leads to both sets of figures, and the association alone decides which. Reads
    // of 2048 bytes give 2 KBytes and writes of 5120 give 5.
    EXPECT_THAT(associators(node, "QUARN_FrontEndSystemStatisticalData"),
                ElementsAre(HasProperties({{"ElementType", "3"},
                                           {"TotalIOs", "4294967296"},
                                           {"ReadIOs", "3"},
                                           {"WriteIOs", "4"},
                                           {"ReadHitIOs", "1"},
                                           {"WriteHitIOs", "2"},
                                           {"KBytesRead", "2"},
                                           {"KBytesWritten", "5"}})));
    EXPECT_THAT(
        associators(node, "QUARN_BackEndSystemStatisticalData"),
        ElementsAre(HasProperties({{"ElementType", "5"}, {"TotalIOs", "9"}, {"KBytesTransferred", "4"}})));
}

} // namespace
} // namespace quarn::test
