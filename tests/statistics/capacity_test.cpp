/*
 * Checks the capacity figures that pools, volumes, nodes and storage systems lead to through their
 * associations. All expected numbers derive from the small lab in twoPools, where used capacity is
 * the total less what is available. The fixture's capacityOf() follows an association to its
 * single result, and holds() builds the matcher for the three figures.
 */
#include "statistics.h"

namespace quarn::test {
namespace {

// The first pool is larger than 32 bits can hold, and the second is tiny, so a sum that is cut off
// or rounded loses the last digits. A change to a size here changes the numbers in the tests
// below.
constexpr const char* twoPools = R"(
[alpha.system-info]
system-name = "alpha"

[[alpha.aggregates]]
name = "aggr0"
uuid = "a0"
size-total = 10_000_000_000
size-available = 4_000_000_000

[[alpha.aggregates]]
name = "aggr1"
uuid = "a1"
size-total = 500
size-available = 400

[[alpha.volumes]]
name = "db"
uuid = "v0"
containing-aggregate = "aggr0"
is-root = true
size-total = 70
size-available = 20
)";

struct Capacity : StatisticsTest {
    Capacity() : StatisticsTest(LabText{twoPools}) {}

    // Expects exactly one result. If there is none, at() throws and the test fails there instead
    // of reading past the end.
    Instance capacityOf(const Path& element, const std::string& association)
    {
        const std::vector<Instance> found = associators(element, association);
        EXPECT_THAT(found, SizeIs(1)) << association;
        return found.at(0);
    }

    static auto holds(const char* total, const char* used, const char* available)
    {
        return HasProperties(
            {{"TotalCapacity", total}, {"UsedCapacity", used}, {"AvailableCapacity", available}});
    }
};

TEST_F(Capacity, EachElementLeadsToItsOwn)
{
    // 500 in all less 400 available leaves 100 used; for the volume below, 70 less 20 leaves 50.
    EXPECT_THAT(capacityOf(find("QUARN_ConcretePool", "PoolID", "a1").path, "QUARN_CPCapacityUtilization"),
                holds("500", "100", "400"));
    EXPECT_THAT(capacityOf(names("QUARN_VarnVolExtent").at(0), "QUARN_VVECapacityUtilization"),
                holds("70", "50", "20"));

    // The sum of both pools: 10,000,000,000 + 500 in all and 4,000,000,000 + 400 available, which
    // leaves 6,000,000,100 used. The volume's 70 is not added, as it lies within a pool.
    const auto whole = holds("10000000500", "6000000100", "4000000400");
    EXPECT_THAT(capacityOf(names("QUARN_Node").at(0), "QUARN_NodeCapacityUtilization"), whole);
    const Instance system =
        capacityOf(names("QUARN_StorageSystem").at(0), "QUARN_SystemCapacityUtilizationDrilldown");
    EXPECT_EQ(system.path.className, "QUARN_CapacityUtilizationDrilldown");
    EXPECT_THAT(system, whole);
    // The lists run in parallel, so that one position in all three belongs to the same pool.
    EXPECT_THAT(system, HasProperties({{"PoolNames", R"({"aggr0", "aggr1"})"},
                                       {"PoolTotalCapacities", "{10000000000, 500}"},
                                       {"PoolUsedCapacities", "{6000000000, 100}"}}));
}

TEST_F(Capacity, AnAssociationTakesOnlyObjectsOfItsOwnKind)
{
    // The number is what exists() answers for an object of that association, and tells the four
    // kinds apart.
    const std::pair<std::string, int> kinds[] = {{"QUARN_NodeCapacityUtilization", 1},
                                                 {"QUARN_SystemCapacityUtilizationDrilldown", 2},
                                                 {"QUARN_CPCapacityUtilization", 3},
                                                 {"QUARN_VVECapacityUtilization", 5}};
    for (const auto& [owner, kind] : kinds) {
        const Path stats = names(owner).at(0)["Stats"].path();
        EXPECT_EQ(library("libcapacityutilizationcore.so").exists(stats).answer, kind);
        for (const auto& [association, itsKind] : kinds) {
            SCOPED_TRACE(testing::Message() << association << " with an object of " << owner);
            // True becomes 1 and false 0. Of the 16 pairs, the four that join a kind with itself
            // find one object, and the others none.
            const size_t expected = itsKind == kind;
            EXPECT_THAT(associatorNames(stats, association), SizeIs(expected));
            EXPECT_THAT(must(cim.referenceNames(stats, {.resultClass = association})), SizeIs(expected));
            // Starts from a valid name of the association and exchanges only its Stats, so a
            // mismatch of kinds is the one thing that can make it fail.
            EXPECT_THAT(cim.get(names(association).at(0).with("Stats", stats)),
                        expected ? IsOk()
                                 : FailsWith(CMPI_RC_ERR_NOT_FOUND, association + " Instance not found"));
        }
    }
}

} // namespace
} // namespace quarn::test
