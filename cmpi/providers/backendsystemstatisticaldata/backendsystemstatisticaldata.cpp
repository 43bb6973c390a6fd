#include "support/association_provider.h"

namespace {
constexpr quarn::Association association{
    .a = {"QUARN_Node", "ManagedElement", "libnodecore.so"},
    .b = {"QUARN_BackEndSystemStats", "Stats", "libbackendsystemstatscore.so"},
};
}
QUARN_ASSOCIATION_PROVIDER(QUARN_BackEndSystemStatisticalData, association)
