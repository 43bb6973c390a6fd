// Prints docs/classes.md from the schema and the registration. `make docs` runs it.
#include "broker/registration.h"
#include "broker/schema.h"
#include "broker/tsv.h"

#include <fmt/format.h>

#include <algorithm>
#include <regex>

using namespace quarn::broker;

namespace {

struct Model {
    std::string directory;
    Schema schema;
    std::vector<Registration> providers;
    std::vector<LibraryRegistration> libraries;
};

template <class Entry>
const Entry* entryFor(const std::vector<Entry>& entries, const Class& type)
{
    const auto found = std::ranges::find_if(
        entries, [&](const Entry& entry) { return sameName(entry.className, type.name); });
    return found == entries.end() ? nullptr : &*found;
}

std::string accessOf(const Model& model, const Class& type)
{
    std::vector<std::string> words;
    if (const Registration* provider = entryFor(model.providers, type))
        std::ranges::transform(provider->kinds, std::back_inserter(words), kindName);
    if (!words.empty())
        return fmt::format("Provider: {}.", fmt::join(words, ", "));
    if (const LibraryRegistration* library = entryFor(model.libraries, type))
        return fmt::format("No provider; served by `{}`.", library->file);
    return "No provider.";
}

void printClass(const Model& model, const Class& type)
{
    fmt::print("\n### {}\n\n{}\n\n", type.name, type.description);
    fmt::print("- {}{}\n", type.superclass ? fmt::format("A `{}`. ", type.superclassName) : "",
               accessOf(model, type));

    std::vector<std::string> keys;
    for (const Member* key : type.keys)
        keys.push_back(key->type == CMPI_ref ? fmt::format("`{}` (`{}`)", key->name.str(), key->className)
                                             : fmt::format("`{}`", key->name.str()));
    std::ranges::sort(keys);
    fmt::print("- {}: {}\n", type.association ? "Ends" : "Keys", fmt::join(keys, ", "));

    for (const Member& property : type.ownProperties)
        if (!property.description.empty())
            fmt::print("- `{} {}`: {}\n", typeName(property.type), property.name.str(), property.description);
    for (const Method& method : type.ownMethods)
        if (!method.description.empty())
            fmt::print("- `{}()`: {}\n", method.name.str(), method.description);
}

void printNamespace(const Model& model, const std::string& name)
{
    const std::string index = readFile(fmt::format("{}/{}.mof", model.directory, name));
    const std::regex include("#pragma include \\(\"(.*)\"\\)");
    for (std::sregex_iterator match(index.begin(), index.end(), include), end; match != end; ++match) {
        const std::string file = (*match)[1];
        fmt::print("\n## {} ({} namespace)\n", file, name);
        for (const Declaration& declaration : parseMof(readFile(model.directory + "/" + file), file))
            printClass(model, *model.schema.find(declaration.name));
    }
}

} // namespace

int main()
try {
    const std::string prefix = prefixOfThisProgram();
    const std::string directory = prefix + "/share/quarn/schema";
    const Model model{directory, Schema::load(directory), readProviders(prefix, {}),
                      readLibraries(prefix, {})};

    fmt::print(
        "# Classes\n\n"
        "Generated from `schema/` by `make docs`. A class has the properties of its standard class, with\n"
        "their usual meaning unless it says otherwise. One without a provider cannot be enumerated or read:\n"
        "it appears only as the end of an association, if one leads to it.\n");
    printNamespace(model, "interop");
    printNamespace(model, "product");
} catch (const std::exception& error) {
    fmt::print(stderr, "class-reference: {}\n", error.what());
    return 1;
}
