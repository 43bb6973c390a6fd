// What a real CIM server is given to compile.
#include "broker/tsv.h"
#include "harness/matchers.h"
#include "harness/prefix.h"

#include <fmt/format.h>

namespace quarn::test {
namespace {

std::string dataFile(const std::string& name)
{
    return broker::readFile(testPrefix() + "/share/quarn/" + name);
}

TEST(Registration, EachNamespaceDeclaresItsClassesAfterThoseTheyName)
{
    const broker::Namespaces roles{"product", "interop"};
    for (const std::string& nameSpace : {roles.product, roles.interop}) {
        Texts declared;
        const auto expectDeclared = [&](const std::string& name, const std::string& user) {
            const auto isIt = [&](const std::string& other) { return broker::sameName(other, name); };
            EXPECT_TRUE(!name.starts_with("QUARN_") || std::ranges::any_of(declared, isIt))
                << user << " needs " << name << " in the " << nameSpace << " namespace";
        };

        for (const auto& type : broker::parseMof(dataFile("sfcb/quarn-" + nameSpace + ".mof"), nameSpace)) {
            expectDeclared(type.superclassName, type.name);
            declared.push_back(type.name);
            for (const broker::Member& property : type.ownProperties)
                expectDeclared(property.className, type.name);
            for (const broker::Method& method : type.ownMethods)
                for (const broker::Member& parameter : method.parameters)
                    expectDeclared(parameter.className, type.name);
        }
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
    EXPECT_THAT(mof, HasSubstr(R"(
    CapabilityID = "QUARN_StorageSystem";
    ClassName = "QUARN_StorageSystem";
    Namespaces = {"root/quarn"};
    ProviderType = {2, 4, 5};
)"));
    EXPECT_THAT(mof, HasSubstr(R"(
    ClassName = "QUARN_StorageSystemConformsToProfile";
    Namespaces = {"root/interop", "root/quarn"};
    ProviderType = {2, 3};
)"));
    EXPECT_THAT(mof, HasSubstr(R"(
    ProviderName = "QUARN_Node";
    CapabilityID = "CIM_InstDeletion";
)"));
}

TEST(Registration, Sfcb)
{
    const std::string stanzas = dataFile("sfcb/quarn.reg");
    EXPECT_THAT(stanzas, HasSubstr(R"(
[QUARN_CacheService]
   provider: QUARN_CacheService
   location: QUARN_CacheService
   type: instance method
   namespace: root/quarn
   group: QUARN
   unload: never
)"));
    EXPECT_THAT(stanzas, HasSubstr(R"(
   type: instance association
   namespace: root/interop root/quarn
   group: QUARN

)"));
    // A subscription finds its providers under the indication class of its filter.
    for (const char* indicationClass : {"CIM_InstCreation", "CIM_InstDeletion", "CIM_InstModification"})
        EXPECT_THAT(stanzas, HasSubstr(fmt::format(R"(
[{}]
   provider: QUARN_Node
   location: QUARN_Node
   type: indication
   namespace: root/quarn
   group: QUARN
   unload: never
)",
                                                   indicationClass)));
    EXPECT_THAT(stanzas, Not(HasSubstr("[CIM_InstDeletion]\n   provider: QUARN_CacheService\n")));
}

} // namespace
} // namespace quarn::test
