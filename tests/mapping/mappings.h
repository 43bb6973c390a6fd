/*
 * Lets the mapping tests compare mapping instances as short texts and pick map records by group
 * and LUN path.
 */
#pragma once

#include "harness/model_test.h"

#include <nlohmann/json.hpp>

namespace quarn::test {

constexpr const char* forUnit = "QUARN_ProtocolControllerForUnit";

/// Group, serial number, DeviceAccess and DeviceNumber.
inline std::string summary(const Instance& mapping)
{
    // A mapping reads like "db-hosts Qa1Db0Data01 1 0".
    return text(mapping["Antecedent"].path(), "DeviceID") + " " +
           text(mapping["Dependent"].path(), "DeviceID") + " " + text(mapping, "DeviceAccess") + " " +
           text(mapping, "DeviceNumber");
}

inline Json mapOf(const char* group, const char* lun)
{
    return {{"initiator-group-name", group}, {"path", lun}};
}

} // namespace quarn::test
