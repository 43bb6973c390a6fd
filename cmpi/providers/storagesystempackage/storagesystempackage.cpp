/*
 * Ties a storage system to its physical package. Link instances also carry the empties, so they
 * are built here from the far ends' paths.
 */
#include "support/association_provider.h"

namespace {
constexpr EmptyCMPIProperty empties[] = {{CMPI_chars, "PlatformGUID"}, {}};

constexpr quarn::Association association{
    .a = {"QUARN_StorageSystem", "Dependent", "libstoragesystemcore.so"},
    .b = {"QUARN_PhysicalPackage", "Antecedent", "libphysicalpackagecore.so"},
    .reading = {.notFound = "QUARN_StorageSystemPackageInstance not found"},
    .empties = empties,
};
} // namespace
QUARN_ASSOCIATION_PROVIDER(QUARN_StorageSystemPackage, association)
