/*
 * Lets the extent tests change rows in the lab's tables and read the resulting objects back
 * through the provider libraries. A test sets up a row, looks the object up by its Name, and
 * compares its properties.
 */
#pragma once

#include "filters/block.h"
#include "harness/model_test.h"

#include <nlohmann/json.hpp>

namespace quarn::test {

struct ExtentTest : ModelTest {
    /// An object of alpha, or of the system named.
    static Instance named(const ImplementationLibrary& from, const std::string& name,
                          const char* system = "alpha")
    {
        for (const Instance& instance : must(from.instances(system)))
            if (text(instance, "Name") == name)
                return instance;
        // Throwing ends the test at the lookup, so that no caller compares an instance that was
        // never found.
        throw std::runtime_error("nothing is named " + name);
    }

    static Texts selected(const ImplementationLibrary& from, Hint code, const std::string& hint)
    {
        return texts(must(from.associators("alpha", code, hint.c_str())), "Name");
    }

    std::string uuid(const char* table, const char* name)
    {
        // Only the first row counts, and at(0) throws when no row has the name.
        return lab.read("alpha", table, {{"name", name}}).at(0).at("uuid");
    }

    Path lun(const char* path)
    {
        // The path serves as the hint of the filter, and the first name that comes back is taken;
        // an empty answer throws.
        return must(library("libstoragevolumecore.so")
                        .associatorNames("alpha", STORAGEVOLUME_FILTER_PATH, path))
            .at(0);
    }

    void change(const char* table, const char* name, const Json& changes)
    {
        lab.update("alpha", table, {{"name", name}}, changes);
    }

    const ImplementationLibrary logicalDisks = library("liblogicaldiskcore.so");
    const ImplementationLibrary varnVolumes = library("libvarnvolextentcore.so");
    const ImplementationLibrary aggregates = library("libconcreteextentcore.so");
    const ImplementationLibrary plexes = library("libplexextentcore.so");
    const ImplementationLibrary groups = library("libraidgroupextentcore.so");
    const ImplementationLibrary disks = library("libdiskextentcore.so");
    const ImplementationLibrary drives = library("libdiskdrivecore.so");
    const ImplementationLibrary snapshots = library("libsnapshotcore.so");
};

} // namespace quarn::test
