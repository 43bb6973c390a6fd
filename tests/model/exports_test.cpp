// Servers load all providers into one global namespace, where any stray symbol may meet another's.
#include "harness/child_process.h"
#include "harness/matchers.h"
#include "harness/prefix.h"

#include <map>
#include <sstream>

namespace quarn::test {
namespace {

/// The symbols of each file.
std::map<std::string, Texts> exportsOf(const Texts& files)
{
    // The final slash counts: the length of this text is cut from the front of each output line.
    const std::string directory = testPrefix() + "/lib/";
    Texts command = {"nm", "--dynamic", "--defined-only", "--portability", "--print-file-name"};
    for (const std::string& file : files)
        command.push_back(directory + file);
    const Outcome nm = ChildProcess(command).finish();
    EXPECT_EQ(nm.status, 0) << nm.err;

    std::map<std::string, Texts> symbols;
    for (const std::string& line : nm.lines()) {
        // After the cut, "libA.so: name T" gives "libA.so" up to the colon, and the stream
        // operator skips the blank before "name".
        std::istringstream fields(line.substr(directory.size())); // FILE: SYMBOL TYPE ...
        std::string file, name;
        std::getline(fields, file, ':') >> name;
        // The linker and the sanitizers add reserved names of their own.
        if (!name.starts_with('_') || name.starts_with("_Z"))
            symbols[file].push_back(name);
    }
    return symbols;
}

// The comparison is exact in both directions: a missing factory fails it as well as an extra
// symbol. The file name is built from the class name.
TEST(Exports, ProvidersOfferExactlyTheirRegisteredFactories)
{
    Texts files;
    std::map<std::string, Texts> factories;
    for (const auto& provider : broker::readProviders(testPrefix(), {})) {
        files.push_back("lib" + provider.className + ".so");
        for (const broker::Kind kind : provider.kinds)
            factories[files.back()].push_back(factoryName(provider.className, kind));
    }
    // Not const, because operator[] adds an empty list for a file without symbols. Such a file
    // then fails the comparison instead of being passed over.
    auto exports = exportsOf(files);
    for (const std::string& file : files)
        EXPECT_THAT(exports[file], UnorderedElementsAreArray(factories[file])) << file;
}

TEST(Exports, LibrariesOfferOnlyCNames)
{
    // These two libraries are named here, and the registered ones are added to them. A name that
    // starts with "_Z" is a mangled C++ name.
    Texts files = {"libcmpikit.so", "libwbemquarni.so"};
    for (const auto& library : broker::readLibraries(testPrefix(), {}))
        files.push_back(library.file);
    auto exports = exportsOf(files);
    for (const std::string& file : files)
        EXPECT_THAT(exports[file], AllOf(Not(IsEmpty()), Each(Not(testing::StartsWith("_Z"))))) << file;
}

} // namespace
} // namespace quarn::test
