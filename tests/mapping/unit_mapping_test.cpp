/*
 * Checks the class that ties a protocol controller to a LUN: which pairs are listed, what a failed
 * lookup leaves in them, and how many storage requests they cost. UnitMapping builds source paths
 * from group names and serial numbers, then compares the associations found from them as short
 * texts. ManyMappings runs on a generated lab and counts requests instead, so its tests clear the
 * request log after their setup and before the work they measure. Both fixtures change the
 * simulated lab through lab and read the results through the broker.
 */
#include "mappings.h"

namespace quarn::test {
namespace {

struct UnitMapping : ModelTest {
    Path controller(const char* group) { return find("QUARN_ProtocolController", "Name", group).path; }
    // Asks the storage volume library of one system after another and returns the first path whose
    // DeviceID is the serial. A serial that no system lists throws, so a mistyped name ends the
    // test instead of passing an empty path on.
    Path volume(const char* serial)
    {
        for (const std::string& system : lab.systems())
            for (const Path& path : must(library("libstoragevolumecore.so").names(system)))
                if (text(path, "DeviceID") == serial)
                    return path;
        throw std::runtime_error(std::string("no LUN ") + serial);
    }

    // The path is put together by hand from two existing ends, without asking whether they are
    // mapped to each other. That lets the tests ask for pairs that do not exist.
    Path link(const char* group, const char* serial)
    {
        return {"root/quarn", forUnit, {{"Antecedent", controller(group)}, {"Dependent", volume(serial)}}};
    }

    Texts mappingsOf(const Path& source)
    {
        // In these texts the last number is the DeviceNumber: "backup-hosts Qa1Db0Logs02 1 7"
        // belongs to the link whose DeviceNumber reads 7 below.
        Texts result;
        std::ranges::transform(references(source, forUnit), std::back_inserter(result), summary);
        return result;
    }
};

TEST_F(UnitMapping, ALunHasItsOwnNumberInEachGroup)
{
    EXPECT_THAT(mappingsOf(volume("Qa1Db0Logs02")),
                UnorderedElementsAre("db-hosts Qa1Db0Logs02 1 1", "backup-hosts Qa1Db0Logs02 1 7"));
    EXPECT_THAT(mappingsOf(controller("web-hosts")), ElementsAre("web-hosts Qa1Web0Con05 2 2"));
    EXPECT_THAT(mappingsOf(controller("standby-hosts")), IsEmpty());
    EXPECT_THAT(get(link("backup-hosts", "Qa1Db0Logs02")),
                HasProperties({{"DeviceNumber", "7"}, {"AccessPriority", "NULL"}, {"AccessState", "NULL"}}));
}

TEST_F(UnitMapping, TheEndsMustExistOnOneSystem)
{
    // Only the DeviceID differs from a real volume path, so the refusal can come from nothing but
    // the unknown LUN.
    const Path absent =
        link("db-hosts", "Qa1Db0Data01").with("Dependent", volume("Qa1Db0Data01").with("DeviceID", "x"));
    for (const Path& path : {link("db-hosts", "Qb2Mai0Sto01"), absent})
        EXPECT_THAT(cim.get(path),
                    FailsWith(CMPI_RC_ERR_NOT_FOUND, "QUARN_ProtocolControllerForUnit Instance not found"));
}

TEST_F(UnitMapping, AFailedLookupIsLoggedAndGivesZero)
{
    // Wraps one group entry in the elements around it, so that the cases below differ only in what
    // the entry says.
    const auto groups = [](const std::string& entry) {
        return Reply{"<initiator-groups><initiator-group-info>" + entry +
                     "</initiator-group-info></initiator-groups>"};
    };
    // The values are the two numbers that end the text, "2 2" when nothing fails. A failed
    // lun-map-list-info turns the second into 0, a failed lun-list-info the first, and the other
    // number stays. The faults on lun-list-info skip one request, so the listing that finds the
    // link still succeeds. An entry for another group is passed over, while one without a name is
    // accepted and gives its 9. A null log means that nothing may be logged.
    const struct {
        Fault fault;
        const char* values;
        const char* log;
    } cases[] = {
        {{.request = "lun-map-list-info", .how = Refuse{}}, "2 0", "Refused by the test"},
        {{.request = "lun-map-list-info", .how = Reply{}},
         "2 0",
         "DeviceNumber:'initiator-groups' tag not found"},
        {{.request = "lun-map-list-info", .how = Reply{"<initiator-groups/>"}},
         "2 0",
         "'initiator-group-info' tag not found"},
        {{.request = "lun-map-list-info",
          .how = groups("<initiator-group-name>other</initiator-group-name><lun-id>9</lun-id>")},
         "2 0",
         "'initiator-group-info' tag not found"},
        {{.request = "lun-map-list-info", .how = groups("<lun-id>9</lun-id>")}, "2 9", nullptr},
        {{.request = "lun-map-list-info",
          .how = groups("<initiator-group-name>web-hosts</initiator-group-name>")},
         "2 0",
         "DeviceNumber:'lun-id' tag not found"},
        {{.request = "lun-list-info", .skip = 1, .how = Refuse{}}, "0 2", "Refused by the test"},
        {{.request = "lun-list-info", .skip = 1, .how = Reply{"<luns/>"}},
         "0 2",
         "QUARN_ProtocolControllerForUnitInvalid List"},
    };
    // Found before the first fault is set, so this lookup neither meets a fault nor uses up a
    // skip.
    const Path source = controller("web-hosts");
    for (const auto& [fault, values, log] : cases) {
        lab.fail(fault);
        EXPECT_THAT(mappingsOf(source), ElementsAre(std::string("web-hosts Qa1Web0Con05 ") + values));
        if (log)
            EXPECT_THAT(logged(), ElementsAre(HasSubstr(log)));
        else
            EXPECT_THAT(logged(), IsEmpty());
        // Takes the fault away, so the next case meets only its own.
        lab.heal();
    }
}

TEST_F(UnitMapping, NoLunPathOutlivesItsRequest)
{
    // Taken before the LUN moves. The mapping added below names the new path, so it is found only
    // if the LUN's path is read again for the later request.
    const Path scratch = volume("Qa1Db0Scra04");
    lab.update("alpha", "luns", {{"path", "/vol/db/scratch"}}, {{"path", "/vol/db/moved"}});
    lab.insert("alpha", "lun-maps",
               {{"initiator-group-name", "standby-hosts"}, {"path", "/vol/db/moved"}, {"lun-id", 4}});
    EXPECT_THAT(mappingsOf(scratch), ElementsAre("standby-hosts Qa1Db0Scra04 1 4"));
}

struct ManyMappings : ModelTest {
    static constexpr size_t count = 50;
    ManyMappings() : ModelTest(GeneratedLab{.luns = count, .mapped = count}) {}

    // Counts the requests made by the work alone, since the log is emptied just before it runs.
    template <class Work>
    size_t costOf(Work work)
    {
        lab.clearRequests();
        work();
        return lab.requestNames().size();
    }
};

TEST_F(ManyMappings, AnInstanceCostsTwoRequestsAndANameNone)
{
    const size_t listing = costOf([&] { EXPECT_THAT(names(forUnit), SizeIs(count)); });
    // The groups, then the mapped LUNs; a group's own listing comes from that of all groups.
    EXPECT_EQ(listing, 2);
    // Antecedent alone costs no more than the names. All properties cost two further requests per
    // instance: 2 + 2 * 50 = 102.
    EXPECT_EQ(costOf([&] { instances(forUnit, {"Antecedent"}); }), listing);
    EXPECT_EQ(costOf([&] { instances(forUnit); }), listing + 2 * count);
    // Subscribed outside costOf, so only the requests of the poll itself are counted.
    watch(forUnit);
    EXPECT_EQ(costOf([&] { poll(); }), listing + 2 * count);
}

// The controller's check and its selection read one listing of its group.
TEST_F(ManyMappings, AControllersVolumesReadItsGroupOnce)
{
    // Looked up before the log is cleared, as finding the controller sends requests too.
    const Path controller = find("QUARN_ProtocolController", "Name", "hosts").path;
    lab.clearRequests();
    EXPECT_THAT(associatorNames(controller, forUnit), SizeIs(count));
    EXPECT_THAT(lab.requestNames(), ElementsAre("igroup-list-info", "lun-list-info"));
}

TEST_F(ManyMappings, TheLunsAreListedOnceForAllGroups)
{
    // Three more groups share one LUN that is already mapped, which makes 50 + 3 names.
    for (const char* group : {"a", "b", "c"}) {
        lab.insert("system1", "igroups", {{"initiator-group-name", group}, {"initiator-group-type", "fcp"}});
        lab.insert("system1", "lun-maps",
                   {{"initiator-group-name", group}, {"path", "/vol/vol0/lun7"}, {"lun-id", 0}});
    }
    lab.clearRequests();
    EXPECT_THAT(names(forUnit), SizeIs(count + 3));
    EXPECT_THAT(lab.requestNames(), Contains("lun-list-info").Times(1));

    // A listing that was taken before the later groups got their LUN is not used for them.
    lab.fail({.request = "lun-list-info", .times = 1, .how = Reply{"<luns/>"}});
    // The empty reply is given once, so the 50 mappings of the first group vanish. The three later
    // groups read a fresh listing and keep theirs.
    EXPECT_THAT(names(forUnit), SizeIs(3));
}

} // namespace
} // namespace quarn::test
