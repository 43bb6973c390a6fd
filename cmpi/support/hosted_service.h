// A service of which each storage system has one, and which is always running.
#pragma once

#include "support/library.h"

namespace quarn {

/// The record of a service that asks the storage system nothing.
struct HostedService {};

Records<HostedService> oneHostedService(const Query&);

/// Makes the storage system of the SystemName key the lookup's. Unlike after useSystemName, the instance has
/// that system's own SystemName, however the client wrote it.
const Filer& useHostingSystem(Lookup& lookup);

void describeRunningService(InstanceBuilder& out, const char* elementName, const char* startMode);

inline constexpr EmptyCMPIProperty serviceEmpties[] = {
    {CMPI_string, "PrimaryOwnerContact"}, {CMPI_string, "PrimaryOwnerName"},
    {CMPI_string, "OtherEnabledState"},   {CMPI_dateTime, "TimeOfLastStateChange"},
    {CMPI_uint16, "HealthState"},         {CMPI_dateTime, "InstallDate"},
    {CMPI_uint16A, "OperationalStatus"},  {CMPI_string, "Status"},
    {CMPI_stringA, "StatusDescriptions"}, {},
};

} // namespace quarn
