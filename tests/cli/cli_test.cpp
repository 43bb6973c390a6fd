/*
 * Runs the command-line client as a separate process against the simulated lab and judges it by
 * exit status, stdout and stderr. Paths printed by one command are fed to the next, so the tests
 * also check that the output is usable as input. linesOf and objectsOf serve commands that must
 * succeed, while tests of failures call runCim and examine the outcome themselves.
 */
#include "harness/child_process.h"
#include "harness/lab.h"
#include "harness/matchers.h"

#include <nlohmann/json.hpp>

#include <csignal>
#include <set>

namespace quarn::test {
namespace {

using testing::ContainsRegex;
using testing::StartsWith;

class Cli : public testing::Test {
protected:
    /// The output of a command that has to succeed without a word on stderr.
    static Texts linesOf(const Texts& arguments)
    {
        const Outcome outcome = runCim(arguments);
        EXPECT_EQ(outcome.status, 0);
        EXPECT_EQ(outcome.err, "");
        return outcome.lines();
    }

    // Takes its arguments by value because it appends --json. Each line of output is parsed as a
    // document of its own, so an object spread over several lines would throw.
    static std::vector<Json> objectsOf(Texts arguments)
    {
        arguments.push_back("--json");
        std::vector<Json> objects;
        for (const std::string& line : linesOf(arguments))
            objects.push_back(Json::parse(line));
        return objects;
    }

    static std::string controllerNamed(const std::string& name)
    {
        for (const Json& object : objectsOf({"ei", "QUARN_ProtocolController"}))
            if (object["properties"]["ElementName"] == name)
                return object["path"];
        // Without a match the path is empty, which a caller has to check before using it.
        return {};
    }

    // Throws if no system is listed, which ends the test instead of passing on an empty path.
    static std::string firstSystem() { return linesOf({"ein", "QUARN_StorageSystem"}).at(0); }

    Lab lab;
};

TEST_F(Cli, ListsClassesAndReadsPrintedPathsBack)
{
    EXPECT_THAT(linesOf({"classes"}), Contains(ContainsRegex("^QUARN_Node +instance[a-z,]* +root/quarn$")));

    const Texts nodes = linesOf({"ein", "quarn_node"});
    ASSERT_THAT(nodes, SizeIs(2));
    EXPECT_THAT(nodes[0], StartsWith(R"(root/quarn:QUARN_Node.CreationClassName="QUARN_Node",Name=")"));
    // Asking for the base class must return instances of both subclasses, nodes as well as storage
    // systems.
    EXPECT_THAT(linesOf({"ein", "CIM_ComputerSystem"}), testing::IsSupersetOf({nodes[0], firstSystem()}));

    // Cuts after the first colon, which ends the namespace; later colons may belong to key values.
    // The next command must print the full path again.
    const std::string withoutNamespace = nodes[0].substr(nodes[0].find(':') + 1);
    EXPECT_THAT(linesOf({"--properties", "CreationClassName", "gi", withoutNamespace}),
                ElementsAre(nodes[0], "  CreationClassName  QUARN_Node"));
}

TEST_F(Cli, JsonKeepsTypes)
{
    const Json name = objectsOf({"ein", "QUARN_StorageSystem"}).at(0);
    EXPECT_EQ(name, (Json{{"path", firstSystem()}, {"class", "QUARN_StorageSystem"}}));

    const Json properties = objectsOf({"gi", name["path"]}).at(0)["properties"];
    EXPECT_TRUE(properties["ElementName"].is_string());
    EXPECT_TRUE(properties["OperationalStatus"].at(0).is_number());
}

// A key that the list leaves out is only in the path, for an association's references as for a text.
TEST_F(Cli, AListGivesOnlyTheListedPropertiesAndWholePaths)
{
    // Each row pairs a request with the exact set of property names to be given. The unknown name
    // "Nope" is no error and leaves the set empty.
    const struct {
        Texts request;
        std::set<std::string> names;
    } cases[] = {
        {{"--properties", "SettingData", "ei", "QUARN_VolumeSettingData"}, {"SettingData"}},
        {{"--properties", "Nope", "ei", "QUARN_VolumeSettingData"}, {}},
        {{"--properties", "ElementName", "ei", "QUARN_VolumeSetting"}, {"ElementName"}},
        {{"--properties", "ElementName", "ei", "QUARN_StorageSystem"}, {"ElementName"}},
    };
    for (const auto& [request, names] : cases) {
        const std::vector<Json> objects = objectsOf(request);
        // Without this check an empty listing would pass the loop below without testing anything.
        ASSERT_THAT(objects, Not(IsEmpty())) << request.back();
        for (const Json& object : objects) {
            std::set<std::string> given;
            for (const auto& [name, value] : object["properties"].items())
                given.insert(name);
            EXPECT_EQ(given, names) << object["path"];
        }
        const Texts paths = linesOf({"ein", request.back()});
        std::vector<std::string> listed;
        for (const Json& object : objects)
            listed.push_back(object["path"]);
        // The paths must equal those of ein, in whatever order, even where the list leaves out the
        // keys.
        EXPECT_THAT(listed, testing::UnorderedElementsAreArray(paths)) << request.back();
    }
}

TEST_F(Cli, FollowsAssociations)
{
    const std::string system = firstSystem();
    const Texts nodes = linesOf({"ain", system, "--assoc-class", "QUARN_StorageSystemNode"});
    ASSERT_THAT(nodes, ElementsAre(HasSubstr(":QUARN_Node.")));
    EXPECT_EQ(objectsOf({"ai", system, "--result-class", "QUARN_Node"}).at(0)["path"], nodes[0]);
    // The system is the GroupComponent of this association, as the link below shows, so asking for
    // it in the role PartComponent finds nothing.
    EXPECT_THAT(
        linesOf({"ain", system, "--assoc-class", "QUARN_StorageSystemNode", "--role", "PartComponent"}),
        IsEmpty());

    const Json link = objectsOf({"ri", nodes[0], "--result-class", "QUARN_StorageSystemNode"}).at(0);
    EXPECT_EQ(link["properties"]["GroupComponent"], system);
    EXPECT_THAT(linesOf({"rin", nodes[0], "--assoc-class", "QUARN_StorageSystemNode"}),
                ElementsAre(link["path"].get<std::string>()));
    // A link found through references and the same link read by its own path must agree in path,
    // class and properties.
    EXPECT_EQ(objectsOf({"gi", link["path"]}).at(0), link);
}

TEST_F(Cli, RenamesAndDeletesAController)
{
    lab.insert("alpha", "igroups", {{"initiator-group-name", "old"}, {"initiator-group-type", "fcp"}});
    // linesOf also checks the exit status and that stderr is empty, so ignoring its lines is
    // enough here.
    linesOf({"mi", controllerNamed("old"), "ElementName=new"});
    // The path is looked up again by the new name, so finding it shows that the rename reached the
    // system.
    const std::string renamed = controllerNamed("new");
    ASSERT_NE(renamed, "");

    linesOf({"di", renamed});
    const Outcome gone = runCim({"gi", renamed});
    // The exit status is the CIM status code itself, while stderr spells out its name.
    EXPECT_EQ(gone.status, CMPI_RC_ERR_NOT_FOUND);
    EXPECT_THAT(gone.err, StartsWith("CIM_ERR_NOT_FOUND: "));
}

TEST_F(Cli, CallsAMethod)
{
    // The method's return value of 1 is data and not a failure: the command still exits with 0.
    // With no out-parameters, "out" is an empty object and not left out.
    EXPECT_THAT(objectsOf({"cm", firstSystem(), "RequestStateChange", "RequestedState=3"}),
                ElementsAre(Json{{"return", 1}, {"out", Json::object()}}));
}

TEST_F(Cli, WalksFromASystemThroughItsDisksToThePoolsAndTheirSizes)
{
    const std::string group =
        linesOf({"ain", firstSystem(), "--assoc-class", "QUARN_StorageSystemRAIDGroupExtent"}).at(0);
    const std::string disk = linesOf({"ain", group, "--assoc-class", "QUARN_RAIDGroupBasedOnDisk"}).at(0);
    // A disk in a RAID group is present, and only a pool of spares has sizes to offer.
    const Texts pools = linesOf({"ain", disk, "--assoc-class", "QUARN_ConcreteDiskComponent"});
    ASSERT_THAT(pools, ElementsAre(HasSubstr(":Present\"")));
    const Outcome present = runCim({"cm", pools[0], "GetSupportedSizes", "ElementType=2"});
    EXPECT_EQ(present.status, CMPI_RC_ERR_NOT_FOUND);
    EXPECT_THAT(present.err, HasSubstr("QUARN_DiskPrimordialPool Instance not found"));

    // The association leads only to the Present pool, so the path of the spare pool is made from
    // it. The search runs from the end, where the pool's name stands, and 7 is the length of
    // "Present".
    std::string spare = pools[0];
    spare.replace(spare.rfind("Present"), 7, "Spare");
    const Json sizes = objectsOf({"cm", spare, "GetSupportedSizes", "ElementType=2"}).at(0);
    EXPECT_EQ(sizes["return"], 0);
    EXPECT_THAT(sizes["out"]["Sizes"], Not(IsEmpty()));
    EXPECT_GT(sizes["out"]["Sizes"].at(0), 0);
}

// Status 64 marks a command line that cannot be carried out as written, such as 70000 for a
// uint16, whose limit is 65535. Statuses that come from the CIM operation are passed through, as 5
// for an invalid class, and a missing configuration file gives 1.
TEST_F(Cli, FailuresSetTheExitStatus)
{
    const std::string system = firstSystem();
    const std::tuple<Texts, int, const char*> cases[] = {
        {{}, 64, "verb"},
        {{"list"}, 64, "list"},
        {{"gi"}, 64, "PATH"},
        {{"gi", "QUARN_Node.Name=\"open"}, 64, "closing quote"},
        {{"cm", system, "RequestStateChange", "RequestedState=70000"}, 64, "not a uint16"},
        {{"cm", system, "RequestStateChange", "State=3"}, 4, "uint16 RequestedState"},
        {{"cm", system, "Explode"}, 17, "CIM_ERR_METHOD_NOT_FOUND"},
        {{"mi", system, "Colour=red"}, 12, "no property Colour"},
        {{"ein", "QUARN_Nothing"}, 5, "CIM_ERR_INVALID_CLASS"},
        {{"ein", "QUARN_Node", "--namespace", "root/other"}, 3, "root/other"},
        {{"--config", "missing.toml", "ein", "QUARN_Node"}, 1, "missing.toml"},
    };
    for (const auto& [arguments, status, message] : cases) {
        const Outcome outcome = runCim(arguments);
        EXPECT_EQ(outcome.status, status) << outcome.err;
        EXPECT_THAT(outcome.err, HasSubstr(message));
        // Nothing may be printed on stdout, where a script could take it for a result.
        EXPECT_EQ(outcome.out, "");
    }
}

TEST_F(Cli, PrintsWhatArrivedBeforeAFailure)
{
    // Only alpha refuses, so the controllers of the other system can still be printed before the
    // command fails.
    lab.fail({.system = "alpha", .how = Refuse{.reason = "out to lunch"}});
    const Outcome outcome = runCim({"ein", "QUARN_ProtocolController"});
    EXPECT_EQ(outcome.status, CMPI_RC_ERR_FAILED);
    EXPECT_THAT(outcome.lines(), Not(IsEmpty()));
    EXPECT_THAT(outcome.err, ContainsRegex("CIM_ERR_FAILED: .*out to lunch"));
}

TEST_F(Cli, WatchEndsCleanlyOnASignal)
{
    for (const int signal : {SIGINT, SIGTERM}) {
        ChildProcess watch(cimCommand({"watch", "QUARN_ProtocolController"}));
        // The signal is sent only after this line has appeared; an earlier one could hit the
        // process before it is ready to end in good order.
        ASSERT_TRUE(watch.awaitOutput("watching"));
        watch.signal(signal);
        const Outcome outcome = watch.finish();
        // Status 0 shows that the command ended by itself and was not killed by the signal.
        EXPECT_EQ(outcome.status, 0);
        EXPECT_EQ(outcome.err, "watching QUARN_ProtocolController; interrupt to stop\n");
    }
}

} // namespace
} // namespace quarn::test
