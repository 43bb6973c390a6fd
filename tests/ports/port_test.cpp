// Ports, endpoints and nodes, and how they are tied together.
#include "harness/model_test.h"

#include <nlohmann/json.hpp>

namespace quarn::test {
namespace {

// The name of a target port is built from these: the node name, ",t," and the portal group tag in
// hexadecimal. The tag 1000 gives ",t,0x03e8" and 2000 gives ",t,0x07d0".
const std::string mainNode = "iqn.2010-01.com.example.quarn:sn.0151700011";
const std::string vaultNode = "iqn.2010-01.com.example.quarn:vault.0151700011";

class Ports : public ModelTest {
protected:
    Path port(const std::string& mac) { return find("QUARN_EthernetPort", "PermanentAddress", mac).path; }

    /// A TCP endpoint of alpha.
    Instance tcp(const std::string& number)
    {
        // at(0) throws when alpha has no endpoint with this number, so a test stops here and does
        // not go on with an empty path.
        return must(library("libtcpprotocolendpointcore.so").associators("alpha", number.c_str())).at(0);
    }

    // Follows one association and keeps a single property of what it reaches, in the order of the
    // answer. Repeats stay, which lets tests check counts as well as values.
    Texts across(const Path& source, const std::string& association, std::string_view property)
    {
        return texts(associators(source, association), property);
    }
};

TEST_F(Ports, AnEthernetPortCarriesItsLanAndIpEndpoints)
{
    EXPECT_THAT(get(port("00005E0053A2")), HasProperties({{"DeviceID", "e1a"},
                                                          {"Speed", "10000000000"},
                                                          {"ActiveMaximumTransmissionUnit", "9000"},
                                                          {"AutoSense", "false"},
                                                          {"OperationalStatus", "{2}"}}));
    // One port can carry several IP endpoints: e0b has a single LAN endpoint but two addresses,
    // which must come in this order.
    const Path e0b = port("00005E0053A1");
    EXPECT_THAT(across(e0b, "QUARN_EthernetLanImplementation", "MACAddress"), ElementsAre("00005E0053A1"));
    EXPECT_THAT(associators(e0b, "QUARN_EthernetPortIPImplementation"),
                ElementsAre(HasProperties({{"IPv4Address", "127.0.0.21"}, {"SubnetMask", "255.0.0.0"}}),
                            HasProperties({{"IPv4Address", "127.0.2.11"}, {"ProtocolIFType", "4096"}})));

    // A port without addresses still has an instance of its own, and following the association
    // from it succeeds with an empty list.
    const Path unused = port("00005E0053A3");
    EXPECT_THAT(get(unused), HasProperties({{"OperationalStatus", "{10}"}, {"EnabledState", "3"}}));
    EXPECT_THAT(associators(unused, "QUARN_EthernetPortIPImplementation"), IsEmpty());
}

TEST_F(Ports, TheFirstFailureEndsTheListingOfAddressesOnPorts)
{
    // Alpha is listed before beta. The refusal therefore comes after alpha's links have been
    // delivered, and the result holds both a failure and those names, one for each of alpha's
    // address rows.
    lab.fail({.system = "beta", .how = Refuse{}});
    const auto afterAlpha = cim.enumerateNames("QUARN_EthernetPortIPImplementation");
    EXPECT_THAT(afterAlpha, FailsWith(CMPI_RC_ERR_FAILED));
    EXPECT_THAT(afterAlpha.value, SizeIs(lab.read("alpha", "ip-addresses").size()));

    // Beta's fault has to go first, so that alpha's is the one that ends the listing. Nothing is
    // delivered then, although beta could answer: the listing does not skip a failed system and go
    // on.
    lab.heal();
    lab.fail({.system = "alpha", .how = Refuse{}});
    EXPECT_THAT(cim.enumerateNames("QUARN_EthernetPortIPImplementation").value, IsEmpty());
}

TEST_F(Ports, ASessionLeadsToItsTargetPortsAndBack)
{
    // The order of the library's answer matters below: the first session has two connections and
    // the second has one, which uses digests.
    const std::vector<Path> sessions = must(library("libiscsisessioncore.so").names("alpha"));
    EXPECT_THAT(across(sessions.at(0), "QUARN_iSCSISessionConnection", "ElementName"),
                ElementsAre("127.0.2.101:50101 to 127.0.2.11:3260", "127.0.3.101:50102 to 127.0.3.11:3260"));

    const std::vector<Instance> secure = associators(sessions.at(1), "QUARN_iSCSISessionConnection");
    ASSERT_THAT(secure, ElementsAre(HasProperties({{"HeaderDigestMethod", "3"},
                                                   {"DataDigestMethod", "2"},
                                                   {"AuthenticationMethodUsed", "4"},
                                                   {"MaxReceiveDataSegmentLength", "262144"},
                                                   {"MaxTransmitDataSegmentLength", "8192"}})));
    // From the connection to its TCP endpoint, and from there to the target ports. Port 3261
    // serves the portal group with tag 2000, so both nodes appear with 0x07d0.
    EXPECT_THAT(across(secure[0].path, "QUARN_TCPEndpointiSCSIConnection", "PortNumber"),
                ElementsAre("3261"));
    EXPECT_THAT(across(tcp("3261").path, "QUARN_iSCSIBindsToTCP", "Name"),
                ElementsAre(mainNode + ",t,0x07d0", vaultNode + ",t,0x07d0"));

    // The opposite direction: from a target port with tag 1000 to port 3260, then over its
    // connections to their sessions.
    const Path front = find("QUARN_iSCSIProtocolEndpoint", "Name", mainNode + ",t,0x03e8").path;
    ASSERT_THAT(across(front, "QUARN_iSCSIBindsToTCP", "PortNumber"), ElementsAre("3260"));
    // The list is not cleared of repeats. Session 17 has two connections, both on port 3260, so
    // walking by connection meets it twice, and session 23 once.
    Texts reached;
    for (const Path& connection : associatorNames(tcp("3260").path, "QUARN_TCPEndpointiSCSIConnection"))
        for (const std::string& tsih : across(connection, "QUARN_iSCSISessionConnection", "TSIH"))
            reached.push_back(tsih);
    EXPECT_THAT(reached, ElementsAre("17", "17", "23"));
}

TEST_F(Ports, PipeAssociationsCarryTheirPropertyWhateverIsAskedFor)
{
    // The property list asks for Caption alone, which would normally leave other properties out.
    // AggregationSequence and SourceOrSink must come back all the same.
    const Path connection = names("QUARN_iSCSIConnection").at(0);
    const auto linksBy = [&](const char* association) {
        return must(cim.references(connection, {.resultClass = association}, {"Caption"}));
    };
    EXPECT_THAT(texts(linksBy("QUARN_iSCSISessionConnection"), "AggregationSequence"), ElementsAre("0"));
    EXPECT_THAT(texts(linksBy("QUARN_TCPEndpointiSCSIConnection"), "SourceOrSink"), ElementsAre("4"));
}

TEST_F(Ports, SettingsAreThoseOfTheNodeOrThePortalGroup)
{
    // The vault node has a single settings instance. Followed onwards, it leads to two target
    // ports of that node, one for each portal group tag, so the settings are shared and not kept
    // per port.
    const Path vault = find("QUARN_iSCSINode", "DeviceID", vaultNode).path;
    const std::vector<Instance> settings = associators(vault, "QUARN_iSCSINodeSessionData");
    ASSERT_THAT(settings, ElementsAre(HasProperties({{"InitialR2TPreference", "false"},
                                                     {"DefaultTimeToWaitPreference", "5"},
                                                     {"DefaultTimeToRetainPreference", "20"}})));
    EXPECT_THAT(across(settings[0].path, "QUARN_iSCSIPortSessionData", "Name"),
                ElementsAre(vaultNode + ",t,0x03e8", vaultNode + ",t,0x07d0"));

    // The TCP endpoint's settings depend on the port: method 2 on 3260 and 4 on 3261. The latter
    // agrees with the method that the session on 3261 reports as used.
    EXPECT_THAT(across(tcp("3260").path, "QUARN_TCPEndpointSettingData", "PrimaryAuthenticationMethod"),
                ElementsAre("2"));
    EXPECT_THAT(across(tcp("3261").path, "QUARN_TCPEndpointSettingData", "PrimaryAuthenticationMethod"),
                ElementsAre("4"));

    for (const char* association : {"QUARN_iSCSIPortSessionData", "QUARN_iSCSINodeSessionData",
                                    "QUARN_TCPEndpointSettingData", "QUARN_StorageSystemiSCSISessionData"})
        EXPECT_THAT(instances(association), Each(HasProperties({{"IsDefault", "1"}, {"IsCurrent", "1"}})));
}

TEST_F(Ports, TheNfsPortHasNothingToDoWithIscsi)
{
    // The endpoint itself is found, so the empty answers below are about its port number and not
    // about a missing source.
    const Path nfs = tcp("2049").path;
    for (const char* association :
         {"QUARN_iSCSIBindsToTCP", "QUARN_TCPEndpointSettingData", "QUARN_TCPEndpointiSCSIConnection"})
        EXPECT_THAT(associators(nfs, association), IsEmpty()) << association;
}

TEST_F(Ports, AnOutageOnTheWayIsNotAnEmptyAnswer)
{
    // Both paths are read while the lab is still whole, because the faults planted below would
    // make these lookups fail too.
    const Path connection = names("QUARN_iSCSIConnection").at(0);
    const Path endpoint = tcp("3260").path;
    const std::pair<Path, const char*> cases[] = {{connection, "QUARN_TCPEndpointiSCSIConnection"},
                                                  {connection, "QUARN_iSCSISessionConnection"},
                                                  {endpoint, "QUARN_iSCSIBindsToTCP"},
                                                  {endpoint, "QUARN_TCPEndpointSettingData"}};
    for (const auto& [source, association] : cases) {
        // The first read shows that the source exists.
        lab.heal();
        // Endpoints are looked up by reading a table, connections by reading single objects, so
        // the fault must be set on a different request for each.
        const bool byTable = source == endpoint;
        // The flag also serves as the number of good requests to let through. For an endpoint it
        // is 1, so the second table read fails; for a connection it is 0, and the first object
        // read fails. Either way the answer must be an error and not an empty list.
        lab.fail({.request = byTable ? "snmp-get-subtree" : "snmp-get", .skip = byTable, .how = HttpError{}});
        EXPECT_THAT(cim.associatorNames(source, {.assocClass = association}), FailsWith(CMPI_RC_ERR_FAILED))
            << association;
    }
}

TEST_F(Ports, AnAssociationWithAMissingEndIsNotFound)
{
    // The messages are compared whole, directly after the class name. Some begin with a space and
    // some do not, so the space is part of the expected text.
    const std::tuple<std::string, const char*, const char*> cases[] = {
        {"QUARN_EthernetPortIPImplementation", "Dependent", "Instance not found"},
        {"QUARN_iSCSISessionConnection", "GroupComponent", " Instance not found"},
        {"QUARN_TCPEndpointiSCSIConnection", "Dependent", " Instance not found"},
        {"QUARN_iSCSIPortSessionData", "ManagedElement", " Instance not found"},
        {"QUARN_iSCSINodeSessionData", "SettingData", "Instance not found"},
        {"QUARN_TCPEndpointSettingData", "SettingData", " Instance not found"},
        {"QUARN_StorageSystemiSCSISessionData", "SettingData", "Instance not found"},
    };
    for (const auto& [association, role, message] : cases) {
        const Path link = names(association).at(0);
        // Refers to the path held within link, which must therefore live until the end of the
        // pass.
        const Path& end = link[role].path();
        // Ends are keyed by Name or by InstanceID. A Name that reads as unset shows that the end
        // uses the other key.
        const char* key = text(end, "Name") == unset ? "InstanceID" : "Name";
        // Adding a digit keeps the form of the key but makes it name nothing: a key ending in "+1"
        // would end in "+19". The other end of the link stays valid, so the failure is due to the
        // changed end.
        EXPECT_THAT(cim.get(link.with(role, end.with(key, text(end, key) + "9"))),
                    FailsWith(CMPI_RC_ERR_NOT_FOUND, association + message));
    }
}

TEST_F(Ports, FcInitiatorPort)
{
    // The current speed is half the maximum here, so the two cannot be mixed up unnoticed.
    // PortNumber must be null and not zero.
    const Instance fabric = find("QUARN_FCInitiatorPort", "DeviceID", "500000005E0053A1");
    EXPECT_THAT(fabric, HasProperties({{"ElementName", "0b"},
                                       {"PermanentAddress", "500000005E0053A1"},
                                       {"NetworkAddresses", "{\"500000005E0053A1\"}"},
                                       {"UsageRestriction", "3"},
                                       {"PortType", "10"},
                                       {"LinkTechnology", "4"},
                                       {"Speed", "4000000000"},
                                       {"MaxSpeed", "8000000000"},
                                       {"SupportedMaximumTransmissionUnit", "2048"},
                                       {"ActiveFC4Types", "{8}"},
                                       {"OperationalStatus", "{2}"},
                                       {"HealthState", "2"},
                                       {"EnabledState", "5"},
                                       {"PortNumber", "NULL"}}));
    const ImplementationLibrary ports = library("libfcinitiatorportcore.so");
    // The address is matched in any case, and the path found has the same spelling as in the
    // enumeration. Asking beta for alpha's adapter succeeds with an empty list.
    EXPECT_THAT(must(ports.associatorNames("alpha", "500000005e0053a1")), ElementsAre(fabric.path));
    EXPECT_THAT(must(ports.associatorNames("beta", "500000005E0053A1")), IsEmpty());

    // Set without a limit on how often it applies, the fault still stands for the second call. The
    // same incomplete reply gives two codes: a general failure when listing, and not found when a
    // single path is read.
    lab.fail({.request = "fc-initiator-list-info", .how = MissingElements{}});
    EXPECT_THAT(ports.names("alpha"), FailsWith(CMPI_RC_ERR_FAILED, HasSubstr("lacks")));
    EXPECT_THAT(cim.get(fabric.path), FailsWith(CMPI_RC_ERR_NOT_FOUND, "No such instance"));
}

// One row of the table below: the class to watch, how to find the lab row, what to write into it,
// and the status expected afterwards. The fields are all C strings filled in by position, so two
// swapped ones would still compile.
struct StateChange {
    const char* className;
    const char* table;
    const char* key;
    const char* keyValue;
    const char* element;
    const char* state;
    // The text form of an array property, hence the braces, as in "{6}".
    const char* operationalStatus;
};

class PortState : public Ports, public testing::WithParamInterface<StateChange> {};

TEST_P(PortState, AChangeRaisesOneModification)
{
    const StateChange& change = GetParam();
    // Watching starts before the row is changed, so that the change falls within the watched time.
    watch(change.className);
    lab.update("beta", change.table, {{change.key, change.keyValue}}, {{change.element, change.state}});

    const std::vector<Instance> indications = poll();
    // Stops the test unless there is exactly one indication, since the lines below index into the
    // list.
    ASSERT_THAT(indications, SizeIs(1));
    EXPECT_EQ(indications[0].path.className, "CIM_InstModification");
    EXPECT_EQ(text(indications[0]["SourceInstance"].instance(), "OperationalStatus"),
              change.operationalStatus);
    // The change was reported by the first poll and must not be raised again.
    EXPECT_THAT(poll(), IsEmpty());

    // An outage does not make the objects disappear.
    lab.fail({.system = "beta", .how = HttpError{}});
    EXPECT_THAT(poll(), IsEmpty());
}

// The two classes on interface e0b follow different columns of the same row: the Ethernet port its
// link-status, the IP endpoint its admin-status. The iSCSI node's row is found by the very column
// that is then overwritten, so after the change the key "online" no longer matches it.
const StateChange stateChanges[] = {
    {"QUARN_FCInitiatorPort", "fc-initiators", "adapter", "0a", "state", "link-down", "{6}"},
    {"QUARN_EthernetPort", "interfaces", "name", "e0b", "link-status", "up", "{2}"},
    {"QUARN_IPProtocolEndpoint", "interfaces", "name", "e0b", "admin-status", "down", "{10}"},
    {"QUARN_iSCSINode", "iscsi-nodes", "state", "online", "state", "offline", "{10}"},
    {"QUARN_iSCSIProtocolEndpoint", "iscsi-portals", "name", "default", "state", "offline", "{10}"},
};

// Names the cases after their class. GoogleTest requires unique names within a suite, so a second
// change for the same class would need a longer name.
INSTANTIATE_TEST_SUITE_P(Ports, PortState, testing::ValuesIn(stateChanges),
                         [](const auto& test) { return test.param.className; });

} // namespace
} // namespace quarn::test
