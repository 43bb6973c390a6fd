/*
 * Tests the registered profiles and subprofiles, the links saying which profile requires which
 * subprofile, and the links from storage systems to the profiles they conform to. Small helpers
 * build paths from an InstanceID, and runsOf condenses a list of links so that order and counts
 * can be compared at once. The fixture tests work within the harness, while the last one repeats
 * the discovery through the command line, using standard class names.
 */
#include "harness/child_process.h"
#include "harness/model_test.h"

#include <cctype>

namespace quarn::test {
namespace {

const std::string product = QUARN_PRODUCT_NAMESPACE;
const std::string interop = QUARN_INTEROP_NAMESPACE;
const std::string requirement = "QUARN_SubProfileRequiresProfile";
const std::string conformance = "QUARN_StorageSystemConformsToProfile";

// Compared as whole lists below, so the order counts: the newer version of a profile comes
// directly before the older.
const Texts profileIds = {
    "QUARN:SCNAS:1.4.0",
    "QUARN:SCNAS:1.2.0",
    "QUARN:Array:1.4.0",
    "QUARN:Array:1.2.0",
    "QUARN:NAS Head:1.4.0",
    "QUARN:NAS Head:1.2.0",
    "QUARN:Storage Virtualizer:1.4.0",
    "QUARN:Storage Virtualizer:1.2.0",
};

// The namespace can be replaced, because the conformance tests ask for the same profile under
// other namespaces.
Path profile(const std::string& id, const std::string& nameSpace = interop)
{
    return {nameSpace, "QUARN_RegisteredProfile", {{"InstanceID", id}}};
}

Path subProfile(const std::string& id)
{
    return {interop, "QUARN_RegisteredSubProfile", {{"InstanceID", id}}};
}

/// The InstanceIDs at one end of the links, each with the length of its run.
std::vector<std::pair<std::string, int>> runsOf(const std::vector<Path>& links, const char* role)
{
    // Only neighbours are counted together: links to A, A, B, A give (A, 2), (B, 1), (A, 1). A
    // profile whose links are not contiguous thus shows up twice.
    std::vector<std::pair<std::string, int>> runs;
    for (const Path& link : links) {
        const std::string id = text(link[role].path(), "InstanceID");
        // A new run starts at 0 because the line after the condition counts the current link.
        if (runs.empty() || runs.back().first != id)
            runs.emplace_back(id, 0);
        ++runs.back().second;
    }
    return runs;
}

class Profiles : public ModelTest {
protected:
    // Works from either end: a profile leads to its subprofiles, a subprofile to the profiles that
    // require it.
    Texts reached(const Path& source) { return texts(associatorNames(source, requirement), "InstanceID"); }
};

TEST_F(Profiles, AreConstantsFoundByTheirExactId)
{
    const ImplementationLibrary profiles = library("libregisteredprofilecore.so");
    EXPECT_EQ(texts(must(profiles.names("")), "InstanceID"), profileIds);
    EXPECT_THAT(
        must(profiles.get(profile("QUARN:SCNAS:1.2.0"))),
        HasProperties({{"RegisteredName", "Self-contained NAS System"},
                       {"RegisteredVersion", "1.2.0"},
                       {"RegisteredOrganization", "11"},
                       {"AdvertiseTypes", "{3}"},
                       {"AgentVersion", text(instances("QUARN_SMIAgentSoftware").at(0), "VersionString")},
                       {"ElementName", "NULL"}}));
    // The ID is compared with its case. As a path an unknown ID is an error, while as a selection,
    // below, it gives an empty list.
    EXPECT_THAT(profiles.get(profile("quarn:scnas:1.2.0")),
                FailsWith(CMPI_RC_ERR_NOT_FOUND, "QUARN_RegisteredProfile No such instance"));
    EXPECT_THAT(must(profiles.associatorNames("", "QUARN:Array:1.2.0")),
                ElementsAre(profile("QUARN:Array:1.2.0")));
    EXPECT_THAT(must(profiles.associatorNames("", "QUARN:Array:9")), IsEmpty());
    // None of the answers above, including the agent's version, may have needed a request to a
    // storage system.
    EXPECT_THAT(lab.requests(), IsEmpty());
}

TEST_F(Profiles, OnlyOneSubProfileIsTheVendorsOwn)
{
    EXPECT_THAT(names("QUARN_RegisteredSubProfile"), SizeIs(34));
    EXPECT_THAT(get(subProfile("QUARN:Masking and Mapping:1.4.0")),
                HasProperties({{"RegisteredName", "Masking and Mapping"},
                               {"RegisteredVersion", "1.4.0"},
                               {"RegisteredOrganization", "11"},
                               {"AdvertiseTypes", "{2}"}}));
    // The subprofile with organization 1 carries the organization's name in a property of its own,
    // and its InstanceID has no version.
    EXPECT_THAT(find("QUARN_RegisteredSubProfile", "RegisteredOrganization", "1"),
                HasProperties({{"InstanceID", "QUARN:Capacity Utilization"},
                               {"OtherRegisteredOrganization", "Morvex Inc."}}));
}

TEST_F(Profiles, RequirementsKeepTheOrderOfTheirTable)
{
    using testing::Pair;
    // The eight runs add up to 89 links, the number the command line test expects too. The 1.4.0
    // profiles all come first here, unlike in profileIds.
    EXPECT_THAT(runsOf(names(requirement), "Antecedent"),
                ElementsAre(Pair("QUARN:SCNAS:1.4.0", 15), Pair("QUARN:Array:1.4.0", 14),
                            Pair("QUARN:NAS Head:1.4.0", 14), Pair("QUARN:Storage Virtualizer:1.4.0", 2),
                            Pair("QUARN:SCNAS:1.2.0", 15), Pair("QUARN:Array:1.2.0", 13),
                            Pair("QUARN:NAS Head:1.2.0", 14), Pair("QUARN:Storage Virtualizer:1.2.0", 2)));
    EXPECT_THAT(reached(profile("QUARN:Storage Virtualizer:1.4.0")),
                ElementsAre("QUARN:Physical Package:1.3.0", "QUARN:Block Services:1.4.0"));
    // Seen from a subprofile the order is its own: Array 1.2.0 comes before NAS Head 1.4.0, the
    // reverse of the runs above.
    EXPECT_THAT(reached(subProfile("QUARN:Health:1.2.0")),
                ElementsAre("QUARN:SCNAS:1.4.0", "QUARN:Array:1.4.0", "QUARN:SCNAS:1.2.0",
                            "QUARN:Array:1.2.0", "QUARN:NAS Head:1.4.0", "QUARN:NAS Head:1.2.0"));
    EXPECT_THAT(reached(subProfile("QUARN:Capacity Utilization")), ElementsAre("QUARN:Array:1.4.0"));
    EXPECT_THAT(reached(profile("QUARN:Array:9")), IsEmpty());
}

TEST_F(Profiles, ReadingALinkNeedsOnlyThatBothEndsExist)
{
    // Capacity Utilization is required by Array 1.4.0 alone, so this pair is in no listing.
    // Reading it still succeeds, as both ends exist.
    const Path unpaired{interop,
                        requirement,
                        {{"Antecedent", profile("QUARN:SCNAS:1.2.0")},
                         {"Dependent", subProfile("QUARN:Capacity Utilization")}}};
    EXPECT_THAT(cim.get(unpaired), IsOk());
    EXPECT_THAT(cim.get(unpaired.with("Dependent", subProfile("QUARN:Nothing"))),
                FailsWith(CMPI_RC_ERR_NOT_FOUND, requirement + "Instance not found"));

    const Path link = names(conformance).at(0);
    // Breaks one end at a time, so either check is shown to work by itself.
    for (const Path& broken :
         {link.with("ConformantStandard", profile("QUARN:Nothing")),
          link.with("ManagedElement", link["ManagedElement"].path().with("Name", "gone"))})
        EXPECT_THAT(cim.get(broken), FailsWith(CMPI_RC_ERR_NOT_FOUND, conformance + "Instance not found"));
}

TEST_F(Profiles, ConformanceCrossesTheNamespaces)
{
    const std::vector<Path> systems = names("QUARN_StorageSystem");
    EXPECT_EQ(associatorNames(profile("QUARN:Array:1.2.0"), conformance), systems);
    // Namespaces are compared without regard to case, so the upper-case form finds the same
    // systems. A profile path in the product namespace finds none.
    std::string shouted = interop;
    std::ranges::transform(shouted, shouted.begin(), [](unsigned char c) { return std::toupper(c); });
    EXPECT_EQ(associatorNames(profile("QUARN:Array:1.2.0", shouted), conformance), systems);
    EXPECT_THAT(associatorNames(profile("QUARN:Array:1.2.0", product), conformance), IsEmpty());

    std::vector<Path> profiles;
    std::vector<std::pair<std::string, int>> runs;
    // There are two storage systems, so each profile has a run of 2, which makes 16 links in all.
    for (const std::string& id : profileIds) {
        profiles.push_back(profile(id));
        runs.emplace_back(id, 2);
    }
    EXPECT_EQ(associatorNames(systems.at(0), conformance), profiles);
    // A link takes the namespace of the object it was asked from: the product's for a system, the
    // interop one for a profile.
    EXPECT_EQ(references(systems.at(0), conformance).at(0).path.nameSpace, product);
    EXPECT_EQ(references(profiles.at(0), conformance).at(0).path.nameSpace, interop);
    for (const std::string& nameSpace : {interop, product})
        EXPECT_EQ(runsOf(must(cim.enumerateNames(conformance, nameSpace)), "ConformantStandard"), runs);
}

TEST_F(Profiles, ConformanceReportsAStorageSystemThatFails)
{
    // Alpha still answers, but a list without beta would look complete, so the whole call must
    // fail.
    lab.fail({.system = "beta", .how = Refuse{}});
    EXPECT_THAT(cim.associatorNames(profile("QUARN:Array:1.4.0"), {.assocClass = conformance}),
                FailsWith(CMPI_RC_ERR_FAILED, HasSubstr("Refused by the test")));
}

TEST(Discovery, WorksFromTheCommandLineWithStandardNamesAlone)
{
    // This test has no fixture, so it sets up its own lab, which must outlive the commands below.
    const Lab lab;
    const Texts links = runCim({"--namespace", interop, "ein", "CIM_ElementConformsToProfile"}).lines();
    EXPECT_THAT(links, SizeIs(16));
    // A line printed by one command is a full path that the next accepts, here without naming a
    // namespace.
    EXPECT_EQ(runCim({"gi", links.at(0)}).status, 0);
    // The CIM base class names must reach the product's own classes and give the systems in the
    // order of their enumeration.
    EXPECT_EQ(runCim({"ain", toText(profile("QUARN:NAS Head:1.4.0")), "--assoc-class",
                      "CIM_ElementConformsToProfile", "--result-class", "CIM_ComputerSystem"})
                  .lines(),
              runCim({"ein", "QUARN_StorageSystem"}).lines());
    EXPECT_THAT(runCim({"ein", "CIM_SubProfileRequiresProfile"}).lines(), SizeIs(89));
}

} // namespace
} // namespace quarn::test
