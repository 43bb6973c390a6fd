/*
 * Checks the fixed descriptions that go with the block statistics: the manifests that say which
 * counters an element type reports, the capabilities, and the service. The manifests are reached
 * both through their collection in the broker and directly through the provider library. Their
 * flags, bulk format, lookup by type or name and error texts are compared with literal tables. Two
 * tests also require that no request reaches the lab, so those answers must be made without asking
 * a storage system.
 */
#include "statistics.h"

namespace quarn::test {
namespace {

struct Manifests : StatisticsTest {
    /// The statistics that a manifest includes, without the prefix.
    static Texts included(const Instance& manifest)
    {
        Texts statistics;
        // "Include" has seven letters, so substr(7) turns IncludeReadIOs into ReadIOs. Flags that
        // are false or unset are left out, which lets a test compare the complete set and catch an
        // extra flag as well as a missing one.
        for (const std::string& name : propertyNames(manifest))
            if (name.starts_with("Include") && text(manifest, name) == "true")
                statistics.push_back(name.substr(7));
        return statistics;
    }

    const ImplementationLibrary manifests = library("libblockstatisticsmanifestcore.so");
};

TEST_F(Manifests, SixSayWhatEachTypeOfElementReports)
{
    const std::tuple<const char*, const char*, Texts> expected[] = {
        {"3",
         "Front-end Computer System",
         {"ReadIOs", "ReadHitIOs", "KBytesRead", "WriteIOs", "WriteHitIOs", "KBytesWritten"}},
        {"5", "Back-end Computer System", {"KBytesRead", "KBytesWritten"}},
        {"6", "Front-end Port", {}},
        {"8",
         "Volume",
         {"ReadIOs", "ReadHitIOs", "KBytesRead", "WriteIOs", "WriteHitIOs", "KBytesWritten",
          "IdleTimeCounter"}},
        {"9", "Extent", {}},
        {"10", "Disk Drive", {"ReadIOs", "KBytesRead", "WriteIOs", "KBytesWritten"}},
    };
    // Starts from the collection, so the membership association is exercised along with the
    // manifests.
    const std::vector<Instance> all = associators(names("QUARN_BlockStatisticsManifestCollection").at(0),
                                                  "QUARN_BlockManifestInCollection");
    ASSERT_THAT(all, SizeIs(6));
    // The iterator moves in step with the table, so the manifests must come in the table's order:
    // 3, 5, 6, 8, 9, 10. The size check above has to stop the test first, or a short list would be
    // read past its end.
    auto manifest = all.begin();
    // Bound by value, because the loop body appends to the list and the table is const.
    for (auto [type, name, statistics] : expected) {
        // These three are included for all six types. Types 6 and 9 have an empty list in the
        // table and so include nothing else.
        statistics.insert(statistics.end(), {"StatisticTime", "TotalIOs", "KBytesTransferred"});
        EXPECT_THAT(
            *manifest,
            HasProperties({{"ElementType", type}, {"ElementName", name}, {"IncludeMaintOp", "false"}}));
        EXPECT_THAT(included(*manifest), UnorderedElementsAreArray(statistics)) << name;
        // The format is one string ending in a newline and is the same for each type. It names
        // columns such as MaintOp whose flag is false, so it describes the layout of a record and
        // not what a type fills in.
        EXPECT_THAT(
            manifest->properties["BulkFormat"].elements(),
            ElementsAre(
                "InstanceID,ElementType,StatisticTime,TotalIOs,KBytesTransferred,IOTimeCounter,ReadIOs,"
                "ReadHitIOs,ReadIOTimeCounter,ReadHitIOTimeCounter,KBytesRead,WriteIOs,WriteHitIOs,"
                "WriteIOTimeCounter,WriteHitIOTimeCounter,KBytesWritten,IdleTimeCounter,MaintOp,"
                "MaintTimeCounter\n"));
        ++manifest;
    }
}

TEST_F(Manifests, OneIsFoundByItsTypeOrItsName)
{
    // Here the hint is the numeric element type, and 8 selects the volume manifest.
    const Path volume = must(manifests.associatorNames("alpha", 8)).at(0);
    EXPECT_EQ(text(volume, "InstanceID"), "QUARN:alpha:Volume");
    // The name in the key is matched without regard to case, and the instance found carries the
    // same path as before. An unknown name gives NOT_FOUND.
    EXPECT_EQ(must(manifests.get(volume.with("InstanceID", "QUARN:alpha:volume"))).path, volume);
    EXPECT_THAT(manifests.get(volume.with("InstanceID", "QUARN:alpha:Tape")),
                FailsWith(CMPI_RC_ERR_NOT_FOUND, "No such instance"));
    // Neither 0 nor 4 is among the six types. Such a hint is an error, not an empty result.
    for (const int type : {0, 4})
        EXPECT_THAT(manifests.associatorNames("alpha", type),
                    FailsWith(CMPI_RC_ERR_FAILED, "QUARN_BlockStatisticsManifest Invalid Manifest type"));
    EXPECT_THAT(lab.requestNames(), IsEmpty());
}

TEST_F(Manifests, TheCapabilitiesListTheirTypes)
{
    // The hint is ignored, and the one capabilities instance carries the system name in its key.
    // Its element types are the same six that the manifests cover, so a change to one list needs a
    // change to the other.
    EXPECT_THAT(must(library("libblockstatisticscapabilitiescore.so").associators("beta", 7, "ignored")),
                ElementsAre(HasProperties({{"InstanceID", "QUARN:beta"},
                                           {"ElementTypesSupported", "{3, 5, 6, 8, 9, 10}"},
                                           {"SynchronousMethodsSupported", "{4}"},
                                           {"AsynchronousMethodsSupported", unset},
                                           {"ClockTickInterval", "10000"}})));
    EXPECT_THAT(lab.requestNames(), IsEmpty());
}

TEST_F(Manifests, TheServiceKnowsEveryDeclaredMethodAndSupportsNone)
{
    const Path service = names("QUARN_BlockStatisticsService").at(0);
    // ownMethods holds what each class declares itself, so the loop climbs to the root to reach
    // inherited methods too. Every call must succeed as a call and yet return 1, the usual CIM
    // value for a method that is not supported.
    for (const broker::Class* type = cim.schema().find(service.className); type; type = type->superclass)
        for (const broker::Method& method : type->ownMethods)
            EXPECT_EQ(must(cim.invoke(service, method.name.str())).returned, 1) << method.name.str();
}

} // namespace
} // namespace quarn::test
