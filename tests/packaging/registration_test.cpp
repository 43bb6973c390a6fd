// What a real CIM server is given to compile.
#include "broker/tsv.h"
#include "harness/matchers.h"
#include "harness/model_test.h"
#include "harness/prefix.h"

#include <fmt/format.h>
#include <map>
#include <regex>
#include <set>

namespace quarn::test {
namespace {

// The expected texts below are built from these, so they follow the namespaces that the build is
// configured with.
const std::string product = QUARN_PRODUCT_NAMESPACE;
const std::string interop = QUARN_INTEROP_NAMESPACE;

std::string dataFile(const std::string& name)
{
    return broker::readFile(testPrefix() + "/share/quarn/" + name);
}

// Goes through each MOF in file order with a growing list of the classes seen so far, so that a
// class used before its declaration is reported. Every finding is an EXPECT, so one run shows all
// of them.
TEST(Registration, EachNamespaceDeclaresItsClassesAfterThoseTheyName)
{
    // The same two words serve as namespace names for the readers and as part of the file names,
    // as in sfcb/quarn-product.mof.
    const broker::Namespaces roles{"product", "interop"};
    for (const std::string& nameSpace : {roles.product, roles.interop}) {
        // Starts empty for each namespace, so a class declared in one does not count as declared
        // in the other.
        Texts declared;
        const auto expectDeclared = [&](const std::string& name, const std::string& user) {
            const auto isIt = [&](const std::string& other) { return broker::sameName(other, name); };
            // A name without the prefix passes at once, so CIM_ classes are not looked for in
            // these files.
            EXPECT_TRUE(!name.starts_with("QUARN_") || std::ranges::any_of(declared, isIt))
                << user << " needs " << name << " in the " << nameSpace << " namespace";
        };

        for (const auto& type : broker::parseMof(dataFile("sfcb/quarn-" + nameSpace + ".mof"), nameSpace)) {
            expectDeclared(type.superclassName, type.name);
            // Added after the check of the superclass and before those of the properties and
            // parameters: a class may refer to itself but must follow its parent.
            declared.push_back(type.name);
            for (const broker::Member& property : type.ownProperties)
                expectDeclared(property.className, type.name);
            for (const broker::Method& method : type.ownMethods)
                for (const broker::Member& parameter : method.parameters)
                    expectDeclared(parameter.className, type.name);
        }
        // Providers and libraries are held against the finished list, so for them the order within
        // the MOF does not matter.
        for (const auto& provider : broker::readProviders(testPrefix(), roles))
            if (provider.serves(nameSpace))
                expectDeclared(provider.className, "its provider");
        for (const auto& library : broker::readLibraries(testPrefix(), roles))
            if (library.nameSpace == nameSpace)
                expectDeclared(library.className, library.file);
    }
}

TEST(Registration, OpenPegasus)
{
    const std::string mof = dataFile("pegasus/quarn-providers.mof");
    // The raw strings begin and end with a line break, so that whole neighbouring lines have to
    // match, indentation included. Braces are doubled where the text goes through fmt::format and
    // single where it does not.
    EXPECT_THAT(mof, HasSubstr(fmt::format(R"(
    CapabilityID = "QUARN_StorageSystem";
    ClassName = "QUARN_StorageSystem";
    Namespaces = {{"{}"}};
    ProviderType = {{2, 4, 5}};
)",
                                           product)));
    EXPECT_THAT(mof, HasSubstr(fmt::format(R"(
    ClassName = "QUARN_StorageSystemConformsToProfile";
    Namespaces = {{"{}", "{}"}};
    ProviderType = {{2, 3}};
)",
                                           interop, product)));
    EXPECT_THAT(mof, HasSubstr(R"(
    ProviderName = "QUARN_Node";
    CapabilityID = "CIM_InstDeletion";
)"));
    // Only under the changes that a provider reports: the pools' refusal would be traced for each filter.
    EXPECT_THAT(mof, HasSubstr(R"(
    ProviderName = "QUARN_ConcretePool";
    CapabilityID = "CIM_InstDeletion";
)"));
    // An absence is proved only for this exact layout. The two checks above, which find the same
    // layout with other capabilities, are what give it meaning, so the three have to change
    // together.
    EXPECT_THAT(mof, Not(HasSubstr(R"(
    ProviderName = "QUARN_ConcretePool";
    CapabilityID = "CIM_InstModification";
)")));
}

// The server's interop provider makes the registered profiles from these, and relates each to every storage
// system through the storage systems' provider.
TEST(Registration, OpenPegasusProfiles)
{
    const std::string mof = dataFile("pegasus/quarn-providers.mof");
    // The sub-profile arrays are parallel: the tenth name, "Capacity Utilization", goes with the
    // tenth organization, the one that differs from the rest, and with the tenth version, "1.0.0".
    // A sub-profile added or moved in one array must be added or moved in all four.
    EXPECT_THAT(mof, HasSubstr(R"(
instance of PG_ProviderProfileCapabilities
{
    ProviderModuleName = "QUARN_StorageSystem";
    ProviderName = "QUARN_StorageSystem";
    CapabilityID = "QUARN:Array:1.4.0";
    RegisteredProfile = 0;
    OtherRegisteredProfile = "Array";
    OtherProfileOrganization = "SNIA";
    ProfileVersion = "1.4.0";
    RegisteredSubProfiles = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    OtherRegisteredSubProfiles = {"Software", "iSCSI Target Ports", "Disk Drive Lite", "Multiple Computer System", "Access Points", "FC Initiator Ports", "FC Target Ports", "Masking and Mapping", "Extent Composition", "Capacity Utilization", "Block Server Performance", "Physical Package", "Block Services", "Health"};
    OtherSubProfileOrganizations = {"SNIA", "SNIA", "SNIA", "SNIA", "SNIA", "SNIA", "SNIA", "SNIA", "SNIA", "Morvex Inc.", "SNIA", "SNIA", "SNIA", "SNIA"};
    SubProfileVersions = {"1.4.0", "1.2.0", "1.4.0", "1.2.0", "1.3.0", "1.3.0", "1.2.0", "1.4.0", "1.2.0", "1.0.0", "1.4.0", "1.3.0", "1.4.0", "1.2.0"};
    ConformingElements = {"QUARN_StorageSystem"};
};
)"));
    EXPECT_THAT(mof, HasSubstr(R"(
    CapabilityID = "QUARN:Storage Virtualizer:1.2.0";
    RegisteredProfile = 0;
    OtherRegisteredProfile = "Storage Virtualizer";
    OtherProfileOrganization = "SNIA";
    ProfileVersion = "1.2.0";
    RegisteredSubProfiles = {0, 0};
    OtherRegisteredSubProfiles = {"Physical Package", "Block Services"};
    OtherSubProfileOrganizations = {"SNIA", "SNIA"};
    SubProfileVersions = {"1.2.0", "1.2.0"};
)"));

    // Each profile once, with as many sub-profiles as it requires.
    const std::pair<std::string, int> profiles[] = {
        {"SCNAS:1.4.0", 15},
        {"SCNAS:1.2.0", 15},
        {"Array:1.4.0", 14},
        {"Array:1.2.0", 13},
        {"NAS Head:1.4.0", 14},
        {"NAS Head:1.2.0", 14},
        {"Storage Virtualizer:1.4.0", 2},
        {"Storage Virtualizer:1.2.0", 2},
    };
    // The four skipped lines are RegisteredProfile, OtherRegisteredProfile,
    // OtherProfileOrganization and ProfileVersion. A line more or less between the capability and
    // its sub-profiles, or an empty list, makes the profile drop out of the matches, and the
    // comparison below then fails.
    const std::regex capability(
        R"re(CapabilityID = "QUARN:([^"]+)";\n(?:.*\n){4}    RegisteredSubProfiles = \{([0-9, ]+)\})re");
    std::vector<std::pair<std::string, int>> found;
    for (auto it = std::sregex_iterator(mof.begin(), mof.end(), capability); it != std::sregex_iterator();
         ++it)
        found.emplace_back((*it)[1], std::ranges::count((*it)[2].str(), ',') + 1);
    // Compares the order as well, so the table above must follow the order of the file. A profile
    // that is missing, extra or repeated fails here.
    EXPECT_THAT(found, testing::ElementsAreArray(profiles));
}

TEST(Registration, Sfcb)
{
    const std::string stanzas = dataFile("sfcb/quarn.reg");
    EXPECT_THAT(stanzas, HasSubstr(fmt::format(R"(
[QUARN_CacheService]
   provider: QUARN_CacheService
   location: QUARN_CacheService
   type: instance method
   namespace: {}
   group: QUARN
   unload: never
)",
                                               product)));
    // The blank line at the end is part of the expectation: this stanza stops after its group,
    // with no unload line such as the one above has.
    EXPECT_THAT(stanzas, HasSubstr(fmt::format(R"(
   type: instance association
   namespace: {} {}
   group: QUARN

)",
                                               interop, product)));
    // A subscription finds its providers under the indication class of its filter.
    for (const char* indicationClass : {"CIM_InstCreation", "CIM_InstDeletion", "CIM_InstModification"})
        EXPECT_THAT(stanzas, HasSubstr(fmt::format(R"(
[{}]
   provider: QUARN_Node
   location: QUARN_Node
   type: indication
   namespace: {}
   group: QUARN
   unload: never
)",
                                                   indicationClass, product)));
    EXPECT_THAT(stanzas, Not(HasSubstr("[CIM_InstDeletion]\n   provider: QUARN_CacheService\n")));
}

class SfcbProfiles : public ModelTest {};

// sfcb lists the registered profiles of its interop namespace from the copies in its repository.
TEST_F(SfcbProfiles, AreCopiesOfWhatAStorageSystemConformsTo)
{
    // Rebuilds the MOF text of each profile from what the provider returns and looks for it in the
    // shipped file, so a change to the provider's profiles needs the same change in the copies.
    const std::string copies = dataFile("sfcb/quarn-profiles.mof");
    const auto system = instances("QUARN_StorageSystem").front().path;
    const auto profiles = associators(system, "QUARN_StorageSystemConformsToProfile");
    // An ASSERT, since the count of the copies at the end means something only if the loop has
    // really seen eight profiles.
    ASSERT_THAT(profiles, SizeIs(8));
    for (const Instance& profile : profiles) {
        std::string copy = "\ninstance of QUARN_RegisteredProfile\n{\n";
        // The order is that of the properties in the file. The flag says whether the value is
        // written in quotes: RegisteredOrganization and AdvertiseTypes appear bare, just as toText
        // gives them.
        for (const auto& [name, quoted] : {std::pair{"InstanceID", true},
                                           {"RegisteredOrganization", false},
                                           {"RegisteredName", true},
                                           {"RegisteredVersion", true},
                                           {"AdvertiseTypes", false},
                                           {"AgentVersion", true}}) {
            const std::string value = toText(profile[name]);
            copy += "    " + std::string(name) + " = " + (quoted ? '"' + value + '"' : value) + ";\n";
        }
        // The closing brace follows the sixth property directly, so a copy with a further property
        // at its end does not match.
        EXPECT_THAT(copies, HasSubstr(copy + "};\n"));
    }
    // The loop shows that no profile lacks its copy, and this total that the file holds no
    // instance beyond them.
    const std::regex copyStart("instance of");
    EXPECT_EQ(
        std::distance(std::sregex_iterator(copies.begin(), copies.end(), copyStart), std::sregex_iterator()),
        8);
}

// sfcb hands a filter to every provider registered under its indication class, and the providers of a group
// share it: one that refuses it after another took it makes the group drop every filter that it holds.
class SfcbLifecycleRegistration : public ModelTest {
protected:
    // The broker reads the same prefix as dataFile, so the providers asked here are the ones that
    // the stanzas register.
    SfcbLifecycleRegistration() : ModelTest({.prefix = testPrefix(), .dialect = broker::sfcb}) {}
};

// Works in two passes. The first subscribes to each registered provider alone, which names the one
// at fault, and records who is registered for what. The second uses that record to subscribe to
// the providers of one change together, where a refusal affects the others too.
TEST_F(SfcbLifecycleRegistration, NamesEachProviderOnlyForTheChangesThatItTakes)
{
    const std::map<std::string, broker::Lifecycle> changes{{"CIM_InstCreation", broker::Creation},
                                                           {"CIM_InstDeletion", broker::Deletion},
                                                           {"CIM_InstModification", broker::Modification}};
    const std::string stanzas = dataFile("sfcb/quarn.reg");
    // Matches a heading only when the provider line follows directly, and captures the change and
    // the provider.
    const std::regex stanza(R"(\[(CIM_Inst\w+)\]\n   provider: (\w+)\n)");
    std::map<std::string, std::set<std::string>> registered;
    for (auto match = std::sregex_iterator(stanzas.begin(), stanzas.end(), stanza);
         match != std::sregex_iterator(); ++match) {
        const std::string change = (*match)[1], provider = (*match)[2];
        // Recorded before the subscription is tried, so a provider that refuses is still part of
        // the group in the second pass.
        registered[provider].insert(change);
        // For a CIM_Inst class that is not among the three, at() throws and ends the test instead
        // of passing over the stanza.
        const auto subscription = cim.subscribe(provider, changes.at(change));
        EXPECT_TRUE(subscription.ok())
            << provider << " is registered under " << change << ", and refuses it: " << toText(subscription);
        // Only a subscription that was granted can be given back. Doing so at once lets the next
        // provider be asked with no earlier filter in place.
        if (subscription.ok()) {
            EXPECT_TRUE(cim.unsubscribe(subscription.value).ok());
        }
    }
    // Counts providers, not stanzas: one that is registered for three changes counts once. It has
    // to come before the lookups below, since operator[] would add an entry for a provider that is
    // absent.
    EXPECT_EQ(registered.size(), 20U);
    // A set iterates in sorted order, so the expected changes are in alphabetical order and not in
    // that of the file.
    EXPECT_THAT(registered["QUARN_ConcretePool"], ElementsAre("CIM_InstCreation", "CIM_InstDeletion"));
    EXPECT_THAT(registered["QUARN_ProtocolControllerForUnit"],
                ElementsAre("CIM_InstCreation", "CIM_InstDeletion", "CIM_InstModification"));

    // As sfcb does, one filter of each change for every provider registered under it. The broker sees a
    // refusal that would make the process drop its filters.
    for (const auto& [change, lifecycle] : changes) {
        std::vector<std::string> together;
        for (const auto& [provider, taken] : registered)
            if (taken.contains(change))
                together.push_back(provider);
        // One call for the whole group, so that the providers are asked while filters of the
        // others are held.
        const auto subscription = cim.subscribeTogether(together, lifecycle);
        EXPECT_THAT(subscription, IsOk()) << change;
        if (subscription.ok()) {
            EXPECT_THAT(cim.unsubscribe(subscription.value), IsOk());
        }
    }
}

} // namespace
} // namespace quarn::test
