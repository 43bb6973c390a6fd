#pragma once

#include "record.h"

#include <map>

namespace quarn::sim {

constexpr std::string_view enterpriseArc = QUARN_ENTERPRISE_ARC;

using Oid = std::vector<uint32_t>;

/// Refuses anything but dotted numbers. A leading dot is allowed.
Oid parseOid(std::string_view dotted);

/// The objects of a storage system's SNMP agent.
class SnmpObjects {
public:
    void set(std::string_view oid, const Json& value);

    /// The replies to snmp-get and snmp-get-subtree.
    Record get(const std::string& oid) const;
    Record subtree(const std::string& root, const std::string& row) const;

private:
    std::map<Oid, std::string> mValues;
};

} // namespace quarn::sim
