// What the classes of the extent model have in common.
#pragma once

#include "support/bindings.h"
#include "support/block.h"
#include "support/builders.h"

namespace quarn {

struct Link;

constexpr uint64_t extentBlockSize = 512;

/// The key that a hint carries. A missing one names nothing, where a null filter would select everything.
inline const char* keyIn(Hint hint)
{
    return hint.text() ? hint.text() : "";
}

/// What any extent says of itself, whatever it is made of.
void describeExtent(InstanceBuilder& out, const char* className, const char* name);

/// An aggregate, a plex or a RAID group.
struct CompositeExtent {
    const char* name;
    std::vector<uint16_t> extentStatus;
    uint16_t healthState;
    uint16_t dataRedundancy = 1;
    uint16_t packageRedundancy; ///< Without the spares.
    bool noSinglePointOfFailure;
    bool isConcatenated = false;
    uint64_t stripeLength;
    uint64_t numberOfBlocks;
    uint64_t consumableBlocks;
};
void describeComposite(InstanceBuilder& out, const char* className, const CompositeExtent& extent);

inline constexpr EmptyCMPIProperty compositeEmpties[] = {
    {CMPI_uint64, "ExtentInterleaveDepth"},
    {CMPI_uint16, "Access"},
    {CMPI_uint16, "DataOrganization"},
    {CMPI_uint8, "DeltaReservation"},
    {CMPI_string, "ErrorMethodology"},
    {CMPI_uint16, "NameFormat"},
    {CMPI_uint16, "NameNamespace"},
    {CMPI_string, "OtherNameFormat"},
    {CMPI_string, "OtherNameNamespace"},
    {CMPI_string, "Purpose"},
    {CMPI_boolean, "SequentialAccess"},
    {CMPI_uint16A, "AdditionalAvailability"},
    {CMPI_uint16, "Availability"},
    {CMPI_boolean, "ErrorCleared"},
    {CMPI_string, "ErrorDescription"},
    {CMPI_stringA, "IdentifyingDescriptions"},
    {CMPI_uint32, "LastErrorCode"},
    {CMPI_uint64, "MaxQuiesceTime"},
    {CMPI_stringA, "OtherIdentifyingInfo"},
    {CMPI_uint16A, "PowerManagementCapabilities"},
    {CMPI_boolean, "PowerManagementSupported"},
    {CMPI_uint64, "PowerOnHours"},
    {CMPI_uint16, "StatusInfo"},
    {CMPI_uint64, "TotalPowerOnHours"},
    {CMPI_string, "OtherEnabledState"},
    {CMPI_dateTime, "TimeOfLastStateChange"},
    {CMPI_dateTime, "InstallDate"},
    {CMPI_string, "Status"},
    {CMPI_stringA, "StatusDescriptions"},
    {CMPI_string, "ElementName"},
    {},
};

// For indications about the records of aggregates, plexes, RAID groups and disks.

template <class Record>
bool sameName(const Record& a, const Record& b)
{
    return equalsIgnoringCase(a.mName, b.mName);
}

template <class Record>
bool sameHealth(const Record& a, const Record& b)
{
    return a.mHealthState == b.mHealthState;
}

// Volumes

void describeVolume(InstanceBuilder& out, const char* className, const VolumeInfo& volume,
                    uint64_t blockSize);
bool sameVolume(const VolumeInfo& a, const VolumeInfo& b);
bool sameVolumeState(const VolumeInfo& a, const VolumeInfo& b);

// Associations

/// Of a storage volume on the extent it lies in.
void describeBasedOn(InstanceBuilder& out, const Link&);

inline constexpr EmptyCMPIProperty basedOnEmpties[] = {
    {CMPI_uint64, "StartingAddress"},
    {CMPI_uint64, "EndingAddress"},
    {},
};

/// Of a composite extent on one of its members.
void describeCompositeBasedOn(InstanceBuilder& out, const Link& link);

inline constexpr EmptyCMPIProperty compositeBasedOnEmpties[] = {
    {CMPI_uint64, "BlockSize"},
    {CMPI_boolean, "LBAMappingIncludesCheckData"},
    {CMPI_boolean, "LBAsMappedByDecrementing"},
    {CMPI_uint64, "NumberOfBlocks"},
    {CMPI_uint64, "UnitsBeforeCheckDataInterleave"},
    {CMPI_uint64, "UnitsOfCheckData"},
    {CMPI_uint64, "UnitsOfUserData"},
    {CMPI_uint64, "EndingAddress"},
    {CMPI_uint64, "StartingAddress"},
    {},
};

} // namespace quarn
