/*
 * Ties statistics collections to volume statistics. Enumeration goes system by system and ends at
 * the first failure; only associators still go through libcmpikit.
 */
#include "support/association_provider.h"

namespace {
constexpr quarn::Association association{
    .a = {"QUARN_StatisticsCollection", "Collection", "libstatisticscollectioncore.so"},
    .b = {"QUARN_StorageVolumeStats", "Member", "libstoragevolumestatscore.so"},
    .walk = quarn::Walk::StopAtFailure,
    .reading = {.notFound = "QUARN_StorageVolumeStatsInCollection Instance not found"},
    .references = quarn::Flow::Own,
};
}
QUARN_ASSOCIATION_PROVIDER(QUARN_StorageVolumeStatsInCollection, association)
