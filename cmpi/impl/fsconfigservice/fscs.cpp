#include "fscs.h"

namespace quarn {
namespace {

constexpr unsigned defaultSettingId = 1;

/// A required reference, of which only one key matters.
struct ReferenceParam {
    const char* name;
    const char* className;
    const char* key;
    const char* ofOtherClass;
    const char* withoutKey;
};

constexpr ReferenceParam inExtent{
    .name = "InExtent",
    .className = "QUARN_LogicalDisk",
    .key = "DeviceID",
    .ofOtherClass = "param InExtent must be a reference to: QUARN_LogicalDisk",
    .withoutKey =
        "param InExtent must be a reference to:QUARN_LogicalDisk with a valid DeviceID on the system",
};

constexpr ReferenceParam theFileSystem{
    .name = "TheFileSystem",
    .className = localFileSystemClass,
    .key = "Name",
    .ofOtherClass = "param 'TheFileSystem' must be a reference to:QUARN_LocalFS",
    .withoutKey =
        "param 'TheFileSystem' must be a reference to:QUARN_LocalFS with a valid Name on the system",
};

/// One without a type passes for any.
Datum argumentOfType(const MethodCall& call, const std::string& name, CMPIType type, const char* typeName)
{
    const Datum argument = call.argument(name.c_str());
    if (argument.type() != CMPI_null && argument.type() != type)
        throw invalidParameter("param '" + name + "' must be " + typeName + " type");
    return argument;
}

std::string getReferenceParam(const MethodCall& call, const ReferenceParam& param)
{
    Path path = argumentOfType(call, param.name, CMPI_ref, "REFERENCE").reference();
    if (!path)
        throw invalidParameter("param '" + std::string(param.name) + "' Required");
    if (!equalsIgnoringCase(classOf(path), param.className))
        throw invalidParameter(param.ofOtherClass);
    const char* key = keyOf(path, param.key).text();
    if (!key)
        throw invalidParameter(param.withoutKey);
    return key;
}

std::optional<uint64_t> getNumericParam(const MethodCall& call, const std::string& name, CMPIType type,
                                        const char* typeName)
{
    const Datum argument = call.argument(name.c_str());
    if (!argument.isNull() && argument.type() != type)
        throw invalidParameter(name + " must be type " + typeName + " if specified");
    return argument.number();
}

const FileSystemSetting* getGoalParam(const MethodCall& call)
{
    const Datum goal = call.argument("Goal");
    if (goal.data().state == CMPI_nullValue)
        return getFSSettingByID(&call.filer(), defaultSettingId);
    if (goal.data().state != CMPI_goodValue)
        throw invalidParameter("param 'Goal' bad parameterreturned from CMPI");
    if (!goal.instance())
        throw invalidParameter("'Goal'must be EmbeddedInstance type");
    return checked([&](CMPIStatus* status) {
        return chooseBestFileSystemSetting(call.broker(), &call.filer(), goal.instance(),
                                           "QUARN_FSConfigurationService.Goal", status);
    });
}

} // namespace

Error invalidParameter(const std::string& text)
{
    return {CMPI_RC_ERR_INVALID_PARAMETER, "QUARN_FSConfigurationService: " + text};
}

GoalParams getCreateFileSystemParams(const MethodCall& call)
{
    argumentOfType(call, "ElementName", CMPI_string, "STRING");
    return {getGoalParam(call), getReferenceParam(call, inExtent)};
}

DeleteParams getDeleteFileSystemParams(const MethodCall& call)
{
    std::string uuid = getReferenceParam(call, theFileSystem);
    const auto inUseOptions = getNumericParam(call, "InUseOptions", CMPI_uint16, "uint16");
    const auto waitTime = getNumericParam(call, "WaitTime", CMPI_uint32, "uint32");
    return {std::move(uuid),
            inUseOptions ? static_cast<InUseOptions>(*inUseOptions) : InUseOptions::QuiesceThenDelete,
            static_cast<uint32_t>(waitTime.value_or(0))};
}

} // namespace quarn
