/*
 * Keeps the process's one broker and its function tables in static storage, where installTables
 * fills them in for a dialect and cmpiBroker hands out their fixed address.
 */
#include "broker/function_tables.h"

#include "broker/objects.h"
#include "broker/own_time.h"
#include "cmpi/layout.h"

namespace quarn::broker {
namespace {

CMPIBrokerFT gBrokerTable;
CMPIBrokerEncFT gFactoryTable;
CMPIBrokerExtFT gSystemTable;
CMPIBrokerMemFT gMemoryTable;
CMPIBroker gBroker;

} // namespace

void installTables(const Dialect& dialect, uint32_t capabilities)
{
    gBrokerTable = brokerTable(dialect);
    // The caller's capabilities replace whatever brokerTable put there.
    gBrokerTable.brokerCapabilities = capabilities;
    gFactoryTable = factoryTable(dialect);
    gSystemTable = systemTable(dialect);
    // This changes the table in place, so it must follow the assignment above, which would
    // overwrite it.
    timeThreads(gSystemTable);
    gMemoryTable = memoryTable(dialect);
    gBroker = {&gBroker, &gBrokerTable, &gFactoryTable, &gSystemTable,
               dialect.hasMemoryTable ? &gMemoryTable : nullptr};

    // Objects take their functions from these static tables, one for each kind of object.
    ArgsObject::table = argsTable(dialect);
    ArrayObject::table = arrayTable(dialect);
    ContextObject::table = contextTable(dialect);
    DateTimeObject::table = dateTimeTable(dialect);
    EnumerationObject::table = enumerationTable(dialect);
    InstanceObject::table = instanceTable(dialect);
    PathObject::table = pathTable(dialect);
    ResultObject::table = resultTable(dialect);
    SelectExpObject::table = selectExpTable(dialect);
    StringObject::table = stringTable(dialect);
}

const CMPIBroker* cmpiBroker()
{
    return &gBroker;
}

} // namespace quarn::broker
