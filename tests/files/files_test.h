// What the tests of the file services share.
#pragma once

#include "harness/model_test.h"

#include <nlohmann/json.hpp>

namespace quarn::test {

constexpr const char* rootUuid = "a1b00000-5c1e-4d02-9b37-000000000001";
constexpr const char* homeUuid = "a1b00000-5c1e-4d02-9b37-000000000004";
constexpr const char* legacyUuid = "a1a00000-5c1e-4d02-9b37-000000000003";

/// Most of these classes have no provider, so their objects come from the libraries.
class FilesTest : public ModelTest {
protected:
    /// The one object on alpha whose property has this text.
    Instance one(const std::string& file, std::string_view property, const std::string& wanted)
    {
        std::vector<Instance> found = must(library(file).instances("alpha"));
        std::erase_if(found, [&](const Instance& object) { return text(object, property) != wanted; });
        if (found.size() != 1)
            throw std::runtime_error(file + " has " + std::to_string(found.size()) + " of " + wanted);
        return found[0];
    }

    Path fileSystem(const std::string& volume)
    {
        return one("liblocalfilesystemcore.so", "ElementName", volume).path;
    }
    Path directory(const std::string& mount) { return one("liblogicalfilecore.so", "Name", mount).path; }
    Path share(const std::string& name) { return one("libfilesharecore.so", "ElementName", name).path; }

    /// A property of each object at the other end.
    Texts reached(const Path& source, const std::string& association, std::string_view property)
    {
        return texts(associators(source, association), property);
    }

    void addExport(const std::string& mount)
    {
        lab.insert("alpha", "shares", {{"protocol", "NFS"}, {"mount-point", mount}});
    }

    void disable(const std::string& protocol)
    {
        lab.update("alpha", "file-services", {{"protocol", protocol}}, {{"enabled", false}});
    }
};

} // namespace quarn::test
