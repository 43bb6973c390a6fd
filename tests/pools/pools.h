/*
 * Gives the pool tests one fixture that turns names into paths, reading the UUID from the lab
 * where the key needs it.
 */
#pragma once

#include "harness/model_test.h"

#include <nlohmann/json.hpp>

namespace quarn::test {

struct PoolTest : ModelTest {
    using ModelTest::ModelTest;

    /// The path of the object whose InstanceID has this name in it.
    static Path named(const std::string& className, const std::string& system, std::string name)
    {
        // The key separates its parts with colons, so the first one inside the name is escaped:
        // "RAID_4:Mirrored" on "mixed" becomes "QUARN:mixed:RAID_4%3aMirrored".
        if (const size_t colon = name.find(':'); colon != name.npos)
            name.replace(colon, 1, "%3a");
        return {"root/quarn", className, {{"InstanceID", "QUARN:" + system + ":" + name}}};
    }

    std::string uuidOf(const char* table, const char* name)
    {
        // Throws if no row has the name, so a misspelt one can't turn into an empty UUID.
        return lab.read("alpha", table, {{"name", name}}).at(0).at("uuid");
    }

    Path concretePool(const char* name)
    {
        return named("QUARN_ConcretePool", "alpha", uuidOf("aggregates", name));
    }

    Texts namesReached(const Path& source, const std::string& association)
    {
        return texts(associators(source, association), "ElementName");
    }
};

} // namespace quarn::test
