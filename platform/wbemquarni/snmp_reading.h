// Reading SNMP values and tables.
#pragma once

#include "exchange.h"

#include <map>

namespace quarn::storage {

std::string snmpText(const KURIServer& server, const std::string& oid);
uint64_t snmpNumber(const KURIServer& server, const std::string& oid);

/// Runs the body of a getter that has no status. After a failure, which is kept for getSNMPFailure, the
/// result is zero.
template <class Work>
auto readingSnmp(KURIServer* server, Work work) -> std::invoke_result_t<Work>
{
    constexpr int noSuchObject = 9003;
    server->snmpFailure = nullptr;
    try {
        return work();
    } catch (const Failure& failure) {
        if (failure.number != noSuchObject)
            server->snmpFailure = std::current_exception();
    } catch (...) {
        server->snmpFailure = std::current_exception();
    }
    return {};
}

/// A row of a table. A cell that is missing or malformed throws a Failure.
struct SnmpRow {
    std::shared_ptr<const Reply> reply;
    std::vector<uint32_t> index;
    std::map<uint32_t, Node> cells;

    const char* text(uint32_t column) const { return cell(column).text("value"); }
    uint32_t number(uint32_t column) const { return static_cast<uint32_t>(cell(column).number("value")); }
    const Node& cell(uint32_t column) const;
};

/// The rows of a table whose index starts with `rowPrefix`, in their order, with one exchange.
std::vector<SnmpRow> readSnmpTable(const KURIServer& server, const std::string& entry,
                                   const std::string& rowPrefix);

} // namespace quarn::storage
