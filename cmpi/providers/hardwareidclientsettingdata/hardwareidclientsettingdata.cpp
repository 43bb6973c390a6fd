/*
 * Links storage hardware IDs to client setting data by the name held in the InstanceID, which each
 * traversal hands on to find the other end.
 */
#include "filters/masking.h"
#include "support/association_provider.h"

namespace {

CMPIArray* fromHardwareID(const quarn::Traversal& from)
{
    return from.ask(from.nameInInstanceId());
}

CMPIArray* fromSettingData(const quarn::Traversal& from)
{
    // This direction must add the OS filter kind to the name; the opposite one passes the name
    // alone.
    return from.ask(HARDWAREID_FILTER_OS, from.nameInInstanceId());
}

constexpr quarn::Association association{
    .a = {"QUARN_StorageHardwareID", "ManagedElement", "libstoragehardwareidcore.so", fromHardwareID},
    .b = {"QUARN_StorageClientSettingData", "SettingData", "libstorageclientsettingdatacore.so",
          fromSettingData},
    .enumerated = quarn::Side::B,
    .reading = {.checkedFirst = quarn::Side::A},
};

} // namespace
QUARN_ASSOCIATION_PROVIDER(QUARN_HardwareIDClientSettingData, association)
