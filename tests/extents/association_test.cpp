/*
 * Follows the associations between storage extents from one end to the other and checks both what
 * they reach and which requests that costs. The first group of tests takes its source paths from
 * the extent classes that ExtentTest provides, walks one association and compares the names at the
 * far end. Other tests replace one end of a link, or make a storage system fail, to see which
 * error or partial result comes back. The large lab has generated volumes and LUNs, so that a
 * listing repeated for each object would show in the request log. Tests that count requests clear
 * that log after their preparations.
 */
#include "extents.h"

namespace quarn::test {
namespace {

struct ExtentAssociations : ExtentTest {
    Texts reached(const Path& source, const char* association)
    {
        return texts(associators(source, association), "Name");
    }
};

TEST_F(ExtentAssociations, LeadFromAPlexDownToItsDrives)
{
    EXPECT_THAT(reached(named(plexes, "/aggr0/plex0").path, "QUARN_PlexBasedOnRAIDGroup"),
                ElementsAre("/aggr0/plex0/rg0", "/aggr0/plex0/rg1"));
    EXPECT_THAT(reached(named(groups, "/aggr1/plex1/rg0").path, "QUARN_RAIDGroupBasedOnDisk"),
                ElementsAre("0a.11", "0a.12", "0a.13"));
    EXPECT_THAT(reached(named(disks, "0a.12").path, "QUARN_MediaPresent"), ElementsAre("0a.12"));
    // A drive that belongs to no RAID group gives an empty result, not an error.
    EXPECT_THAT(reached(named(disks, "0b.00").path, "QUARN_RAIDGroupBasedOnDisk"), IsEmpty());
}

TEST_F(ExtentAssociations, ALunIsBasedOnOneKindOfVolume)
{
    // Each LUN is asked through both associations. One must give its volume and the other nothing,
    // so a volume is not reported twice under two classes.
    EXPECT_THAT(reached(lun("/vol/db/data"), "QUARN_VolumeBasedOnVarnVol"), ElementsAre("db"));
    EXPECT_THAT(reached(lun("/vol/db/data"), "QUARN_VolumeBasedOnExtent"), IsEmpty());
    EXPECT_THAT(reached(lun("/vol/legacy/archive"), "QUARN_VolumeBasedOnVarnVol"), IsEmpty());
    EXPECT_THAT(reached(lun("/vol/legacy/archive"), "QUARN_VolumeBasedOnExtent"), ElementsAre("legacy"));
}

TEST_F(ExtentAssociations, Properties)
{
    for (const char* association : {"QUARN_VolumeBasedOnVarnVol", "QUARN_VolumeBasedOnExtent"})
        EXPECT_THAT(
            instances(association).at(0),
            HasProperties({{"OrderIndex", "0"}, {"StartingAddress", "NULL"}, {"EndingAddress", "NULL"}}));
    for (const char* association : {"QUARN_PlexBasedOnRAIDGroup", "QUARN_RAIDGroupBasedOnDisk"})
        EXPECT_THAT(
            instances(association).at(0),
            HasProperties({{"OrderIndex", "0"}, {"UserDataStripeDepth", "0"}, {"UnitsOfUserData", "NULL"}}));
}

TEST_F(ExtentAssociations, AMissingDependentIsFoundBeforeTheAntecedentIsAskedFor)
{
    for (const std::string association : {"QUARN_VolumeBasedOnVarnVol", "QUARN_VolumeBasedOnExtent",
                                          "QUARN_PlexBasedOnRAIDGroup", "QUARN_RAIDGroupBasedOnDisk"}) {
        const Path link = names(association).at(0);
        lab.clearRequests();
        // The Dependent key is itself an object path, so the inner path is altered first and then
        // put back into the link.
        EXPECT_THAT(cim.get(link.with("Dependent", link["Dependent"].path().with("DeviceID", "gone"))),
                    FailsWith(CMPI_RC_ERR_NOT_FOUND, association + " Instance not found"));
        // A single request shows that the lookup stopped at the missing dependent. Asking for the
        // antecedent as well would add a request whose answer cannot change the outcome.
        EXPECT_THAT(lab.requestNames(), SizeIs(1)) << association;
    }
}

TEST_F(ExtentAssociations, ItIsEnoughThatBothEndsExist)
{
    const Path link = names("QUARN_StorageSystemRAIDGroupExtent").at(0);
    // Puts a RAID group of beta into the link. The lookup checks that each end exists and not that
    // the two belong together, so this succeeds, while an unknown DeviceID on the same path does
    // not.
    const Path foreign = named(groups, "/vol0/plex0/rg0", "beta").path;
    EXPECT_THAT(cim.get(link.with("PartComponent", foreign)), IsOk());
    // The expected text has no space before "Instance", unlike that of the associations above, and
    // it is compared in full.
    EXPECT_THAT(cim.get(link.with("PartComponent", foreign.with("DeviceID", "gone"))),
                FailsWith(CMPI_RC_ERR_NOT_FOUND, "QUARN_StorageSystemRAIDGroupExtentInstance not found"));
}

TEST_F(ExtentAssociations, OnlyTheGroupsOfAStorageSystemSkipOneThatFails)
{
    lab.fail({.system = "alpha", .how = Refuse{.reason = "busy"}});
    // The result is exactly the groups of beta: alpha is skipped and logged, and the client sees
    // success.
    EXPECT_THAT(names("QUARN_StorageSystemRAIDGroupExtent"), SizeIs(must(groups.names("beta")).size()));
    EXPECT_THAT(logged(),
                ElementsAre(HasSubstr("Unable to get Filer data: " + lab.host("alpha") + ", reason: ")));

    const auto stopped = cim.enumerateNames("QUARN_PlexBasedOnRAIDGroup");
    EXPECT_THAT(stopped, FailsWith(CMPI_RC_ERR_FAILED, HasSubstr("busy")));
    // This association gives up at the first failure and returns no links at all, so beta's are
    // missing as well.
    EXPECT_THAT(stopped.value, IsEmpty());
}

struct LargeLab : ModelTest {
    LargeLab() : ModelTest(GeneratedLab{.volumes = 200, .luns = 1000}) {}
};

TEST_F(LargeLab, HasTheWholeExtentModel)
{
    EXPECT_THAT(instances("QUARN_LogicalDisk", {"Name", "ExtentStatus"}), SizeIs(200));
    // One listing serves all 200 volumes; a request for each volume would make this list grow with
    // the lab.
    EXPECT_THAT(lab.requestNames(), ElementsAre("volume-list-info"));
    EXPECT_THAT(names("QUARN_VolumeBasedOnVarnVol"), SizeIs(1000));
    EXPECT_THAT(names("QUARN_RAIDGroupBasedOnDisk"), SizeIs(3));
}

// Each VarnVol asks for its volume by UUID. Within the enumeration, the listing of all VarnVols answers that,
// and must pick what the storage system would.
TEST_F(LargeLab, TakesANarrowerListingFromOneThatTheRequestReadAlready)
{
    using Links = std::set<std::pair<std::string, std::string>>;
    // Reduces links to pairs of their ends, so that two results can be compared whatever their
    // order. Equal pairs collapse in the set, which is why the size is checked separately below.
    const auto linksOf = [](const auto& links) {
        Links ends;
        for (const auto& link : links) {
            const Path& path = link.path;
            ends.emplace(text(path, "Antecedent"), text(path, "Dependent"));
        }
        return ends;
    };
    lab.clearRequests();
    const Links enumerated = linksOf(instances("QUARN_VolumeBasedOnVarnVol", {"Antecedent", "Dependent"}));
    // The one listing of all volumes has to answer the lookups by UUID too; a lookup that went to
    // the storage system would add another volume-list-info.
    EXPECT_THAT(lab.requestNames(), Contains("volume-list-info").Times(1));

    Links alone;
    // Asks for the links of one volume at a time, each in a request of its own that cannot draw on
    // the full listing. The union is what the storage system itself selects, and the enumeration
    // must equal it.
    for (const Path& volume : names("QUARN_VarnVolExtent"))
        alone.merge(linksOf(references(volume, "QUARN_VolumeBasedOnVarnVol")));
    EXPECT_THAT(enumerated, SizeIs(1000));
    EXPECT_EQ(enumerated, alone);
}

} // namespace
} // namespace quarn::test
