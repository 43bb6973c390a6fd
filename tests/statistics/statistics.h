/*
 * Shared ground for the statistics tests: a fixture that builds the paths of statistics instances,
 * writes counters and SNMP objects into the simulated system, and looks objects up again. The
 * setters change only the lab's data for alpha, so a test calls them before the request whose
 * answer they should affect.
 */
#pragma once

#include "harness/model_test.h"

#include <nlohmann/json.hpp>

namespace quarn::test {

// Two to the power of 32, the smallest value that 32 bits cannot hold. Cut to its low half it
// becomes 0, which makes truncation visible.
constexpr uint64_t beyond32Bits = uint64_t{1} << 32;

struct StatisticsTest : ModelTest {
    using ModelTest::ModelTest;

    // For example, EthernetPort and e0b give class QUARN_EthernetPortStats with the key
    // QUARN:alpha:EthernetPort:e0b. Nothing is looked up, so the path may name something that does
    // not exist.
    static Path statsOf(const std::string& typeName, const std::string& deviceId,
                        const std::string& system = "alpha")
    {
        return {"root/quarn",
                "QUARN_" + typeName + "Stats",
                {{"InstanceID", "QUARN:" + system + ":" + typeName + ":" + deviceId}}};
    }

    void setCounters(const char* object, const std::string& instance, Json counters)
    {
        // Merged last, so these two keys win over any of the same name in the counters given.
        counters.update({{"object", object}, {"instance", instance}});
        lab.insert("alpha", "counters", counters);
    }

    void setSnmpObject(const std::string& oid, const std::string& value)
    {
        // Removes an existing entry before inserting, so that an identifier keeps a single value
        // however often a test sets it.
        const Json match{{"object-id", oid}};
        if (!lab.read("alpha", "snmp-objects", match).empty())
            lab.erase("alpha", "snmp-objects", match);
        lab.insert("alpha", "snmp-objects", {{"object-id", oid}, {"value", value}});
    }

    std::string uuidOf(const char* table, const char* name)
    {
        return lab.read("alpha", table, {{"name", name}}).at(0).at("uuid");
    }

    /// The object on alpha whose property has this text.
    Path onAlpha(const std::string& className, const char* property, const std::string& wanted)
    {
        // The same name may exist on other systems, so the path text decides which match is
        // alpha's. Finding none throws, and no empty path is returned.
        for (const Instance& object : findAll(className, property, wanted))
            if (toText(object.path).find("QUARN:alpha") != std::string::npos)
                return object.path;
        throw std::runtime_error("alpha has no " + className + " " + wanted);
    }

    size_t requestsNamed(const std::string& name)
    {
        const Names sent = lab.requestNames();
        return static_cast<size_t>(std::ranges::count(sent, name));
    }
};

} // namespace quarn::test
