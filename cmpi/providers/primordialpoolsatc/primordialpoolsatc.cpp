/*
 * Links primordial pool capabilities to disk pool settings. From the capabilities one fixed
 * setting name is asked for, whatever the instance; from a setting the default traversal applies.
 */
#include "support/association_provider.h"

using namespace quarn;

namespace {

/// Only the default setting: RAID 4, not mirrored.
CMPIArray* fromCapabilities(const Traversal& from)
{
    return from.ask("raid4");
}

constexpr Association association{
    .a = {"QUARN_PrimordialPoolCapabilities", "Antecedent", "libprimordialpoolcapabilitiescore.so",
          fromCapabilities},
    .b = {"QUARN_DiskPrimordialPoolSetting", "Dependent", "libdiskprimordialpoolsettingcore.so"},
};

} // namespace

QUARN_ASSOCIATION_PROVIDER(QUARN_PrimordialPoolSATC, association)
