/*
 * Checks how aggregates, RAID groups, plexes and disks show their RAID state as extents, which
 * hints select them, and how refused requests and changes of state surface. The three suites are
 * aliases of one fixture, so they differ in name only. A test usually changes a row of the lab
 * first and then reads through a library, so the change has to come before the lookup.
 */
#include "extents.h"
#include "wbemquarni/disk.h"

namespace quarn::test {
namespace {

using ConcreteExtents = ExtentTest;
using RAIDGroups = ExtentTest;
using Disks = ExtentTest;

TEST_F(ConcreteExtents, Properties)
{
    // With three groups in a plex aggr0 reads as concatenated, while aggr1 below does not. The
    // size is 8589934592 blocks of 512 bytes, which makes 4 TiB.
    change("aggregates", "aggr0", {{"raid-groups-per-plex", 3}});
    EXPECT_THAT(named(aggregates, "aggr0"), HasProperties({{"DeviceID", uuid("aggregates", "aggr0")},
                                                           {"BlockSize", "512"},
                                                           {"NumberOfBlocks", "8589934592"},
                                                           {"DataRedundancy", "1"},
                                                           {"PackageRedundancy", "3"},
                                                           {"IsConcatenated", "true"},
                                                           {"ExtentStripeLength", "2"},
                                                           {"Primordial", "false"},
                                                           {"Caption", "QUARN_ConcreteExtent"},
                                                           {"ElementName", "NULL"}}));
    EXPECT_THAT(
        named(aggregates, "aggr1"),
        HasProperties({{"DataRedundancy", "2"}, {"IsConcatenated", "false"}, {"ExtentStripeLength", "1"}}));
    EXPECT_THAT(named(aggregates, "vol0", "beta"),
                HasProperties({{"PackageRedundancy", "0"}, {"NoSinglePointOfFailure", "true"}}));
}

TEST_F(ConcreteExtents, EachExtentStatusHasItsOperationalStatus)
{
    // The columns are the state, the raid status, then the expected ExtentStatus,
    // OperationalStatus and HealthState. Being offline adds its value after those of the raid
    // status: offline alone gives {1} and {0}, but offline and failed gives {3, 1} and {6, 0}, and
    // the health is then 25 instead of 0.
    const std::array<const char*, 5> cases[] = {
        {"online", "raid4", "{2}", "{2}", "5"},
        {"online", "raid4, verifying", "{14}", "{2}", "5"},
        {"online", "raid4, initializing", "{10}", "{8}", "5"},
        {"online", "raid4, reconstruct, degraded, noparity", "{13, 11}", "{3, 8}", "10"},
        {"offline", "raid4", "{1}", "{0}", "0"},
        {"offline", "raid4, failed", "{3, 1}", "{6, 0}", "25"},
    };
    for (const auto& [state, raidStatus, extent, operational, health] : cases) {
        change("aggregates", "aggr0", {{"state", state}, {"raid-status", raidStatus}});
        EXPECT_THAT(named(aggregates, "aggr0"), HasProperties({{"ExtentStatus", extent},
                                                               {"OperationalStatus", operational},
                                                               {"HealthState", health}}));
    }
}

TEST_F(ConcreteExtents, Hints)
{
    const std::string web = uuid("volumes", "web"), legacy = uuid("volumes", "legacy"),
                      aggr1 = uuid("aggregates", "aggr1");
    // The code decides how a hint is understood: the uuid of aggr1 finds it as an aggregate but
    // not as a concrete pool, and legacy is found as a pool but not as a varn volume. A hint that
    // matches nothing gives an empty list, not an error.
    const std::tuple<int, std::string, Texts> cases[] = {
        {DEVICENAME_PLEX, "/aggr1/plex1", {"aggr1"}},
        {DEVICENAME_PLEX, "/aggr1/plex2", {}},
        {DEVICENAME_AGGREGATE, aggr1, {"aggr1"}},
        {DEVICENAME_VARN_VOLUME, web, {"aggr1"}},
        {DEVICENAME_VARN_VOLUME, legacy, {}},
        {DEVICENAME_CONCRETEPOOL, legacy, {"legacy"}},
        {DEVICENAME_CONCRETEPOOL, aggr1, {}},
        {DEVICENAME_LOGICALDISK, legacy, {"legacy"}},
        {DEVICENAME_LOGICALDISK, web, {}},
    };
    for (const auto& [code, hint, expected] : cases)
        EXPECT_EQ(selected(aggregates, code, hint), expected) << code << ' ' << hint;

    // A hint is passed here, so the error can only be about the code.
    for (const int code : {1, 2, 10})
        EXPECT_THAT(aggregates.associatorNames("alpha", code, "x"),
                    FailsWith(CMPI_RC_ERR_FAILED, "QUARN_ConcreteExtent Invalid Device Type"));
    // Without a hint these two codes fail, whereas DEVICENAME_VARN_VOLUME without one gives an
    // empty list in a later test.
    for (const int code : {DEVICENAME_STORAGEVOLUME, DEVICENAME_SNAPSHOT})
        EXPECT_THAT(aggregates.associatorNames("alpha", code), Not(IsOk())) << code;
}

TEST_F(ConcreteExtents, OnlyAChangeOfHealthIsIndicated)
{
    watch("QUARN_ConcreteExtent");
    // Verifying changes the ExtentStatus but not the health, as the table of statuses above shows
    // for raid4, so it must stay silent. Degraded then changes the health and brings one
    // indication.
    change("aggregates", "aggr0", {{"raid-status", "raid_qz, verifying"}});
    EXPECT_THAT(poll(), IsEmpty());
    change("aggregates", "aggr0", {{"raid-status", "raid_qz, degraded"}});
    EXPECT_THAT(poll(), SizeIs(1));
}

TEST_F(RAIDGroups, Properties)
{
    EXPECT_THAT(named(groups, "/aggr0/plex0/rg1"), HasProperties({{"DeviceID", "/aggr0/plex0/rg1"},
                                                                  {"DataRedundancy", "1"},
                                                                  {"PackageRedundancy", "3"},
                                                                  {"NoSinglePointOfFailure", "true"},
                                                                  {"IsConcatenated", "false"},
                                                                  {"ExtentStripeLength", "4"},
                                                                  {"NumberOfBlocks", "8589934592"},
                                                                  {"ConsumableBlocks", "4294967296"},
                                                                  {"Caption", "QUARN_RAIDGroupExtent"},
                                                                  {"ElementName", "NULL"}}));

    // A spare counts as redundancy, but does not keep a group without parity from failing.
    change("aggregates", "legacy", {{"raid-status", "raid0"}});
    EXPECT_THAT(named(groups, "/legacy/plex0/rg0"),
                HasProperties({{"PackageRedundancy", "1"}, {"NoSinglePointOfFailure", "false"}}));
}

TEST_F(RAIDGroups, BrokenDisksShowInTheirOwnGroupAndPlexOnly)
{
    watch("QUARN_DiskDrive");
    watch("QUARN_PlexExtent");
    change("disks", "0a.08", {{"raid-state", "broken"}});
    EXPECT_THAT(poll(), SizeIs(2));
    EXPECT_THAT(named(drives, "0a.08"), HasProperties({{"OperationalStatus", "{6}"}, {"HealthState", "25"}}));
    EXPECT_THAT(named(groups, "/aggr1/plex0/rg0"),
                HasProperties({{"OperationalStatus", "{3}"}, {"HealthState", "10"}}));

    // The first broken disk left the group at {3}; a second one in the same group takes it to {6},
    // and plex0 with it. The other plex must still read {2}.
    change("disks", "0a.09", {{"raid-state", "broken"}});
    const auto failed = HasProperties({{"ExtentStatus", "{3}"}, {"OperationalStatus", "{6}"}});
    EXPECT_THAT(named(groups, "/aggr1/plex0/rg0"), failed);
    EXPECT_THAT(named(plexes, "/aggr1/plex0"), failed);
    EXPECT_EQ(text(named(plexes, "/aggr1/plex1"), "OperationalStatus"), "{2}");
}

TEST_F(RAIDGroups, Failures)
{
    for (const int code : {2, 4})
        EXPECT_THAT(groups.associatorNames("alpha", code, "x"),
                    FailsWith(CMPI_RC_ERR_FAILED, "Invalid Device Type"));

    // The path is looked up before any failure is set, since the lookup lists the groups itself
    // and would use up the single refusal.
    const Path group = named(groups, "/aggr0/plex0/rg0").path;
    lab.fail({.request = "raid-group-list-info", .times = 1, .how = Refuse{}});
    EXPECT_THAT(groups.get(group),
                FailsWith(CMPI_RC_ERR_NOT_FOUND, "QUARN_RAIDGroupExtent instance not found"));
    // Here the first request passes and the next is refused, so a get sends this request more than
    // once. Refusing the first reads as a missing instance; refusing the later one fails the get
    // and keeps the reason.
    lab.fail({.request = "raid-group-list-info", .skip = 1, .how = Refuse{.reason = "busy"}});
    EXPECT_THAT(groups.get(group), FailsWith(CMPI_RC_ERR_FAILED, HasSubstr("busy")));
}

TEST_F(RAIDGroups, ACodeWithoutItsKeySelectsNothing)
{
    // None of these codes comes with a hint below. The answer must be an empty list, since a lost
    // key that selected every object would associate unrelated ones. The pair holds a reference,
    // so the libraries are not copied.
    const std::pair<const ImplementationLibrary&, int> cases[] = {
        {groups, DEVICENAME_PLEX},
        {plexes, DEVICENAME_RAID},
        {disks, DISK_FILTER_RAID},
        {aggregates, DEVICENAME_VARN_VOLUME},
        {varnVolumes, VARNVOL_FILTER_LOGICALDISK},
        {snapshots, SNAPSHOT_FILTER_CONCRETEEXTENT},
    };
    for (const auto& [from, code] : cases)
        EXPECT_THAT(must(from.associatorNames("alpha", code)), IsEmpty()) << toText(from.source);
}

TEST_F(RAIDGroups, AListingIsOneRequest)
{
    // Fifty groups in a plex make a request for each group show up in the list of names, where
    // exactly one is expected.
    change("aggregates", "aggr0", {{"raid-groups-per-plex", 50}});
    EXPECT_GT(must(groups.instances("alpha", {"Name", "HealthState"})).size(), 50u);
    EXPECT_THAT(lab.requestNames(), ElementsAre("raid-group-list-info"));
}

TEST_F(Disks, EachIsInTheOneStateThatExistenceAnswers)
{
    const std::pair<const char*, DiskStateEnum> cases[] = {
        {"present", DISK_STATE_PRESENT},        {"zeroing", DISK_STATE_PRESENT}, {"copy", DISK_STATE_PRESENT},
        {"reconstruction", DISK_STATE_PRESENT}, {"pending", DISK_STATE_PRESENT}, {"Spare", DISK_STATE_SPARE},
        {"broken", DISK_STATE_OTHER},           {"partner", DISK_STATE_OTHER},
    };
    // One path serves for all the rows, as a change of raid state must not change the identity of
    // the disk.
    const Path disk = named(disks, "0b.00").path;
    for (const auto& [raidState, state] : cases) {
        change("disks", "0b.00", {{"raid-state", raidState}});
        EXPECT_EQ(disks.exists(disk).answer, state) << raidState;
        // The range runs one past the last state, so codes outside the valid ones are asked too.
        // The comparison turns into a count of 1 or 0: a broken disk is listed once for
        // DISK_STATE_OTHER and not at all for the rest, which has to agree with what exists
        // answered.
        for (int asked = DISK_STATE_INVALID; asked <= DISK_STATE_OTHER + 1; ++asked)
            EXPECT_THAT(texts(must(disks.associatorNames("alpha", DISK_FILTER_STATE, asked)), "DeviceID"),
                        Contains("0b.00").Times(asked == state))
                << raidState << ' ' << asked;
    }
}

} // namespace
} // namespace quarn::test
