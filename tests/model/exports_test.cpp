// Servers load all providers into one global namespace, where any stray symbol may meet another's.
#include "harness/child_process.h"
#include "harness/matchers.h"
#include "harness/prefix.h"

namespace quarn::test {
namespace {

Texts exportsOf(const std::string& file)
{
    const Outcome nm =
        ChildProcess({"nm", "--dynamic", "--defined-only", "--just-symbols", testPrefix() + "/lib/" + file})
            .finish();
    EXPECT_EQ(nm.status, 0) << nm.err;
    Texts symbols = nm.lines();
    // The linker and the sanitizers add reserved names of their own.
    std::erase_if(symbols,
                  [](const std::string& name) { return name.starts_with('_') && !name.starts_with("_Z"); });
    return symbols;
}

TEST(Exports, ProvidersOfferExactlyTheirRegisteredFactories)
{
    for (const auto& provider : broker::readProviders(testPrefix(), {})) {
        Texts factories;
        for (const broker::Kind kind : provider.kinds)
            factories.push_back(factoryName(provider.className, kind));
        EXPECT_THAT(exportsOf("lib" + provider.className + ".so"), UnorderedElementsAreArray(factories));
    }
}

TEST(Exports, LibrariesOfferOnlyCNames)
{
    Texts files = {"libcmpikit.so", "libwbemquarni.so"};
    for (const auto& library : broker::readLibraries(testPrefix(), {}))
        files.push_back(library.file);
    for (const std::string& file : files)
        EXPECT_THAT(exportsOf(file), Each(Not(testing::StartsWith("_Z")))) << file;
}

} // namespace
} // namespace quarn::test
