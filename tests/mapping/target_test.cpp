// The controllers, ports and endpoints on the target's side.
#include "cmpikit/kit.h"
#include "harness/model_test.h"

#include <nlohmann/json.hpp>

namespace quarn::test {
namespace {

constexpr const char* fcController = "QUARN_SCSIFCProtocolController";
constexpr const char* iscsiController = "QUARN_iSCSIProtocolController";
constexpr const char* forPort = "QUARN_ControllerForFCTargetPort";
// A DeviceID is made of a node name, a bar and the name of an adapter or group, such as
// 50:00:00:00:5e:00:53:c0|0c.
const std::string fcNode = "50:00:00:00:5e:00:53:c0";
const std::string iscsiNode = "iqn.2010-01.com.example.quarn:sn.0151700011";

// Calls two implementation libraries directly, beside the client calls of ModelTest: one lists
// adapters, the other iSCSI groups.
struct Targets : ModelTest {
    ImplementationLibrary adapters = library("libscsifcprotocolcontrollercore.so");
    ImplementationLibrary groups = library("libiscsiprotocolcontrollercore.so");
};

TEST_F(Targets, AnAdapterIsAControllerThatIsHealthyWhileOnline)
{
    EXPECT_THAT(find(fcController, "DeviceID", fcNode + "|0c"), HasProperties({{"HealthState", "5"},
                                                                               {"Caption", fcController},
                                                                               {"EnabledState", "5"},
                                                                               {"RequestedState", "12"},
                                                                               {"Name", "NULL"}}));
    watch(fcController);
    // Writing the state in capitals changes nothing in the instance, so the one indication is that
    // of 0d, whose health becomes 0.
    lab.update("alpha", "fcp-adapters", {{"adapter", "0c"}}, {{"state", "ONLINE"}});
    lab.update("alpha", "fcp-adapters", {{"adapter", "0d"}}, {{"state", "offline"}});
    const std::vector<Instance> indications = poll();
    ASSERT_THAT(indications, SizeIs(1));
    EXPECT_THAT(
        indications[0]["SourceInstance"].instance(),
        HasProperties(
            {{"CreationClassName", fcController}, {"DeviceID", fcNode + "|0d"}, {"HealthState", "0"}}));
}

TEST_F(Targets, AnAdaptersDeviceIdIsSplitAtTheFirstBar)
{
    // The adapter's own name holds a bar, so a split at the last bar would look for an adapter
    // named b.
    lab.insert("alpha", "fcp-adapters", {{"adapter", "1a|b"}, {"port-name", "50:00:00:00:5e:00:53:c3"}});
    const Path path = find(fcController, "DeviceID", fcNode + "|0c").path;
    // Leading bars are skipped and the node name is compared without regard to letter case. Each
    // form leads to the same adapter, and the id comes back in its usual spelling.
    for (const std::string& id :
         {fcNode + "|1a|b", "||" + fcNode + "|1a|b", std::string("50:00:00:00:5E:00:53:C0|1a|b")})
        EXPECT_EQ(text(get(path.with("DeviceID", id)), "DeviceID"), fcNode + "|1a|b");
    EXPECT_EQ(lab.requests().back().arguments.at("fcp-adapter"), "1a|b");
    // An id without a bar, without an adapter name, with an unknown adapter or with another node
    // finds nothing.
    for (const std::string& id : Texts{fcNode, fcNode + "|", fcNode + "|1a", "other|0c", "||"})
        EXPECT_THAT(cim.get(path.with("DeviceID", id)), FailsWith(CMPI_RC_ERR_NOT_FOUND, "No such instance"))
            << id;
}

TEST_F(Targets, TheKindOfAdapterIsChosenByClassOrByHint)
{
    const auto unknown = FailsWith(CMPI_RC_ERR_NOT_FOUND, "Class type not found");
    // The hint 1 selects the iSCSI adapters, while 0 and 3 select no kind and fail.
    const std::vector<Path> iscsi = must(adapters.associatorNames("alpha", 1));
    ASSERT_THAT(texts(iscsi, "DeviceID"), ElementsAre(iscsiNode + "|iswa"));
    EXPECT_EQ(iscsi[0].className, iscsiController);
    EXPECT_EQ(adapters.exists(iscsi[0]).system, "alpha");
    for (const int hint : {0, 3})
        EXPECT_THAT(adapters.associatorNames("alpha", hint), unknown);

    // Without a hint the class of the source path decides. The general controller class stands for
    // no kind of adapter and is refused.
    adapters.source.className = iscsiController;
    EXPECT_EQ(must(adapters.names("alpha")), iscsi);
    adapters.source.className = "QUARN_ProtocolController";
    EXPECT_THAT(adapters.names("alpha"), unknown);
}

TEST_F(Targets, TheAdapterLibraryExportsItsSteps)
{
    // Finds an export by name and casts it to the type of the variable that receives it. Nothing
    // checks that type, so the declarations below must match the library's functions.
    const auto entry = [&]<class Function>(Function*& function, const char* name) {
        function = reinterpret_cast<Function*>(cim.findExport("libscsifcprotocolcontrollercore.so", name));
        return function != nullptr;
    };
    const void* (*kindOf)(const char*);
    VRKList (*list)(const CMPIBroker*, CMPIStatus*, const Filer*, const void*);
    CMPIInstance* (*build)(const CMPIBroker*, CMPIStatus*, const CMPIObjectPath*, const void*, const char**,
                           const char*);
    void (*release)(VRKList);
    ASSERT_TRUE(entry(kindOf, "getControllerByName") && entry(list, "getControllers") &&
                entry(build, "getSingleInstance") && entry(release, "freeIndElements"));
    EXPECT_EQ(kindOf("QUARN_ProtocolController"), nullptr);

    // Goes through the exported steps in the order they depend on each other: the system, its
    // controllers, an instance of the first, then the releases. The instance is built before the
    // list is released, since first comes from that list.
    const auto built = cim.withResult(broker::Delivery::Instances, [&](const broker::Call& call,
                                                                       const CMPIResult* result) {
        CMPIStatus status{};
        const auto* path = call.broker->eft->newObjectPath(call.broker, "root/quarn", fcController, nullptr);
        Filer* alpha = getFilerByName(&status, call.broker, call.context, path, "alpha", 0);
        VRKList controllers = list(call.broker, &status, alpha, kindOf(fcController));
        const void* first = VRKList_getFirstElement(controllers, nullptr, nullptr);
        result->ft->returnInstance(result, build(call.broker, &status, path, first, nullptr, fcController));
        release(controllers);
        freeFiler(alpha);
        result->ft->returnDone(result);
        return status;
    });
    // The steps called by hand must give the same instance that a client reads through the broker.
    EXPECT_EQ(must(built).at(0).instance(), find(fcController, "DeviceID", fcNode + "|0c"));
}

TEST_F(Targets, AnIncompleteReplyFailsTheListing)
{
    // A record without its name and a reply without the list fail at different points, as their
    // messages show. Both fail the call instead of giving a short or empty list.
    lab.fail({.request = "fcp-adapter-list-info", .times = 1, .how = MissingElements{}});
    EXPECT_THAT(adapters.names("alpha"), FailsWith(CMPI_RC_ERR_FAILED, "iSCSI adapter name was NULL!"));
    lab.fail({.request = "fcp-adapter-list-info", .how = Reply{}});
    EXPECT_THAT(adapters.names("alpha"), FailsWith(CMPI_RC_ERR_FAILED, "Unable to get iterator element"));
    lab.fail({.request = "igroup-list-info", .how = Reply{}});
    EXPECT_THAT(groups.names("alpha"),
                FailsWith(CMPI_RC_ERR_NOT_FOUND, "No iSCSI SPC present on the filer."));
}

TEST_F(Targets, AnIscsiGroupIsAControllerOfTheFirstNode)
{
    // The group is found without regard to letter case. For db-hosts, an FC group, the result is
    // empty and no error.
    const std::vector<Instance> found = must(groups.associators("alpha", "WEB-HOSTS"));
    ASSERT_THAT(found, SizeIs(1));
    EXPECT_THAT(found[0], HasProperties({{"DeviceID", iscsiNode + "|web-hosts"},
                                         {"Name", iscsiNode},
                                         {"NameFormat", "3"},
                                         {"HealthState", "5"}}));
    EXPECT_THAT(must(groups.associators("alpha", "db-hosts")), IsEmpty());
    // The node part of the id is not compared; the instance comes back with the real one.
    EXPECT_EQ(get(found[0].path.with("DeviceID", "any|web-hosts")).path, found[0].path);

    // Empties the log, so that the check below sees the message of the next call alone.
    logged();
    EXPECT_EQ(groups.exists(found[0].path.with("DeviceID", "web-hosts")).answer, 0);
    EXPECT_THAT(logged(), ElementsAre(HasSubstr("Unable to decode deviceid")));
}

TEST_F(Targets, AnIscsiControllersHealthFollowsTheFirstInterface)
{
    const Path path = find(iscsiController, "DeviceID", iscsiNode + "|web-hosts").path;
    // The administrative status of the interface decides: testing gives 0, while down still gives
    // 5.
    for (const auto& [state, health] : {std::pair("TESTING", "0"), {"down", "5"}}) {
        lab.update("alpha", "interfaces", {{"name", "e0a"}}, {{"admin-status", state}});
        EXPECT_EQ(text(get(path), "HealthState"), health) << state;
    }
    // When the status cannot be obtained, the instance is delivered all the same, with health 0
    // and a line in the log.
    lab.fail({.request = "snmp-get", .how = Refuse{}});
    EXPECT_EQ(text(get(path), "HealthState"), "0");
    EXPECT_THAT(logged(), Contains("getObjectID1 failed"));
}

TEST_F(Targets, OnlyFcGroupsAreReachedThroughTheFcPorts)
{
    const auto controller = [&](const char* group) {
        return find("QUARN_ProtocolController", "Name", group).path;
    };
    // An FC group reaches the ports of both adapters, while the iSCSI group web-hosts further down
    // has no such link.
    const std::vector<Instance> ports = associators(controller("db-hosts"), forPort);
    ASSERT_THAT(texts(ports, "DeviceID"), ElementsAre("0c", "0d"));
    EXPECT_THAT(ports[1], HasProperties({{"PermanentAddress", "500000005E0053C2"},
                                         {"Speed", "4000000000"},
                                         {"PortType", "10"},
                                         {"UsageRestriction", "2"},
                                         {"OperationalStatus", "{2}"}}));
    EXPECT_THAT(references(controller("web-hosts"), forPort), IsEmpty());
    EXPECT_TRUE(cim.associatorNames(ports[0].path, {.assocClass = forPort}).finished);
    EXPECT_FALSE(cim.referenceNames(ports[0].path, {.resultClass = forPort}).finished);

    const std::vector<Instance> links = references(ports[0].path, forPort);
    ASSERT_THAT(links, Not(IsEmpty()));
    EXPECT_THAT(links, Each(HasProperties({{"DeviceNumber", "0"}, {"AccessState", "NULL"}})));
    // Reading a given link is less strict than listing: web-hosts is accepted although it has no
    // references, while mail-hosts is refused as not found.
    EXPECT_THAT(cim.get(links[0].path.with("Antecedent", controller("web-hosts"))), IsOk());
    EXPECT_THAT(cim.get(links[0].path.with("Antecedent", controller("mail-hosts"))),
                FailsWith(CMPI_RC_ERR_NOT_FOUND, "QUARN_ControllerForFCTargetPort Instance not found"));
}

TEST_F(Targets, EveryFcEndpointServesEveryFcControllerOfItsSystem)
{
    constexpr const char* association = "QUARN_SCSIFCEndpointForController";
    const std::vector<Instance> endpoints =
        associators(find(fcController, "DeviceID", fcNode + "|0c").path, association);
    EXPECT_THAT(texts(endpoints, "Name"), ElementsAre("500000005E0053C1", "500000005E0053C2"));
    EXPECT_THAT(endpoints, Each(HasProperties({{"ProtocolIFType", "1"},
                                               {"OtherTypeDescription", "SCSI"},
                                               {"ConnectionType", "2"},
                                               {"Role", "3"}})));

    // Names delivered before a failure stay in the response beside the error. With beta failing
    // these are alpha's 2 controllers times 2 endpoints, 4 names.
    for (const auto& [failing, delivered] : {std::pair("alpha", 0), {"beta", 4}}) {
        lab.fail({.system = failing, .how = HttpError{}});
        const auto response = cim.enumerateNames(association);
        EXPECT_THAT(response, FailsWith(CMPI_RC_ERR_FAILED));
        EXPECT_THAT(response.value, SizeIs(delivered)) << failing;
        lab.heal();
    }
}

TEST_F(Targets, TheScsiEndpointAsksTheStorageSystemNothing)
{
    const ImplementationLibrary endpoints = library("libscsiprotocolendpointcore.so");
    const std::vector<Instance> found = must(endpoints.instances("alpha"));
    ASSERT_THAT(found, SizeIs(1));
    // Name is left out of the path and is null in the instance, rather than an empty text.
    EXPECT_FALSE(found[0].path.keys.has("Name"));
    EXPECT_THAT(found[0],
                HasProperties(
                    {{"Name", "NULL"}, {"Role", "NULL"}, {"RequestedState", "12"}, {"EnabledDefault", "2"}}));
    // The creation class in the path is ignored but the system name is not: gamma is unknown and
    // gives not found.
    EXPECT_EQ(must(endpoints.get(found[0].path.with("CreationClassName", "Other"))), found[0]);
    EXPECT_THAT(endpoints.get(found[0].path.with("SystemName", "QUARN:gamma")),
                FailsWith(CMPI_RC_ERR_NOT_FOUND, "No such instance"));
    EXPECT_THAT(logged(), Contains(HasSubstr("Failed to get filer by name.")));
    // Neither the listing nor the reads above, the failed one included, sent a request.
    EXPECT_THAT(lab.requestNames(), IsEmpty());
}

// Runs on a lab generated from default settings, whose systems have no FC or iSCSI target node.
struct NoTargets : ModelTest {
    NoTargets() : ModelTest(GeneratedLab{}) {}
};

TEST_F(NoTargets, ASystemWithoutTargetNodesHasNoControllersOfThem)
{
    EXPECT_THAT(names(fcController), IsEmpty());
    EXPECT_THAT(names(iscsiController), IsEmpty());
}

} // namespace
} // namespace quarn::test
