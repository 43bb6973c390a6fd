/*
 * Reads the two tables under share/quarn that list provider classes and implementation libraries,
 * and turns their text into Registration and LibraryRegistration values. Kinds become enum values,
 * and the roles "product" and "interop" are replaced by the namespace names that the caller passes
 * in. An unknown word in either place throws a runtime_error that names the row, so a reader
 * returns the whole table or nothing.
 */
#include "broker/registration.h"

#include "broker/name.h"
#include "broker/tsv.h"
#include "settings/settings.h"

#include <fmt/format.h>

#include <filesystem>

namespace quarn::broker {
namespace {

// Indexed by the value of Kind, so the order must follow the enum.
constexpr const char* kindTitles[] = {"Instance", "Association", "Method", "Indication"};

// The comparison is exact: "instance" is accepted, "Instance" is refused.
Kind kindNamed(std::string_view name, const Row& row)
{
    for (const Kind kind : allKinds)
        if (name == kindName(kind))
            return kind;
    throw std::runtime_error(fmt::format("{}: {} is not a kind of provider", row.where, name));
}

std::string namespaceFor(std::string_view role, const Namespaces& namespaces, const Row& row)
{
    if (role != "product" && role != "interop")
        throw std::runtime_error(fmt::format("{}: {} is neither product nor interop", row.where, role));
    return role == "product" ? namespaces.product : namespaces.interop;
}

} // namespace

std::string kindName(Kind kind)
{
    std::string name = kindTitles[static_cast<size_t>(kind)];
    // Only the first letter differs between the two forms: factoryName needs "Instance", the table
    // has "instance".
    name.front() = foldCase(name.front());
    return name;
}

std::string factoryName(std::string_view className, Kind kind)
{
    return fmt::format("{}_Create_{}MI", className, kindTitles[static_cast<size_t>(kind)]);
}

Namespaces Namespaces::fromSettings()
{
    try {
        const auto current = settings::current();
        return {current->productNamespace, current->interopNamespace};
    } catch (const settings::Mistake&) {
        // Default-constructed settings supply both names together, so a default is never mixed
        // with a configured one. Exceptions other than Mistake pass through.
        const settings::Settings defaults;
        return {defaults.productNamespace, defaults.interopNamespace};
    }
}

bool Registration::offers(Kind kind) const
{
    return std::ranges::find(kinds, kind) != kinds.end();
}

bool Registration::serves(std::string_view nameSpace) const
{
    return std::ranges::any_of(namespaces, [&](const std::string& own) { return sameName(own, nameSpace); });
}

std::vector<Registration> readProviders(const std::string& prefix, const Namespaces& namespaces)
{
    std::vector<Registration> providers;
    for (const Row& row : readRows(prefix + "/share/quarn/providers.tsv", 3)) {
        // The reference is good only until the next emplace_back, so it is used within this turn
        // alone. A row with "QUARN_Node", "instance,method" and "product" gives two kinds and one
        // namespace, namespaces.product.
        Registration& provider = providers.emplace_back(Registration{.className = row.columns[0]});
        for (const std::string_view kind : split(row.columns[1], ","))
            provider.kinds.push_back(kindNamed(kind, row));
        for (const std::string_view role : split(row.columns[2], ","))
            provider.namespaces.push_back(namespaceFor(role, namespaces, row));
    }
    return providers;
}

std::vector<LibraryRegistration> readLibraries(const std::string& prefix, const Namespaces& namespaces)
{
    std::vector<LibraryRegistration> libraries;
    for (const Row& row : readRows(prefix + "/share/quarn/libraries.tsv", 3))
        libraries.push_back({row.columns[0], row.columns[1], namespaceFor(row.columns[2], namespaces, row)});
    return libraries;
}

// A program at /opt/quarn/bin/tool gives /opt/quarn. Throws a filesystem_error if the link cannot
// be read.
std::string prefixOfThisProgram()
{
    // Reading the link, unlike resolving it, also names the program rather than its emulator.
    return std::filesystem::read_symlink("/proc/self/exe").parent_path().parent_path().string();
}

} // namespace quarn::broker
