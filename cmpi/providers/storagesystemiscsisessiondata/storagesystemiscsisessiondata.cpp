/*
 * Ties a storage system to its iSCSI session settings; the notFound text makes the provider read
 * single instances itself, checking the system first.
 */
#include "support/association_provider.h"

namespace {
constexpr quarn::Association association{
    .a = {"QUARN_StorageSystem", "ManagedElement", "libstoragesystemcore.so"},
    .b = {"QUARN_iSCSISessionSettings", "SettingData", "libiscsisessionsettingscore.so"},
    .reading = {.notFound = "QUARN_StorageSystemiSCSISessionDataInstance not found"},
    .isSettingData = true,
};
}
QUARN_ASSOCIATION_PROVIDER(QUARN_StorageSystemiSCSISessionData, association)
