#include "support/association_provider.h"

namespace {
constexpr quarn::Association association{
    .a = {"QUARN_Node", "ManagedElement", "libnodecore.so"},
    .b = {"QUARN_FrontEndSystemStats", "Stats", "libfrontendsystemstatscore.so"},
};
}
QUARN_ASSOCIATION_PROVIDER(QUARN_FrontEndSystemStatisticalData, association)
