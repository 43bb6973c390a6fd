// QUARN_FSConfigCapabilities: what the file system configuration service offers.
#include "support/files.h"

using namespace quarn;

namespace {

constexpr const char* className = "QUARN_FSConfigCapabilities";

void getSingleInstance(InstanceBuilder& out, const SystemCapabilities&)
{
    out.set("ElementName", "File System Configuration Capabilities");
    out.setArray("SupportedSynchronousMethods", {FileSystemMethod::Create, FileSystemMethod::Modify});
    out.setArray("SupportedAsynchronousMethods", {FileSystemMethod::Delete});
    out.setArray("SupportedActualFileSystemTypes", {ActualFileSystemType::Native});
    out.set("InitialAvailability", FileSystemAvailability::Mounted);
    out.set("BlockStorageCreationSupport", BlockStorageCreation::StorageExtentsOnly);
    out.set("DirectoryServerParameterSupported", DirectoryServerParameter::NotUsed);
    out.set("LocalAccessibilitySupport", LocalAccessibility::RequiredAndDefaulted);
    out.setCaptionAndDescription(className);
}

constexpr Library<SystemCapabilities> library{
    .className = className,
    .select = selectCapabilities,
    .find = findCapabilities,
    .keys = capabilitiesKeys,
    .properties = getSingleInstance,
};

} // namespace

QUARN_IMPLEMENTATION_LIBRARY(library)
