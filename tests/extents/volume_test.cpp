/*
 * Checks logical disks and snapshots: their sizes, redundancy and health, the hints that select
 * them, and what a refused request or a change of state leads to. Health and redundancy depend on
 * the aggregate and its disks as well as on the volume, so several tests change an aggregate and
 * then read a volume. Some go through the libraries directly, others through the broker.
 */
#include "extents.h"

namespace quarn::test {
namespace {

using LogicalDisks = ExtentTest;
using Snapshots = ExtentTest;

TEST_F(LogicalDisks, AFailedQueryForSparesIsRepeatedOnlyByTheNextRequest)
{
    // With one system, the count below is not raised by the same query to another.
    lab.configure({.systems = Names{"alpha"}});
    const auto redundancy = [&] {
        return text(find("QUARN_LogicalDisk", "Name", "db"), "PackageRedundancy");
    };
    lab.fail({.request = "disk-list-info", .how = Refuse{}});
    // The refused query does not fail the read; it only leaves the spare out, so the redundancy is
    // 2 instead of 3. It is sent once in this request, and the failure is not remembered, as the
    // read after heal shows.
    EXPECT_EQ(redundancy(), "2");
    EXPECT_THAT(lab.requestNames(), Contains("disk-list-info").Times(1));
    lab.heal();
    EXPECT_EQ(redundancy(), "3");
}

TEST_F(LogicalDisks, Properties)
{
    // One byte short of three blocks: 12575 bytes in blocks of 4192 round down to 2.
    change("volumes", "db", {{"size-total", 3 * 4192 - 1}});
    EXPECT_THAT(named(logicalDisks, "db"), HasProperties({{"DeviceID", uuid("volumes", "db")},
                                                          {"ElementName", "db"},
                                                          {"NameFormat", "1"},
                                                          {"NameNamespace", "8"},
                                                          {"BlockSize", "4192"},
                                                          {"NumberOfBlocks", "2"},
                                                          {"ConsumableBlocks", "2"},
                                                          {"DataRedundancy", "1"},
                                                          {"PackageRedundancy", "3"},
                                                          {"DeltaReservation", "20"},
                                                          {"NoSinglePointOfFailure", "true"},
                                                          {"Primordial", "false"},
                                                          {"ExtentStatus", "{2}"},
                                                          {"OperationalStatus", "{2}"},
                                                          {"EnabledState", "5"},
                                                          {"Caption", "QUARN_LogicalDisk"},
                                                          {"Purpose", "NULL"}}));
    EXPECT_THAT(
        named(logicalDisks, "mail", "beta"),
        HasProperties({{"PackageRedundancy", "1"}, {"ExtentStatus", "{13}"}, {"OperationalStatus", "{3}"}}));
    // 1048576000 blocks of 512 bytes make 500 GiB.
    EXPECT_THAT(
        named(varnVolumes, "web"),
        HasProperties({{"BlockSize", "512"}, {"NumberOfBlocks", "1048576000"}, {"DataRedundancy", "2"}}));
}

// The keys that a list names come as properties too; the path is whole either way.
TEST_F(LogicalDisks, AListedKeyIsAProperty)
{
    for (const bool listsKey : {false, true}) {
        // The list spells deviceid in lower case on purpose of the check: the property must still
        // come back as DeviceID.
        const std::vector<Instance> read = instances(
            "QUARN_LogicalDisk", listsKey ? PropertyList{"deviceid", "Name"} : PropertyList{"Name"});
        // An empty listing would pass the loop below without checking a thing.
        ASSERT_THAT(read, Not(IsEmpty()));
        for (const Instance& disk : read) {
            for (const char* key : {"CreationClassName", "DeviceID", "SystemCreationClassName", "SystemName"})
                EXPECT_TRUE(disk.path.keys.has(key)) << key << " of " << disk.path;
            ASSERT_EQ(disk.has("DeviceID"), listsKey) << disk.path;
            if (listsKey) {
                EXPECT_EQ(text(disk, "DeviceID"), text(disk.path, "DeviceID"));
            }
        }
    }
}

TEST_F(LogicalDisks, TheFirstConditionThatMatchesDecidesTheHealth)
{
    // Each row pairs conditions to show which one wins. Degraded gives 10 even beside partial and
    // the unrecoverable flag, noparity gives 15 over ironing, and ironing gives 20 over the flag.
    // The flag and the word in the raid status both give 30. Case counts, so Degraded with a
    // capital matches nothing and reads 5.
    const std::tuple<const char*, bool, const char*> cases[] = {
        {"raid4, partial, degraded", true, "10"},
        {"raid4, out of date", false, "15"},
        {"raid4, noparity, ironing", false, "15"},
        {"raid4, partial", false, "15"},
        {"raid4, ironing", true, "20"},
        {"raid4", true, "30"},
        {"raid4, unrecoverable", false, "30"},
        {"raid4, Degraded", false, "5"},
    };
    for (const auto& [raidStatus, unrecoverable, health] : cases) {
        // Both sources are set for every row, so nothing is left over from the one before.
        change("aggregates", "aggr0", {{"raid-status", raidStatus}});
        change("volumes", "db", {{"is-unrecoverable", unrecoverable}});
        EXPECT_EQ(text(named(logicalDisks, "db"), "HealthState"), health) << raidStatus;
    }
}

TEST_F(LogicalDisks, Hints)
{
    const std::string db = uuid("volumes", "db"), legacy = uuid("volumes", "legacy"),
                      aggr1 = uuid("aggregates", "aggr1");
    // The uuid of aggr1 finds its volumes as a pool but none as a concrete extent, while legacy is
    // found either way.
    const std::tuple<int, std::string, Texts> cases[] = {
        {LOGICALDISK_FILTER_NAME, db, {"db"}},
        {LOGICALDISK_FILTER_CONCRETEPOOL, aggr1, {"web", "home"}},
        {LOGICALDISK_FILTER_CONCRETEPOOL, legacy, {"legacy"}},
        {LOGICALDISK_FILTER_CONCRETEPOOL, "unknown", {}},
        {LOGICALDISK_FILTER_CONCRETEEXTENT, legacy, {"legacy"}},
        {LOGICALDISK_FILTER_CONCRETEEXTENT, aggr1, {}},
        {LOGICALDISK_FILTER_VARNVOL, db, {"db"}},
        {LOGICALDISK_FILTER_VARNVOL, legacy, {}},
        {LOGICALDISK_FILTER_VOLNAME, "web", {"web"}},
        {9, db, {"db"}},
    };
    for (const auto& [code, hint, expected] : cases)
        EXPECT_EQ(selected(logicalDisks, code, hint), expected) << code << ' ' << hint;

    // The same link from the other side: db leads to its varn volume, and legacy has none.
    EXPECT_THAT(selected(varnVolumes, VARNVOL_FILTER_LOGICALDISK, db), ElementsAre("db"));
    EXPECT_THAT(selected(varnVolumes, VARNVOL_FILTER_LOGICALDISK, legacy), IsEmpty());
}

TEST_F(LogicalDisks, AFailureFailsAListingButCountsAsAbsenceInARead)
{
    // Taken before the failure is set, because the lookup needs a listing, which would fail as
    // well.
    const Path db = named(logicalDisks, "db").path;
    lab.fail({.request = "volume-list-info", .how = Refuse{.reason = "busy"}});
    EXPECT_THAT(logicalDisks.names("alpha"), FailsWith(CMPI_RC_ERR_FAILED, HasSubstr("busy")));
    EXPECT_THAT(logicalDisks.get(db), FailsWith(CMPI_RC_ERR_NOT_FOUND, "Instance not found"));
}

TEST_F(LogicalDisks, OnlyAChangeOfStateIsIndicated)
{
    watch("QUARN_LogicalDisk");
    change("volumes", "db", {{"size-total", 1 << 20}});
    EXPECT_THAT(poll(), IsEmpty());
    change("volumes", "db", {{"state", "offline"}});
    EXPECT_THAT(poll(), SizeIs(1));
    // One change of the aggregate reaches both volumes that the pool hint lists for aggr1, web and
    // home.
    change("aggregates", "aggr1", {{"raid-status", "raid4, mirror degraded"}});
    EXPECT_THAT(poll(), SizeIs(2));
}

TEST_F(Snapshots, AnAspectNamesItsTimeAndItsVolume)
{
    const Instance aspect = find("QUARN_SynchronizationAspect", "ElementName", "clone-base");
    EXPECT_THAT(aspect, HasProperties({{"SyncType", "7"}, {"WhenPointInTime", "20231114221320.000000+000"}}));
    // SourceElement holds an object path as text, so it is parsed before the volume can be
    // fetched.
    EXPECT_EQ(text(get(broker::parsePath(text(aspect, "SourceElement"), cim.schema())), "Name"), "db");
}

TEST_F(Snapshots, OnlyThoseOfATraditionalVolumeAreBasedOnAConcreteExtent)
{
    const char* association = "QUARN_SnapshotBasedOnExtent";
    // Quotes, a colon, spaces and a percent sign must survive the path in both directions of the
    // association.
    const std::string awkward = "before: \"upgrade\" 100%";
    lab.insert("alpha", "snapshots", {{"volume", "legacy"}, {"name", awkward}});
    EXPECT_THAT(texts(associators(named(aggregates, "legacy").path, association), "Name"),
                ElementsAre("nightly.0", awkward));
    EXPECT_THAT(texts(associators(named(snapshots, awkward).path, association), "Name"),
                ElementsAre("legacy"));
    EXPECT_THAT(associators(named(aggregates, "aggr0").path, association), IsEmpty());
    EXPECT_THAT(associators(named(snapshots, "clone-base").path, association), IsEmpty());
}

} // namespace
} // namespace quarn::test
