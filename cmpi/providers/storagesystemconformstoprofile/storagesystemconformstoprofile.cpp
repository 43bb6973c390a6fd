// Every storage system conforms to every profile. The two ends live in different namespaces.
#include "support/association_provider.h"
#include "support/profiles.h"
#include "support/upcalls.h"

#include <string_view>

using namespace quarn;

namespace {

const char* interopNamespace(const CMPIBroker* broker)
{
    return checked([&](CMPIStatus* status) { return getINTEROPNamespace(broker, status); });
}

// Returns a class path, not just a namespace: the profile class in the interop namespace, on the
// host of the given path.
Path getCoreNamespace(const CMPIBroker* broker, Path hostPath)
{
    return classPathOnHost(broker, hostPath, interopNamespace(broker), profileClass);
}

// The counterpart for storage systems, whose class path is built in the QUARN namespace.
Path getMorvexNamespace(const CMPIBroker* broker, Path hostPath)
{
    const char* name = checked([&](CMPIStatus* status) { return getQUARNNamespace(broker, status); });
    return classPathOnHost(broker, hostPath, name, storageSystemClass);
}

// Selects the profiles with no key or filter. It serves both the traversal from a system and the
// source list of the association, so the two see the same profiles.
CMPIArray* allProfiles(const Call& call, Path hostPath, Form form, PropertyList properties = nullptr)
{
    Path classPath = getCoreNamespace(call.broker, hostPath);
    return AssociatorLibrary(profileLibrary).select(call, classPath, nullptr, {}, {}, form, properties);
}

CMPIArray* fromStorageSystem(const Traversal& from)
{
    // The system's path contributes only its host; which system it names makes no difference to
    // the profiles returned.
    return from.answerWith(allProfiles(from.call(), from.path(), from.farForm(), from.properties()));
}

CMPIArray* fromProfile(const Traversal& from)
{
    // A profile path from outside the interop namespace gets null. Case is ignored because CIM
    // namespace names are not case-sensitive.
    if (!equalsIgnoringCase(namespaceOf(from.path()), interopNamespace(from.broker())))
        return nullptr;
    // The path must be rebuilt, since the profile's own namespace does not hold the storage
    // systems.
    Path systems = getMorvexNamespace(from.broker(), from.path());
    return from.answerWith(enumerateOnServer(from.call(), systems, from.farForm(), from.properties()));
}

// Profiles are the enumerated end, and sources lists just their names. It ignores the filer, as
// profiles do not depend on one.
constexpr Association association{
    .a = {storageSystemClass, "ManagedElement", "libstoragesystemcore.so", fromStorageSystem},
    .b = {profileClass, "ConformantStandard", profileLibrary, fromProfile},
    .enumerated = Side::B,
    .walk = Walk::AgentWide,
    .sources = [](const Call& call, Path classPath,
                  const Filer*) { return pathsIn(allProfiles(call, classPath, Form::Names)); },
    .reading = {.notFound = "QUARN_StorageSystemConformsToProfileInstance not found"},
    .references = Flow::Own,
    .associators = Flow::Own,
};

// OpenPegasus's registration relates every instance of this class to each profile.
static_assert(std::string_view(association.a.className) == QUARN_CONFORMING_ELEMENT,
              "CONFORMING in this provider's quarn_provider line must name the class of ManagedElement");

} // namespace

QUARN_ASSOCIATION_PROVIDER(QUARN_StorageSystemConformsToProfile, association)
