/*
 * Links redundancy sets to their member nodes, with default traversal both ways.
 */
#include "support/association_provider.h"

namespace {
constexpr quarn::Association association{
    .a = {"QUARN_RedundancySet", "Collection", "libredundancysetcore.so"},
    .b = {"QUARN_Node", "Member", "libnodecore.so"},
};
}
QUARN_ASSOCIATION_PROVIDER(QUARN_NodeInRedundancySet, association)
