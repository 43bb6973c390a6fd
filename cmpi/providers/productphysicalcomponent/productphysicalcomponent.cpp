/*
 * Links a product to the physical packages that are part of it, with default traversal both ways.
 */
#include "support/association_provider.h"

namespace {
constexpr quarn::Association association{
    .a = {"QUARN_Product", "GroupComponent", "libproductcore.so"},
    .b = {"QUARN_PhysicalPackage", "PartComponent", "libphysicalpackagecore.so"},
};
}
QUARN_ASSOCIATION_PROVIDER(QUARN_ProductPhysicalComponent, association)
