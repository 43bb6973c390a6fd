#include "support/iscsi_statistics.h"

#include "cmpikit/iscsi.h"
#include "cmpikit/statistics.h"
#include "wbemquarni/iscsi.h"

#include <cstdlib>

namespace quarn {

std::string NodeRow::statisticsName(const char* label) const
{
    const std::string suffix = "+1+" + std::to_string(mIndex) + "+";
    Text name;
    checked([&](CMPIStatus* status) {
        getISCSINodeNameEncoded(broker(), status, mConnection.get(), name.out(), mIndex, suffix.c_str(),
                                label);
    });
    return name.string();
}

std::string NodeRow::text(const std::string& column, const char* failure) const
{
    CMPIStatus status = statusOk;
    Text value;
    if (!getObjectID1_732(broker(), &filer(), &status, mConnection.get(), column.c_str(), mIndex,
                          value.out()))
        throw Error(failure);
    return value.string();
}

uint64_t NodeRow::number(const std::string& column, const char* failure, uint64_t whenEmpty) const
{
    const std::string value = text(column, failure);
    return value.empty() ? whenEmpty : std::strtoull(value.c_str(), nullptr, 10);
}

unsigned long countNodes(const Scope& scope, const kuri::Connection& connection, const char* className)
{
    const unsigned long count = getNumNodes(connection.get());
    connection.checkLastRead();
    if (count == 0)
        trace(scope.broker(), CMPI_LEV_VERBOSE, className, "No Nodes exist for the filer");
    return count;
}

void describeNodeStatistics(InstanceBuilder& out, const char* className, const std::string& name)
{
    out.set("ElementName", name);
    out.set("SampleInterval", DateTime::interval(0));
    out.setCaptionAndDescription(className);
}

} // namespace quarn
