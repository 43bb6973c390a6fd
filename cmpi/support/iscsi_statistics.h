// Statistics of which each iSCSI node has one object, read from its row in the tables of the iSCSI MIB.
#pragma once

#include "support/kuri.h"
#include "support/library.h"

namespace quarn {

/// One node's values. `column` is an object identifier without the row; `failure` is the message when the
/// value cannot be read.
class NodeRow : public InScope {
public:
    NodeRow(const Scope& scope, const kuri::Connection& connection, unsigned long index)
        : InScope(scope), mConnection(connection), mIndex(index)
    {
    }

    unsigned long index() const { return mIndex; }
    /// The name of the node's statistics object. It begins with the node's own.
    std::string statisticsName(const char* label) const;
    std::string text(const std::string& column, const char* failure) const;
    /// The number that the value starts with.
    uint64_t number(const std::string& column, const char* failure, uint64_t whenEmpty = 0) const;

private:
    const kuri::Connection& mConnection;
    unsigned long mIndex;
};

unsigned long countNodes(const Scope& scope, const kuri::Connection& connection, const char* className);

/// The record of such a class has `mNodeName`, the constants `className` and `label`, and `read(NodeRow)` for
/// its values. `prefix` selects those whose name begins with it.
template <class Record>
Records<Record> walkNodes(const Scope& scope, const char* prefix, bool withValues)
{
    const std::string noConnection = std::string(Record::className) + " Failed to allocate connection";
    const kuri::Connection connection(scope.filer(), noConnection.c_str());
    Records<Record> records;
    const unsigned long count = countNodes(scope, connection, Record::className);
    for (unsigned long i = 0; i < count; ++i) {
        const NodeRow row(scope, connection, i + 1);
        Record record{row.statisticsName(Record::label)};
        if (withValues)
            record.read(row);
        if (!prefix || record.mNodeName.starts_with(prefix))
            records.add(std::move(record));
    }
    return records;
}

template <class Record>
constexpr Library<Record> nodeStatisticsLibrary(void (*properties)(InstanceBuilder&, const Record&),
                                                Empties empties, const char* outOfMemory)
{
    return {
        .className = Record::className,
        .select =
            [](const Query& query) {
                return walkNodes<Record>(query, query.hint1.text(), query.wantsDetails());
            },
        .find =
            [](Lookup& lookup) {
                const std::string name = lookup.useInstanceId();
                return walkNodes<Record>(lookup, name.c_str(), /*withValues=*/true);
            },
        .keys =
            [](PathBuilder& out, const Record& record) {
                out.key("InstanceID",
                        instanceIdOf(out.filer(), record.mNodeName, "could not encode instance ID"));
            },
        .properties = properties,
        .empties = empties,
        .notFound = "Instance not found",
        .outOfMemory = outOfMemory,
        .failedLookup = FailedLookup::CountsAsAbsent,
    };
}

void describeNodeStatistics(InstanceBuilder& out, const char* className, const std::string& name);

} // namespace quarn
