// The function tables that the broker offers, each built in the file that has its functions.
#pragma once

#include "broker/dialect.h"
#include "cmpi/cmpi.h"

namespace quarn::broker {

CMPIBrokerFT brokerTable(const Dialect& dialect);
CMPIBrokerEncFT factoryTable(const Dialect& dialect);
CMPIBrokerExtFT systemTable(const Dialect& dialect);
CMPIBrokerMemFT memoryTable(const Dialect& dialect);

CMPIArgsFT argsTable(const Dialect& dialect);
CMPIArrayFT arrayTable(const Dialect& dialect);
CMPIContextFT contextTable(const Dialect& dialect);
CMPIDateTimeFT dateTimeTable(const Dialect& dialect);
CMPIEnumerationFT enumerationTable(const Dialect& dialect);
CMPIInstanceFT instanceTable(const Dialect& dialect);
CMPIObjectPathFT pathTable(const Dialect& dialect);
CMPIResultFT resultTable(const Dialect& dialect);
CMPISelectExpFT selectExpTable(const Dialect& dialect);
CMPIStringFT stringTable(const Dialect& dialect);

/// The mutexes from newMutex that the process has not destroyed.
size_t liveMutexCount();

/// Fills them all in for a broker that is starting.
void installTables(const Dialect& dialect, uint32_t capabilities);

/// One address for the life of the process, since a library that stays loaded may remember it.
const CMPIBroker* cmpiBroker();

} // namespace quarn::broker
