#include "parameters.h"

#include "wbemquarni/initiator.h"
#include "wbemquarni/uri.h"

namespace quarn::hardware_ids {
namespace {

Error invalid(const std::string& text)
{
    return {CMPI_RC_ERR_INVALID_PARAMETER, message(text)};
}

Datum extract(const MethodCall& call, const std::string& name)
{
    logStep(call, ("Extracting " + name + " parameter").c_str());
    return call.argument(name.c_str());
}

void requireType(const Datum& argument, const std::string& name, CMPIType type, const char* typeName)
{
    if (argument.type() != type)
        throw invalid(" " + name + " Must be type " + typeName);
}

Datum requiredValue(const MethodCall& call, const std::string& name, CMPIType type, const char* typeName)
{
    const Datum argument = extract(call, name);
    if (argument.isMissing())
        throw invalid(" " + name + " Must be present");
    requireType(argument, name, type, typeName);
    return argument;
}

uint16_t getIDTypeParam(const MethodCall& call)
{
    return static_cast<uint16_t>(requiredValue(call, "IDType", CMPI_uint16, "UINT16").number().value_or(0));
}

std::string getTextParam(const MethodCall& call, const std::string& name)
{
    const char* text = requiredValue(call, name, CMPI_string, "String").text();
    if (!text)
        throw Error(message(" " + name + " has NULL value"));
    return text;
}

/// `ifNull` is the message for a key that is there without a value.
InstanceId instanceIdIn(Path reference, const std::string& ifNull)
{
    if (const Datum key = keyOf(reference, "InstanceID"); !key.isMissing() && key.isNull())
        throw invalid(ifNull);
    return splitInstanceId(keyText(reference, "InstanceID"));
}

/// The name of an OS type, which means the same on every storage system.
std::string getSettingParam(const MethodCall& call)
{
    const Datum setting = extract(call, "Setting");
    if (!setting.isMissing())
        requireType(setting, "Setting", CMPI_ref, "REFERENCE");
    if (Path reference = setting.reference())
        return instanceIdIn(reference, ":QUARN_StorageClientSettingData.InstanceID is NULL").name;
    logStep(call, "Setting parameter is null");
    return getDefaultSettingOS();
}

/// The name within the InstanceID of an object on the service's storage system. `opening` starts the messages
/// for an argument without a value.
std::string getReferenceParam(const MethodCall& call, const std::string& name, const std::string& opening)
{
    const Datum argument = extract(call, name);
    if (argument.isMissing())
        throw invalid(opening + " parameter missing");
    requireType(argument, name, CMPI_ref, "REFERENCE");
    if (!argument.reference())
        throw invalid(opening + " parameter is NULL");
    const InstanceId id = instanceIdIn(argument.reference(), " " + name + " has NULL InstanceID");
    if (!representsSameFiler(&call.filer(), id.host.c_str()))
        throw invalid(" InstanceIDcontains mismatched filer information");
    return id.name;
}

std::string getHardwareIDFromRefString(const Filer& filer, const char* text)
{
    Owned<QUARNURI> uri;
    if (char reason[80]; !parseURI(text, uri.out(), reason, sizeof reason))
        throw Error(reason);
    const char* uriClass = getURIClass(uri.get());
    if (!uriClass)
        throw invalid(": HardwareIDs must reference QUARN_StorageHardwareID instances");
    if (!equalsIgnoringCase(uriClass, "QUARN_StorageHardwareID"))
        throw invalid(":HardwareIDs must references of QUARN_StorageHardwareID instances encoded as strings");
    const char* instanceId = getURIKeyValue(uri.get(), "InstanceID");
    if (!instanceId)
        throw invalid(" InstanceID is NULL");
    const InstanceId id = splitInstanceId(instanceId);
    if (!representsSameFiler(&filer, id.host.c_str()))
        throw Error(message(": HardwareIDs parameter not in this filer"));
    return id.name;
}

std::vector<std::string> getHardwareIDsInputParam(const MethodCall& call)
{
    const Datum argument = call.argument("HardwareIDs");
    if (!argument.isMissing() && argument.type() != CMPI_stringA)
        throw invalid(":HardwareIDs parameter must be string array");
    // Some servers leave a null argument out, so the two get the same answer.
    if (!argument.array())
        throw invalid(":HardwareIDs parameter is required to create a collection");

    std::vector<std::string> names;
    for (const Datum& element : elementsOf(argument.array())) {
        if (!element.text())
            throw invalid("HardwareIDsmust be of type string");
        names.push_back(getHardwareIDFromRefString(call.filer(), element.text()));
    }
    return names;
}

} // namespace

HARDWAREID_REQUEST getCreateHardwareIDInputParams(const MethodCall& call)
{
    const uint16_t type = getIDTypeParam(call);
    return {.mInputName = getTextParam(call, "StorageID"), .mIDType = type, .mOS = getSettingParam(call)};
}

HARDWAREID_REQUEST getDeleteHardwareIDInputParams(const MethodCall& call)
{
    return {.mInputName = getReferenceParam(call, "HardwareID", " HardwareID")};
}

HARDWAREID_REQUEST getCreateHardwareIDCollectionInputParams(const MethodCall& call)
{
    return {.mInputName = getTextParam(call, "ElementName"), .mHardwareIDs = getHardwareIDsInputParam(call)};
}

HARDWAREID_REQUEST getAddHardwareIDsToCollectionInputParams(const MethodCall& call)
{
    return {.mInputName = getReferenceParam(call, "Collection", "Collection"),
            .mHardwareIDs = getHardwareIDsInputParam(call)};
}

} // namespace quarn::hardware_ids
