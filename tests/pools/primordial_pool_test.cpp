/*
 * Checks the three pools that group a system's disks by state: spare, present and other. The lab
 * text defines two systems, "mixed" with disks in many states and "bare" with a single disk and no
 * spares, and the expected sums and sizes follow from the disk sizes given there. Tests go through
 * the broker for what a client sees, and through the library for state codes, existence checks and
 * paths that are to reach the provider as they are. Changing a disk in the text changes the
 * numbers expected in several tests.
 */
#include "filters/block.h"
#include "pools.h"

namespace quarn::test {
namespace {

// "mixed" has spares of three kinds: six of 100 bytes, three of 700, and one of 100 but of another type.
constexpr const char* disks = R"(
[mixed]
system-info = {system-name = "mixed"}
disks = [
    {name = "p1", physical-space = 5_000_000_000},
    {name = "p2", physical-space = 1, raid-state = "zeroing"},
    {name = "p3", physical-space = 2, raid-state = "copy"},
    {name = "p4", physical-space = 4, raid-state = "reconstruction"},
    {name = "p5", physical-space = 8, raid-state = "pending"},
    {name = "o1", physical-space = 30, raid-state = "broken"},
    {name = "o2", physical-space = 40, raid-state = "partner"},
    {name = "s1", physical-space = 100, raid-state = "spare"},
    {name = "s2", physical-space = 100, raid-state = "spare"},
    {name = "s3", physical-space = 100, raid-state = "spare"},
    {name = "s4", physical-space = 100, raid-state = "spare"},
    {name = "s5", physical-space = 100, raid-state = "spare"},
    {name = "s6", physical-space = 100, raid-state = "spare"},
    {name = "s7", physical-space = 700, raid-state = "spare"},
    {name = "s8", physical-space = 700, raid-state = "spare"},
    {name = "s9", physical-space = 700, raid-state = "spare"},
    {name = "t1", physical-space = 100, raid-state = "spare", disk-type = "ssd"},
]

[bare]
host = "127.0.0.2"
system-info = {system-name = "bare"}
disks = [{name = "only"}]
)";

struct PrimordialPools : PoolTest {
    PrimordialPools() : PoolTest(LabText{disks}) {}

    static Path pool(const char* name, const char* system = "mixed")
    {
        return named("QUARN_DiskPrimordialPool", system, name);
    }

    static Path setting(const char* name, const char* system = "mixed")
    {
        return named("QUARN_DiskPrimordialPoolSetting", system, name);
    }

    // The type has to be a uint16_t: the same 2 as a uint32_t is refused, as
    // SupportedSizesRefusesBadArguments shows.
    static NamedValues forGoal(const Value& goal) { return {{"ElementType", uint16_t{2}}, {"Goal", goal}}; }

    // Also expects a return code of 0, so a test that compares sizes need not check it again.
    std::string sizes(const Path& path, const NamedValues& in)
    {
        const broker::MethodResult result = must(cim.invoke(path, "GetSupportedSizes", in));
        EXPECT_EQ(result.returned, 0);
        return toText(result.out["Sizes"]);
    }

    const ImplementationLibrary pools = library("libdiskprimordialpoolcore.so");
};

TEST_F(PrimordialPools, AddUpTheDisksOfEachState)
{
    const auto isPool = [](const char* name, const char* id, const char* total, const char* remaining,
                           const char* usage) {
        return HasProperties({{"ElementName", name},
                              {"OtherUsageDescription", name},
                              {"PoolID", id},
                              {"TotalManagedSpace", total},
                              {"RemainingManagedSpace", remaining},
                              {"Usage", usage},
                              {"Primordial", "true"},
                              {"OperationalStatus", "{2}"},
                              {"HealthState", "NULL"}});
    };
    // Spare is 6 x 100 + 3 x 700 + 100 = 2800, the odd disk type included. Other is 30 + 40 = 70.
    // Present is 5000000000 + 1 + 2 + 4 + 8 = 5000000015: the small sizes are powers of two, so a
    // wrong sum shows which disk was left out, and the large one does not fit in 32 bits. The disk
    // with no raid-state counts as present.
    EXPECT_THAT(must(pools.instances("mixed")),
                ElementsAre(isPool("Spare", "PrimordialPool1", "2800", "2800", "8"),
                            isPool("Other", "PrimordialPool2", "70", "70", "1"),
                            isPool("Present", "PrimordialPool1", "5000000015", "0", "1")));
    // The name in the key matches in any case, but comes back in its usual spelling. A pool with
    // no disks still exists, with sizes of zero.
    EXPECT_THAT(get(pool("sPARE", "bare")), isPool("Spare", "PrimordialPool1", "0", "0", "8"));
}

TEST_F(PrimordialPools, AreKnownByTheirDiskState)
{
    // The codes 1, 2 and 3 stand for Spare, Present and Other, which is not the order in which the
    // instances are listed.
    for (const auto& [name, state] : {std::pair("Spare", 1), {"Present", 2}, {"Other", 3}}) {
        lab.clearRequests();
        EXPECT_EQ(pools.exists(pool(name)).answer, state);
        // The name alone decides whether a pool exists, so no disk is read.
        EXPECT_THAT(lab.requestNames(), IsEmpty());
        EXPECT_THAT(must(pools.associatorNames("mixed", state)), ElementsAre(pool(name)));
    }
    // An unknown state selects nothing and is not an error.
    EXPECT_THAT(must(pools.associatorNames("mixed", 5)), IsEmpty());
    EXPECT_THAT(cim.get(pool("Fourth")),
                FailsWith(CMPI_RC_ERR_NOT_FOUND, "QUARN_DiskPrimordialPool not found"));
}

TEST_F(PrimordialPools, SupportedSizesFollowTheGoal)
{
    // The sizes are what the spares of one size and type can hold once the parity disks are set
    // aside. With one parity disk, six of 100 give 100 to 500 and three of 700 give 700 and 1400.
    // Mirroring halves the six into three and three, which leaves 100 and 200, and three of 700
    // can't form two halves. The RAID_QZ lists fit two parity disks: 100 to 400 and 700, or just
    // 100 when mirrored. The single ssd adds nothing, or 600 would be listed.
    const std::string raid4 = "{100, 200, 300, 400, 500, 700, 1400}";
    const std::pair<const char*, std::string> cases[] = {
        {"RAID_4:Unmirrored", raid4},
        {"RAID_4:Mirrored", "{100, 200}"},
        {"RAID_QZ:Unmirrored", "{100, 200, 300, 400, 700}"},
        {"RAID_QZ:Mirrored", "{100}"},
    };
    for (const auto& [goal, expected] : cases) {
        Path reference = setting(goal);
        // A reference that carries no namespace has to be accepted as a goal.
        reference.nameSpace.clear();
        EXPECT_EQ(sizes(pool("Spare"), forGoal(reference)), expected) << goal;
    }
    // With no goal, or a null one, the answer is that for unmirrored RAID_4.
    EXPECT_EQ(sizes(pool("Spare"), {{"ElementType", uint16_t{2}}}), raid4);
    EXPECT_EQ(sizes(pool("Spare"), forGoal(Value::null(CMPI_ref))), raid4);
    EXPECT_EQ(sizes(pool("Spare", "bare"), {{"ElementType", uint16_t{2}}}), "{0}");
    // For this pool the answer is {0} even without an ElementType, which the Spare pool insists
    // on.
    EXPECT_EQ(sizes(pool("Other"), {}), "{0}");
}

TEST_F(PrimordialPools, SupportedSizesRefusesBadArguments)
{
    const std::string badGoal = "Goal must name a QUARN_DiskPrimordialPoolSetting of 127.0.0.1";
    // Each case has one thing wrong. A null ElementType counts as missing, unlike a null Goal,
    // which is accepted. The bad goals are a string instead of a reference, an unknown setting, a
    // setting of another system, a malformed InstanceID and a setting of another class.
    const std::pair<NamedValues, std::string> cases[] = {
        {{}, "ElementType missing.  Must be Storage pool type"},
        {{{"ElementType", Value::null(CMPI_uint16)}}, "ElementType missing.  Must be Storage pool type"},
        {{{"ElementType", uint32_t{2}}}, "ElementType must be UINT16"},
        {{{"ElementType", uint16_t{3}}}, "ElementType must be Storage pool type"},
        {forGoal("RAID_4:Mirrored"), badGoal},
        {forGoal(setting("RAID_9")), badGoal},
        {forGoal(setting("RAID_4:Mirrored", "bare")), badGoal},
        {forGoal(setting("RAID_4:Mirrored").with("InstanceID", "junk")), badGoal},
        {forGoal(named("QUARN_VolumeSetting", "mixed", "RAID_4:Mirrored")), badGoal},
    };
    for (const auto& [in, problem] : cases)
        EXPECT_THAT(
            cim.invoke(pool("Spare"), "GetSupportedSizes", in),
            FailsWith(CMPI_RC_ERR_INVALID_PARAMETER, "QUARN_DiskPrimordialPool Parameter " + problem));

    // Present is a real pool, but this method answers for it as for one that does not exist. The
    // library is called directly, so that paths with an unknown system or no key reach it.
    for (const Path& path :
         {pool("Present"), pool("Fourth"), pool("Spare", "unmanaged"), pool("Spare").without("InstanceID")})
        EXPECT_THAT(pools.invoke(path, "GetSupportedSizes", {{"ElementType", uint16_t{2}}}),
                    FailsWith(CMPI_RC_ERR_NOT_FOUND, "QUARN_DiskPrimordialPool Instance not found"))
            << path;
}

TEST_F(PrimordialPools, OtherMethods)
{
    // Method names match in any case. These two calls succeed and give their answer in the return
    // code, whereas an unknown method is an error of the call itself.
    EXPECT_EQ(must(cim.invoke(pool("Present"), "getsupportedsizerange")).returned, 2);
    EXPECT_EQ(must(cim.invoke(pool("Present"), "GetAvailableExtents")).returned, 1);
    EXPECT_THAT(pools.invoke(pool("Spare"), "Grow"), FailsWith(CMPI_RC_ERR_METHOD_NOT_FOUND, "Grow"));
}

// If the refusal were read as an empty list, the Spare pool would look like the one of "bare",
// with no space and sizes of {0}. So the error has to come through from listing, reading and
// invoking alike, with the reason still in it.
TEST_F(PrimordialPools, UnreadableDisksAreNotTakenForNone)
{
    lab.fail({.request = "disk-list-info", .how = Refuse{.reason = "Shelf is dark"}});
    const auto fails = FailsWith(CMPI_RC_ERR_FAILED, HasSubstr("Shelf is dark"));
    EXPECT_THAT(pools.names("mixed"), fails);
    EXPECT_THAT(cim.get(pool("Spare")), fails);
    EXPECT_THAT(cim.invoke(pool("Spare"), "GetSupportedSizes", {{"ElementType", uint16_t{2}}}), fails);
}

// The pools stay whatever happens to their disks, so even the loss of every spare is no deletion.
// The request log is not cleared here, so it covers the subscription as well as the poll.
TEST_F(PrimordialPools, WatchingThemAsksAndReportsNothing)
{
    watch("QUARN_DiskPrimordialPool", broker::Creation | broker::Deletion);
    lab.erase("mixed", "disks", {{"raid-state", "spare"}});
    EXPECT_THAT(poll(), IsEmpty());
    EXPECT_THAT(lab.requestNames(), IsEmpty());
}

TEST_F(PrimordialPools, HoldTheDisksOfTheirState)
{
    const char* association = "QUARN_ConcreteDiskComponent";
    EXPECT_THAT(namesReached(pool("Other"), association), UnorderedElementsAre("o1", "o2"));
    EXPECT_THAT(namesReached(pool("Present"), association),
                UnorderedElementsAre("p1", "p2", "p3", "p4", "p5"));
    // The path comes from the disk library, found by name, so the test need not know how a disk's
    // key is built.
    const Path disk =
        must(library("libdiskextentcore.so").associatorNames("mixed", DISK_FILTER_NAME, "t1")).at(0);
    EXPECT_THAT(associatorNames(disk, association), ElementsAre(pool("Spare")));

    // The disk is a spare, so it does not belong to this pool. The link can be read all the same,
    // as long as both of its ends exist, and is gone once the disk is.
    const Path unrelated{
        "root/quarn", association, {{"GroupComponent", pool("Other")}, {"PartComponent", disk}}};
    EXPECT_THAT(cim.get(unrelated), IsOk());
    lab.erase("mixed", "disks", {{"name", "t1"}});
    EXPECT_THAT(cim.get(unrelated),
                FailsWith(CMPI_RC_ERR_NOT_FOUND, "QUARN_ConcreteDiskComponent Instance not found"));

    lab.fail({.system = "mixed", .request = "disk-list-info", .how = Refuse{}});
    // "bare" can still be read and has a disk to link, so the empty result shows that the
    // enumeration stopped at "mixed" and did not go on to the next system.
    lab.configure({.systems = Names{"mixed", "bare"}});
    const auto links = cim.enumerateNames(association);
    EXPECT_THAT(links, FailsWith(CMPI_RC_ERR_FAILED));
    EXPECT_THAT(links.value, IsEmpty()) << "the first failure ends the enumeration";
}

} // namespace
} // namespace quarn::test
