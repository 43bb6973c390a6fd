// The classes of which each storage system, or the agent, has exactly one.
#include "harness/model_test.h"

namespace quarn::test {
namespace {

using Identity = ModelTest;

// The name is put together from a prefix, the system's name and its model. "NULL" is expected
// where the provider sets a property to null; one it left out would read "(unset)" and fail.
TEST_F(Identity, Product)
{
    EXPECT_THAT(find("QUARN_Product", "ElementName", "alpha"),
                HasProperties({{"Name", "QUARN:alpha:QS-6200"},
                               {"IdentifyingNumber", "0151700011"},
                               {"Vendor", "Morvex Inc."},
                               {"Version", "8.1.2"},
                               {"Caption", "QUARN_Product"},
                               {"Description", "QUARN_Product"},
                               {"SKUNumber", "NULL"},
                               {"WarrantyDuration", "NULL"}}));
}

TEST_F(Identity, PhysicalPackage)
{
    // Starts from the product's path and crosses the association, so the test also covers the
    // link. ElementsAre with one matcher demands exactly one package. Its tag ends in the
    // product's IdentifyingNumber, where the product's name ends in the model.
    const Path product = find("QUARN_Product", "ElementName", "alpha").path;
    EXPECT_THAT(associators(product, "QUARN_ProductPhysicalComponent"),
                ElementsAre(HasProperties({{"Tag", "QUARN:alpha:0151700011"},
                                           {"Model", "QS-6200"},
                                           {"Manufacturer", "Morvex Inc."},
                                           {"SerialNumber", "700001100042"},
                                           {"Version", "8.1.2"},
                                           {"PartNumber", "0151700011"},
                                           {"RemovalConditions", "2"},
                                           {"PackageType", "3"},
                                           {"Height", "NULL"}})));
}

TEST_F(Identity, Node)
{
    EXPECT_THAT(find("QUARN_Node", "ElementName", "alpha"),
                HasProperties({{"Name", "QUARN:alpha:0151700011"},
                               {"NameFormat", "other"},
                               {"OperationalStatus", "{2}"},
                               {"HealthState", "5"},
                               {"OtherIdentifyingInfo", "{\"127.0.0.11\"}"},
                               {"IdentifyingDescriptions", "{\"Ipv4 Address\"}"},
                               {"RequestedState", "12"},
                               {"EnabledDefault", "2"},
                               {"EnabledState", "5"},
                               {"Roles", "NULL"}}));
    // Differs from alpha in both values, so a provider that reported a fixed state would fail one
    // of the two checks.
    EXPECT_THAT(find("QUARN_Node", "ElementName", "beta"),
                HasProperties({{"OperationalStatus", "{3}"}, {"HealthState", "10"}}));
}

TEST_F(Identity, TheLocalNameIsComparedWithoutCaseAndAnyFailureIsNoSuchInstance)
{
    const Path product = find("QUARN_Product", "ElementName", "alpha").path;
    // Only the case of the model has changed, from QS-6200 to qs-6200, and the instance is still
    // found.
    EXPECT_THAT(cim.get(product.with("Name", "QUARN:alpha:qs-6200")), IsOk());
    // A wrong model on the right system, the right model on another system, and a name without any
    // colon all give the same answer.
    for (const char* name : {"QUARN:alpha:QS-1", "QUARN:gamma:QS-6200", "garbage"})
        EXPECT_THAT(cim.get(product.with("Name", name)),
                    FailsWith(CMPI_RC_ERR_NOT_FOUND, "No such instance"));

    // The fault names neither a system nor a request and has no limit, so it strikes every request
    // from here on, even though the path is valid.
    lab.fail({.how = Refuse{.reason = "Out of order"}});
    EXPECT_THAT(cim.get(product), FailsWith(CMPI_RC_ERR_NOT_FOUND, "No such instance"));
    // The caller can't tell the refusal from a wrong name. Its reason shows in the log alone,
    // which is why the log is checked as well.
    EXPECT_THAT(logged(), Contains(HasSubstr("Out of order")));
}

TEST_F(Identity, Location)
{
    // Asks the provider library itself, which takes the name of a storage system and so gives the
    // instances of one system at a time.
    const auto locations = library("liblocationcore.so");
    EXPECT_THAT(must(locations.instances("alpha")),
                ElementsAre(HasProperties({{"Name", "QUARN:alpha:Hall 2, rack 14"},
                                           {"PhysicalPosition", "Hall 2, rack 14"},
                                           {"Address", "NULL"}})));
    const Path unknown = must(locations.names("beta")).at(0);
    EXPECT_EQ(text(unknown, "Name"), "QUARN:beta:Empty");

    // The name is split at its first two colons only, so "QUARN:beta:a:b" leaves "a:b" as the
    // position. That text is taken from the name asked for and isn't compared with beta's own,
    // which is "Empty" here.
    EXPECT_EQ(text(must(locations.get(unknown.with("Name", "QUARN:beta:a:b"))), "PhysicalPosition"), "a:b");
    // Names that stop before a position and one with another system fail alike. The message is
    // compared whole, with the class name running straight into the text.
    for (const char* name : {"QUARN", "QUARN:", "QUARN:gamma:x"})
        EXPECT_THAT(locations.get(unknown.with("Name", name)),
                    FailsWith(CMPI_RC_ERR_NOT_FOUND, "QUARN_LocationNo such instance."));
}

TEST_F(Identity, TheAgentAnswersToAnyInstanceIdAndAsksNoStorageSystem)
{
    // The key must be there, but its value doesn't matter: asking for "anything" returns the agent
    // with its real InstanceID, which is built from its version. Without the key the request
    // fails.
    const Path path = names("QUARN_SMIAgentSoftware").at(0);
    const Instance agent = get(path.with("InstanceID", "anything"));
    EXPECT_THAT(agent, HasProperties({{"InstanceID", "QUARN:" + text(agent, "VersionString")},
                                      {"Name", "Data QUARN SMI-S Agent"},
                                      {"Manufacturer", "Morvex Inc."},
                                      {"Classifications", "{5}"}}));
    EXPECT_THAT(cim.get(path.without("InstanceID")),
                FailsWith(CMPI_RC_ERR_NOT_FOUND, "QUARN_SMIAgentSoftware No such instance"));
    // The record reaches back to the start of the lab, so this covers the enumeration and both
    // reads above.
    EXPECT_THAT(lab.requests(), IsEmpty());
}

TEST_F(Identity, AStorageSystemSupportsNoMethod)
{
    const Path system = find("QUARN_StorageSystem", "ElementName", "alpha").path;
    // The request itself succeeds, as `must` demands, and the answer lies in the return value. The
    // method's name is given in lower case and is still recognised.
    EXPECT_EQ(must(cim.invoke(system, "requeststatechange")).returned, Value(uint32_t{1}));
    // An unknown method fails as a request instead, with its name as the message.
    EXPECT_THAT(library("libstoragesystemcore.so").invoke(system, "Explode"),
                FailsWith(CMPI_RC_ERR_METHOD_NOT_FOUND, "Explode"));
}

} // namespace
} // namespace quarn::test
