/*
 * Tests the redundancy settings that describe RAID layouts, those of disk pools and those of LUNs,
 * and the associations that lead to and from them. The fixture supplies a matcher, a path builder
 * and the two setting libraries; some checks call a library directly, others go through the model.
 * Where a test needs another state, it changes a row or plants a fault in the lab first and then
 * reads.
 */
#include "filters/block.h"
#include "pools.h"

#include <set>

namespace quarn::test {
namespace {

struct Settings : PoolTest {
    // Minimum, maximum and goal must be equal, so a setting stands for one fixed redundancy and
    // not for a range.
    static auto isSetting(const char* name, const char* data, const char* package)
    {
        return HasProperties({{"ElementName", name},
                              {"DataRedundancyMin", data},
                              {"DataRedundancyMax", data},
                              {"DataRedundancyGoal", data},
                              {"PackageRedundancyMin", package},
                              {"PackageRedundancyMax", package},
                              {"PackageRedundancyGoal", package},
                              {"ChangeableType", "0"}});
    }

    static Path diskSetting(const char* system, const char* name = "RAID_4:Unmirrored")
    {
        return named("QUARN_DiskPrimordialPoolSetting", system, name);
    }

    const ImplementationLibrary diskSettings = library("libdiskprimordialpoolsettingcore.so");
    const ImplementationLibrary volumeSettings = library("libvolumesettingcore.so");
};

TEST_F(Settings, OfDiskPoolsAreFourLayouts)
{
    const auto all = must(diskSettings.instances("alpha"));
    ASSERT_THAT(
        all, ElementsAre(isSetting("RAID_4:Unmirrored", "1", "1"), isSetting("RAID_4:Mirrored", "2", "1"),
                         isSetting("RAID_QZ:Unmirrored", "1", "2"), isSetting("RAID_QZ:Mirrored", "2", "2")));
    EXPECT_THAT(all, Each(HasProperties({{"ParityLayout", "1"}, {"NoSinglePointOfFailure", "true"}})));

    // The number after the RAID type chooses the mirroring: 7 gives the mirrored RAID_4 and 0 the
    // unmirrored RAID_QZ. The type matches in any case, and an unknown one such as raid0 gives an
    // empty list without an error.
    EXPECT_THAT(must(diskSettings.associatorNames("alpha", "RAID4", 7)), ElementsAre(all[1].path));
    EXPECT_THAT(must(diskSettings.associatorNames("alpha", "raid_qz", 0)), ElementsAre(all[2].path));
    EXPECT_THAT(must(diskSettings.associatorNames("alpha", "raid0")), IsEmpty());
    EXPECT_EQ(get(diskSetting("alpha", "raid_qz:mirrored")), all[3]);
}

TEST_F(Settings, NoSinglePointOfFailureNeedsAPartner)
{
    // The request is refused for alpha alone, yet both systems must answer "false". Without the
    // fault alpha's settings say "true", as the test above shows.
    lab.fail({.system = "alpha", .request = "cf-status", .how = Refuse{}});
    for (const char* system : {"alpha", "beta"})
        EXPECT_EQ(text(get(diskSetting(system)), "NoSinglePointOfFailure"), "false") << system;
}

TEST_F(Settings, ThatCannotBeFound)
{
    // The same garbled path goes to both libraries, which answer with different codes: not found
    // for disk settings, a general failure for volume settings.
    const Path garbled = diskSetting("alpha").with("InstanceID", "junk");
    EXPECT_THAT(diskSettings.get(garbled), FailsWith(CMPI_RC_ERR_NOT_FOUND, "No such instance"));
    EXPECT_THAT(volumeSettings.get(garbled), FailsWith(CMPI_RC_ERR_FAILED));
    EXPECT_THAT(cim.get(named("QUARN_VolumeSetting", "alpha", "RAID_9")),
                FailsWith(CMPI_RC_ERR_NOT_FOUND, "QUARN_VolumeSetting No such instance"));
    // A LUN path that matches nothing is an error here, unlike an unknown RAID type given to the
    // disk settings.
    EXPECT_THAT(volumeSettings.associatorNames("alpha", "/vol/db/gone"),
                FailsWith(CMPI_RC_ERR_FAILED, "QUARN_VolumeSetting Lun not found"));
}

TEST_F(Settings, OfALunFollowItsAggregate)
{
    const Path lun = must(library("libstoragevolumecore.so")
                              .associatorNames("alpha", STORAGEVOLUME_FILTER_PATH, "/vol/web/content"))
                         .at(0);
    // Writes the aggregate's status before reading, so a call depends on its own argument and not
    // on what an earlier call left behind.
    const auto settingsWith = [&](const char* raidStatus) {
        lab.update("alpha", "aggregates", {{"name", "aggr1"}}, {{"raid-status", raidStatus}});
        return associators(lun, "QUARN_VolumeSettingData");
    };
    // Package redundancy is 3 for this mirrored RAID 4 but 1 for the disk pool setting of the same
    // name, so one expectation cannot be reused for the other.
    EXPECT_THAT(settingsWith("raid4, mirrored"), ElementsAre(isSetting("RAID_4:Mirrored", "2", "3")));
    EXPECT_THAT(settingsWith("raid_qz, mirror degraded"),
                ElementsAre(isSetting("RAID_QZ:MirroredDegraded", "2", "2")));
    // The redundancies of a degraded RAID 4 mirror, but not its RAID level.
    EXPECT_THAT(settingsWith("raid0, mirrored"), IsEmpty());
}

// The enumeration lists every LUN once for each setting, within one request, and links each as its own
// request does.
TEST_F(Settings, OfEveryLunInOneRequestAsOfEachAlone)
{
    using Links = std::set<std::pair<std::string, std::string>>;
    // A set drops order and repeats, so the two ways of collecting links are compared by content
    // alone.
    const auto linksOf = [](const std::vector<Instance>& instances) {
        Links links;
        for (const Instance& link : instances)
            links.emplace(text(link, "ManagedElement"), text(link, "SettingData"));
        return links;
    };
    // Forgets the requests made so far, so that the count below starts with the enumeration.
    lab.clearRequests();
    const Links enumerated = linksOf(instances("QUARN_VolumeSettingData"));
    EXPECT_EQ(std::ranges::count(lab.requestNames(), "lun-list-info"),
              std::ssize(names("QUARN_VolumeSetting")));

    Links alone;
    for (const char* system : {"alpha", "beta"})
        for (const Path& lun : must(library("libstoragevolumecore.so").associatorNames(system, 0)))
            alone.merge(linksOf(references(lun, "QUARN_VolumeSettingData")));
    // Two empty sets would be equal as well, so the comparison needs proof that there are links.
    EXPECT_THAT(enumerated, SizeIs(testing::Gt(1)));
    EXPECT_EQ(enumerated, alone);
}

// A LUN that cannot be read fails the selection of every setting, as reading every LUN does, and not only
// that of its own.
TEST_F(Settings, AllFailForALunThatCannotBeRead)
{
    lab.update("alpha", "luns", {{"path", "/vol/db/data"}}, {{"size", "x"}});
    const ImplementationLibrary volumes = library("libstoragevolumecore.so");
    for (const char* setting :
         {"RAID_4:Unmirrored", "RAID_4:Mirrored", "RAID_QZ:Unmirrored", "RAID_QZ:Mirrored"})
        EXPECT_THAT(volumes.associatorNames("alpha", STORAGEVOLUME_FILTER_SETTING, setting),
                    FailsWith(CMPI_RC_ERR_FAILED, HasSubstr("'size' in the reply is not a number")))
            << setting;
}

TEST_F(Settings, CapabilitiesLeadToTheDefault)
{
    const char* association = "QUARN_PrimordialPoolSATC";
    // The defaults, 1 and 1, are the redundancies of RAID_4:Unmirrored, and the maxima, 2 and 2,
    // those of RAID_QZ:Mirrored.
    const auto capabilities = associators(diskSetting("beta", "RAID_QZ:Mirrored"), association);
    ASSERT_THAT(capabilities, ElementsAre(HasProperties({{"DataRedundancyDefault", "1"},
                                                         {"DataRedundancyMax", "2"},
                                                         {"PackageRedundancyDefault", "1"},
                                                         {"PackageRedundancyMax", "2"}})));
    // The way back does not return to the mirrored setting the test began with. It ends at the
    // default one, which diskSetting() names when given no layout.
    EXPECT_THAT(associatorNames(capabilities[0].path, association), ElementsAre(diskSetting("beta")));
}

} // namespace
} // namespace quarn::test
