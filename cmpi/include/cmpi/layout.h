// Pins the declarations to the layout that servers were built with, on x86-64 and on i386.
#pragma once

#include "cmpi/cmpi.h"

#include <type_traits>

namespace quarn::layout {

constexpr size_t word = sizeof(void*);

/// Where slot `index` lies in a table that starts with one version word.
constexpr size_t slot(size_t index)
{
    return index * word;
}

/// The same for a table that starts with two 32-bit words and a name.
constexpr size_t namedSlot(size_t index)
{
    return 8 + (index - 2) * word;
}

static_assert(sizeof(CMPIrc) == 4 && sizeof(CMPIUint64) == 8);
static_assert(sizeof(CMPIValuePtr) == 2 * word && sizeof(CMPIValue) == 2 * word);
static_assert(offsetof(CMPIData, state) == 2 && offsetof(CMPIData, value) == alignof(CMPIValue));
static_assert(sizeof(CMPIStatus) == 2 * word && offsetof(CMPIStatus, msg) == word);
static_assert(std::is_trivial_v<CMPIData> && std::is_trivial_v<CMPIStatus>);
static_assert(sizeof(CMPIBroker) == 5 * word && offsetof(CMPIBroker, xft) == 3 * word);
static_assert(sizeof(CMPIInstance) == 2 * word && offsetof(CMPIInstance, ft) == word);

// Windows aligns 64-bit integers to 8 bytes on i386 too, for its servers as for us.
#ifndef _WIN32
static_assert(alignof(CMPIValue) == word && sizeof(CMPIData) == 3 * word);
#endif

// The last slot of each table: one too many or too few before it would move it.
static_assert(offsetof(CMPIBrokerFT, brokerName) == 8);
static_assert(offsetof(CMPIBrokerFT, getProperty) == namedSlot(20));
static_assert(offsetof(CMPIBrokerEncFT, getMessage2) == slot(20));
static_assert(offsetof(CMPIBrokerExtFT, signalCondition) == slot(20));
static_assert(offsetof(CMPIBrokerMemFT, freeSelectExp) == slot(14));
static_assert(offsetof(CMPIContextFT, addEntry) == slot(6));
static_assert(offsetof(CMPIResultFT, returnError) == slot(7));
static_assert(offsetof(CMPIInstanceFT, setPropertyWithOrigin) == slot(10));
static_assert(offsetof(CMPIObjectPathFT, toString) == slot(19));
static_assert(offsetof(CMPIArgsFT, getArgCount) == slot(6));
static_assert(offsetof(CMPIStringFT, getCharPtr) == slot(3));
static_assert(offsetof(CMPIArrayFT, setElementAt) == slot(6));
static_assert(offsetof(CMPIEnumerationFT, toArray) == slot(5));
static_assert(offsetof(CMPIDateTimeFT, isInterval) == slot(5));
static_assert(offsetof(CMPISelectExpFT, evaluateUsingAccessor) == slot(7));
static_assert(offsetof(CMPIInstanceMIFT, execQuery) == namedSlot(10));
static_assert(offsetof(CMPIAssociationMIFT, referenceNames) == namedSlot(7));
static_assert(offsetof(CMPIMethodMIFT, invokeMethod) == namedSlot(4));
static_assert(offsetof(CMPIIndicationMIFT, disableIndications) == namedSlot(9));

} // namespace quarn::layout
