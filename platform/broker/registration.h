// What the build says about its providers and implementation libraries.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace quarn::broker {

enum class Kind { Instance, Association, Method, Indication };

inline constexpr std::array allKinds{Kind::Instance, Kind::Association, Kind::Method, Kind::Indication};

/// As in providers.tsv: "instance" and so on.
std::string kindName(Kind kind);

/// Such as "QUARN_Node_Create_InstanceMI".
std::string factoryName(std::string_view className, Kind kind);

struct Namespaces {
    std::string product;
    std::string interop;

    /// The default names if the settings cannot be read: the first provider will say what is wrong with them.
    static Namespaces fromSettings();
};

struct Registration {
    std::string className;
    std::vector<Kind> kinds;
    std::vector<std::string> namespaces;

    bool offers(Kind kind) const;
    bool serves(std::string_view nameSpace) const;
};

struct LibraryRegistration {
    std::string className;
    std::string file;
    std::string nameSpace;
};

std::vector<Registration> readProviders(const std::string& prefix, const Namespaces& namespaces);
std::vector<LibraryRegistration> readLibraries(const std::string& prefix, const Namespaces& namespaces);

/// The directory above the one that holds the running program.
std::string prefixOfThisProgram();

} // namespace quarn::broker
