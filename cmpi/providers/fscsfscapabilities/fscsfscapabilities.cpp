// The file systems that a configuration service can make.
#include "support/association_provider.h"

namespace {
constexpr quarn::Association association{
    .a = {"QUARN_FSConfigurationService", "ManagedElement", "libfsconfigservicecore.so"},
    .b = {"QUARN_FSCapabilities", "Capabilities", "libfscapabilitiescore.so"},
};
}
QUARN_ASSOCIATION_PROVIDER(QUARN_FSCSFSCapabilities, association)
