// QUARN_ProtocolControllerForUnit: one for each mapping of a LUN to an initiator group.
#include "filters/block.h"
#include "filters/masking.h"
#include "support/block.h"
#include "support/controllers.h"
#include "support/kuri.h"
#include "support/masking.h"
#include "support/polling_provider.h"

using namespace quarn;

namespace {

#ifdef _WIN32
constexpr const char* controllerLibrary = "protocolcontrollercore.dll";
constexpr const char* volumeLibrary = "storagevolumecore.dll";
#else
constexpr const char* controllerLibrary = "libprotocolcontrollercore.so";
constexpr const char* volumeLibrary = "libstoragevolumecore.so";
#endif

// A macro, not a constant, so that it can join the string literals after it into one message at
// compile time.
#define NO_DEVICE_NUMBER "QUARN_ProtocolControllerForUnitFailed to get DeviceNumber"

// Turns the volume's DeviceID into a LUN path by asking the filer; the traversal from a volume and
// both property lookups start from it.
std::string lunAt(const Scope& scope, Path volume)
{
    return lunPathOf(scope.broker(), scope.filer(), keyText(volume, "DeviceID"));
}

CMPIArray* fromController(const Traversal& from)
{
    // A controller stands for an initiator group, which igroupOf takes out of the DeviceID.
    return from.ask(STORAGEVOLUME_FILTER_PROTOCOLCONTROLLER, igroupOf(from.key("DeviceID")));
}

CMPIArray* fromStorageVolume(const Traversal& from)
{
    return from.ask(MMPC_FILTER_LUNPATH, lunAt(from, from.path()));
}

// Reads the LUN record afresh. The controller end of the link plays no part, so the access is the
// same for every group the LUN is mapped to.
int64_t findDeviceAccess(const Scope& scope, const Link& link)
{
    const Records<LunInfo> luns = readLuns(scope.filer(), {.path = lunAt(scope, link.b).c_str()});
    if (luns.empty())
        throw Error("QUARN_ProtocolControllerForUnitInvalid List");
    const int readOnly = luns.front().mReadOnly;
    // A flag of 0 gives ReadWrite and 1 gives ReadOnly; another value, such as -1, gives Unknown
    // instead of being taken for true.
    return static_cast<int64_t>(readOnly == 0   ? DeviceAccess::ReadWrite
                                : readOnly == 1 ? DeviceAccess::ReadOnly
                                                : DeviceAccess::Unknown);
}

/// A LUN can have another ID in each group. Only a reply that names no groups is left to its first entry.
kuri::Node mappingTo(const std::string& igroup, const kuri::Node& groups)
{
    constexpr const char* missing = NO_DEVICE_NUMBER ":'initiator-group-info' tag not found";
    bool namesGroups = false;
    for (const kuri::Node& mapping : groups.children()) {
        const char* name = mapping.text("initiator-group-name");
        // The null test comes first, as a missing name must not be compared with a string.
        if (name && name == igroup)
            return mapping;
        namesGroups |= name != nullptr;
    }
    // With entries for g1 and g2 and a wanted group g3, both names fail to match and this throws.
    // Falling through would return g1's entry and so report a LUN ID that belongs to another
    // group.
    if (namesGroups)
        throw Error(missing);
    return groups.requiredChild("initiator-group-info", missing);
}

// Asks the filer for the maps of the LUN path, picks the entry of the link's initiator group and
// returns its LUN ID. Each missing piece throws with its own message, so a failure shows how far
// the reply could be read.
int64_t findDeviceNumber(const Scope& scope, const Link& link)
{
    const std::string lun = lunAt(scope, link.b);
    const kuri::Connection connection(scope.filer(), NO_DEVICE_NUMBER " failed to create server connection");
    kuri::Element request("lun-map-list-info", NO_DEVICE_NUMBER ": Failed to create 'lun-map-list-info'");
    const kuri::Reply reply = kuri::call(connection.get(), request.addText("path", lun));
    const kuri::Node groups =
        reply.requiredChild("initiator-groups", NO_DEVICE_NUMBER ":'initiator-groups' tag not found");
    // A reply that lost the number says nothing about it: 0 is a LUN ID like any other.
    const kuri::Node mapping = mappingTo(igroupOf(keyText(link.a, "DeviceID")), groups);
    if (!mapping.text("lun-id"))
        throw Error(NO_DEVICE_NUMBER ":'lun-id' tag not found");
    return mapping.integer("lun-id");
}

// The one list of properties that need the filer, used both to fill in instances and to say what
// polling watches. DeviceNumber is found as an integer but published as a string.
constexpr LookedUp lookedUp[] = {
    {"DeviceAccess", CMPI_uint16, findDeviceAccess},
    {"DeviceNumber", CMPI_string, findDeviceNumber},
};

void CFUInstFromKeys(InstanceBuilder& out, const Link& link)
{
    setLookedUp(out, link, lookedUp);
}

// Walks stop at the first failure, and reading a link requires both ends to be on one system.
constexpr Association association{
    .a = {"QUARN_ProtocolController", "Antecedent", controllerLibrary, fromController},
    .b = {"QUARN_StorageVolume", "Dependent", volumeLibrary, fromStorageVolume},
    .walk = Walk::StopAtFailure,
    .reading = {.notFound = "QUARN_ProtocolControllerForUnit Instance not found", .onOneSystem = true},
    .references = Flow::Own,
    .associators = Flow::Own,
    .properties = CFUInstFromKeys,
    .empties = controllerForDeviceEmpties,
    .missingMutexLog = {.id = "QUARN_ProtocolControllerForUnit",
                        .secondId = "QUARN_ProtocolControllerForUnit"},
};

// A controller is identified by DeviceID and SystemName together, a volume by DeviceID alone.
constexpr const char* controllerKeys[] = {"DeviceID", "SystemName"};
constexpr const char* volumeKeys[] = {"DeviceID"};

// Watching lookedUp means that a property added there is both published and polled.
constexpr Polling polling{
    .antecedentKeys = controllerKeys,
    .dependentKeys = volumeKeys,
    .watched = lookedUp,
    .loadedFirst = Side::B,
};

} // namespace

QUARN_POLLING_PROVIDER(QUARN_ProtocolControllerForUnit, association, polling)
