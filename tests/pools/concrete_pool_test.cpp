/*
 * Checks concrete pools and their associations by changing or breaking the lab's data for the
 * system "alpha" and reading the result through the broker, or straight from the library where a
 * filter code has to be passed. Pools are addressed by UUID, which the fixture looks up by
 * aggregate name. The tests of consumed space also look at the requests sent and the messages
 * logged, since a value of zero alone does not tell why it is zero.
 */
#include "filters/block.h"
#include "pools.h"

namespace quarn::test {
namespace {

constexpr const char* allocated = "QUARN_LogicalDiskAllocatedFromPool";

using ConcretePools = PoolTest;

TEST_F(ConcretePools, ShowTheirAggregate)
{
    // One status text feeds both checks: the pool must read as degraded, which CIM writes as 3,
    // while its capabilities still show the redundancy of a mirrored raid4. The sizes are 2 TiB in
    // total with 1.25 TiB remaining.
    lab.update("alpha", "aggregates", {{"name", "aggr1"}}, {{"raid-status", "raid4, mirror degraded"}});
    const Path pool = concretePool("aggr1");
    EXPECT_THAT(get(pool), HasProperties({{"ElementName", "aggr1"},
                                          {"Primordial", "false"},
                                          {"TotalManagedSpace", "2199023255552"},
                                          {"RemainingManagedSpace", "1374389534720"},
                                          {"OperationalStatus", "{3}"}}));
    EXPECT_THAT(associators(pool, "QUARN_ConcretePoolCapabilities"),
                ElementsAre(HasProperties({{"DataRedundancyDefault", "2"},
                                           {"PackageRedundancyDefault", "1"},
                                           {"NoSinglePointOfFailure", "true"}})));

    lab.update("alpha", "aggregates", {{"name", "legacy"}}, {{"raid-status", "raid0"}});
    EXPECT_THAT(associators(concretePool("legacy"), "QUARN_ConcretePoolCapabilities"),
                ElementsAre(HasProperties({{"NoSinglePointOfFailure", "false"}})));
}

TEST_F(ConcretePools, AHintThatNamesNothingSelectsNothing)
{
    // Asks the library itself, as the codes are its own. A known code with an unknown or absent
    // hint is a success with no results, while an unknown code is an error.
    const ImplementationLibrary pools = library("libconcretepoolcore.so");
    for (const auto code :
         {CONCRETEPOOL_FILTER_NAME, CONCRETEPOOL_FILTER_CONCRETEEXTENT, CONCRETEPOOL_FILTER_LOGICALDISK}) {
        EXPECT_THAT(must(pools.associatorNames("alpha", code, "no-such-uuid")), IsEmpty()) << code;
        EXPECT_THAT(must(pools.associatorNames("alpha", code)), IsEmpty()) << code;
    }
    EXPECT_THAT(pools.associatorNames("alpha", 99, "text"), FailsWith(CMPI_RC_ERR_FAILED));
}

TEST_F(ConcretePools, ANewOneIsIndicated)
{
    watch("QUARN_ConcretePool", broker::Creation);
    lab.insert("alpha", "aggregates", {{"name", "fresh"}, {"uuid", "f-1"}});
    const auto indications = poll();
    ASSERT_THAT(indications, SizeIs(1));
    EXPECT_EQ(text(indications[0]["SourceInstance"].instance(), "ElementName"), "fresh");
}

TEST_F(ConcretePools, OnlyATraditionalVolumeHasAComponent)
{
    // The component's DeviceID is the UUID of the aggregate itself.
    EXPECT_THAT(texts(associatorNames(concretePool("legacy"), "QUARN_ConcreteTradVolComponent"), "DeviceID"),
                ElementsAre(uuidOf("aggregates", "legacy")));
    EXPECT_THAT(associatorNames(concretePool("aggr0"), "QUARN_ConcreteTradVolComponent"), IsEmpty());
}

TEST_F(ConcretePools, SpaceConsumedByLogicalDisks)
{
    const auto consumedIn = [&](const char* pool) {
        return texts(references(concretePool(pool), allocated), "SpaceConsumed");
    };
    // 500 GiB and 200 GiB. A superset, because the pool may hold other disks.
    EXPECT_THAT(consumedIn("aggr1"), testing::IsSupersetOf({"536870912000", "214748364800"}));
    EXPECT_THAT(consumedIn("legacy"), ElementsAre("0"));

    // Without the property, instances cost no more than names.
    const Path pool = concretePool("aggr1");
    // The log is cleared before each call, so that each list of requests belongs to one call.
    lab.clearRequests();
    must(cim.referenceNames(pool, {.resultClass = allocated}));
    const Names forNames = lab.requestNames();
    lab.clearRequests();
    must(cim.references(pool, {.resultClass = allocated}, {"Dependent"}));
    EXPECT_EQ(lab.requestNames(), forNames);
}

// A request reads each listing once, so a reading that fails or finds nothing is the link's own: the pool's
// volume by its UUID after the pool's disks, or a pool of neither kind.
TEST_F(ConcretePools, SpaceConsumedThatCannotBeFoundOutIsZero)
{
    const auto consumed = [&] {
        return texts(references(concretePool("aggr0"), allocated), "SpaceConsumed");
    };
    // The first listing finds the pool's disks and has to succeed, so it is skipped. The second,
    // by UUID, gets the empty reply. Not(IsEmpty()) is needed because Each also holds when there
    // are no links.
    lab.fail({.request = "volume-list-info", .skip = 1, .how = Reply{"<volumes/>"}});
    EXPECT_THAT(consumed(), AllOf(Not(IsEmpty()), Each(testing::Eq("0"))));
    EXPECT_THAT(
        logged(),
        Contains(HasSubstr("QUARN_LogicalDiskAllocatedFromPool Failed to get volume name from volume UUID")));
    // Removes the planted reply, so that the zero below can come only from the aggregate's type.
    lab.heal();

    lab.update("alpha", "aggregates", {{"name", "aggr0"}}, {{"type", "striped"}});
    const Path link = references(concretePool("aggr0"), allocated).at(0).path;
    EXPECT_EQ(text(get(link), "SpaceConsumed"), "0");
    EXPECT_THAT(logged(), Contains(HasSubstr(
                              "QUARN_LogicalDiskAllocatedFromPool Invalid Aggregate type in concrete pool")));
    // Zero is for space that can't be determined. A link whose pool does not exist is an error
    // instead.
    EXPECT_THAT(cim.get(link.with("Antecedent", named("QUARN_ConcretePool", "alpha", "gone"))),
                FailsWith(CMPI_RC_ERR_NOT_FOUND, "QUARN_LogicalDiskAllocatedFromPool Instance not found"));
}

} // namespace
} // namespace quarn::test
