/*
 * Checks the instances reported for the parts of a storage system: package links, redundancy sets,
 * batteries, access points and tenlets. The first three tests go through the fixture's lookups by
 * class or association, while the last two load one implementation library and call its functions
 * directly. Tests change the modelled systems through lab, either by editing their state or by
 * making requests fail or return a canned reply, and then read the result back.
 */
#include "harness/model_test.h"

#include <nlohmann/json.hpp>

#include <thread>

namespace quarn::test {
namespace {

class SystemParts : public ModelTest {
protected:
    Path system(const std::string& name) { return find("QUARN_StorageSystem", "ElementName", name).path; }
};

TEST_F(SystemParts, PackageLinkHasAPlatformGuidWithoutAValue)
{
    const std::string association = "QUARN_StorageSystemPackage";
    const Instance link = references(system("alpha"), association).at(0);
    EXPECT_EQ(text(link, "PlatformGUID"), "NULL");
    // A property without a value reads as NULL, whereas one left out by the property list, as in
    // the next check, reads as unset.
    EXPECT_EQ(text(get(link.path), "PlatformGUID"), "NULL");
    EXPECT_EQ(text(get(link.path, {"Dependent"}), "PlatformGUID"), unset);

    // The link was found from alpha, yet it is also found with beta as its Dependent. A system
    // whose Name does not exist is refused, and the message joins the association's name to the
    // text without a space.
    EXPECT_THAT(cim.get(link.path.with("Dependent", system("beta"))), IsOk());
    EXPECT_THAT(cim.get(link.path.with("Dependent", system("beta").with("Name", "gone"))),
                FailsWith(CMPI_RC_ERR_NOT_FOUND, association + "Instance not found"));
}

TEST_F(SystemParts, RedundancySetFollowsTheFailoverState)
{
    EXPECT_THAT(texts(instances("QUARN_RedundancySet"), "RedundancyStatus"), ElementsAre("2", "4"));
    watch("QUARN_RedundancySet");
    // An empty poll before the update shows that the later indication comes from the state change
    // and not from starting the watch.
    EXPECT_THAT(poll(), IsEmpty());
    lab.update("alpha", "failover", Json::object(), {{"state", "partner-down"}});
    // The loop ends at the first poll that returns something. After 1000 empty ones, at least 20
    // seconds, it leaves the vector empty, and the size assertion stops the test before the first
    // element is read.
    std::vector<Instance> indications;
    // The state is remembered for a moment.
    for (int tries = 0; tries < 1000 && (indications = poll()).empty(); ++tries)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    ASSERT_THAT(indications, SizeIs(1));
    EXPECT_EQ(indications[0].path.className, "CIM_InstModification");
}

TEST_F(SystemParts, BatteriesShowTheirCondition)
{
    lab.insert("beta", "batteries", {{"name", "nvram-b"}, {"state", "failed"}, {"charge-percent", 0}});
    // Order matters here: nvram-a, already present at 15 percent, comes before the inserted
    // battery, whose failed state gives 5 and {6}.
    EXPECT_THAT(associators(system("beta"), "QUARN_StorageSystemBattery"),
                ElementsAre(HasProperties({{"DeviceID", "nvram-a"},
                                           {"BatteryStatus", "4"},
                                           {"OperationalStatus", "{3}"},
                                           {"EstimatedChargeRemaining", "15"}}),
                            HasProperties({{"BatteryStatus", "5"}, {"OperationalStatus", "{6}"}})));
}

TEST_F(SystemParts, AccessPointsAreOneForEachAddress)
{
    const ImplementationLibrary points = library("libremoteaccessservicepointcore.so");
    const std::vector<Path> paths = must(points.associatorNames("alpha", "ignored"));
    EXPECT_THAT(texts(paths, "Name"), ElementsAre("127.0.0.11:ElementManager", "127.0.0.21:ElementManager",
                                                  "127.0.2.11:ElementManager", "127.0.3.11:ElementManager"));
    // Only the part before the colon selects the access point: the suffix "anything" is accepted,
    // and the returned Name carries ElementManager again.
    EXPECT_THAT(must(points.get(paths.at(0).with("Name", "127.0.2.11:anything"))),
                HasProperties({{"Name", "127.0.2.11:ElementManager"},
                               {"ElementName", "Brellscope"},
                               {"AccessInfo", "http://127.0.2.11/mx_admin"},
                               {"InfoFormat", "200"},
                               {"EnabledState", "5"},
                               {"HealthState", "NULL"}}));
    for (const char* name : {"127.0.2.11", "127.0.2.1:ElementManager", "127.0.4.12:ElementManager"})
        EXPECT_THAT(points.get(paths[0].with("Name", name)),
                    FailsWith(CMPI_RC_ERR_NOT_FOUND, "No such instance"));
    // The caller gets the same error for all three names, so only the log tells the missing colon
    // apart.
    EXPECT_THAT(logged(), Contains(HasSubstr("Unable to find ':' in name property")));

    lab.fail({.how = Refuse{}});
    // A refused request must surface as an error, not as an empty list of names.
    EXPECT_THAT(points.names("alpha"), FailsWith(CMPI_RC_ERR_FAILED, HasSubstr("Refused by the test")));
}

TEST_F(SystemParts, TenletsListTheirAddressesAndStorage)
{
    const ImplementationLibrary tenlets = library("libtenletcore.so");
    EXPECT_FALSE(tenlets.exports("getAssociatorPathImpl"));
    EXPECT_THAT(must(tenlets.names("beta")), IsEmpty());

    const Instance webshop = must(tenlets.instances("alpha")).at(0);
    EXPECT_THAT(webshop,
                HasProperties({{"Name", "webshop"},
                               {"UUID", "a1e00000-5c1e-4d02-9b37-000000000001"},
                               {"TLNets", R"({"127.0.2.11:e0b", "127.0.3.11:e1a"})"},
                               {"TLStores", R"({"/vol/web:online:true", "/vol/legacy:online:false"})"}}));

    // The two names differ only in case, and the store has a path and a status but nothing for the
    // third part seen in TLStores above.
    lab.fail({.request = "tenlet-list-info",
              .how = Reply{"<tenlets>"
                           "<tenlet-info><name>WEBSHOP</name><uuid>1</uuid><nets/><stores/></tenlet-info>"
                           "<tenlet-info><name>webshop</name><uuid>2</uuid><nets/><stores><store-info>"
                           "<path>/vol/web</path><status>online</status></store-info></stores></tenlet-info>"
                           "</tenlets>"}});
    // UUID 2 shows that the name is matched by case. Asking for UUID alone succeeds despite the
    // incomplete store, while the full read below fails on it.
    EXPECT_EQ(text(must(tenlets.get(webshop.path, {"UUID"})), "UUID"), "2");
    EXPECT_THAT(tenlets.get(webshop.path),
                FailsWith(CMPI_RC_ERR_FAILED, "QUARN_Tenlet Could not encode TLStore string"));
}

} // namespace
} // namespace quarn::test
