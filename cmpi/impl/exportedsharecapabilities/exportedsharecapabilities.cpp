// QUARN_ExportedShareCapabilities: one for each export setting that a storage system offers.
#include "support/files.h"
#include "support/methods.h"

using namespace quarn;

namespace {

constexpr const char* className = "QUARN_ExportedShareCapabilities";
constexpr uint32_t alternativeProposed = 6;

void getSingleInstance(InstanceBuilder& out, const FileExportSetting& setting)
{
    out.set("ElementName", setting.mName);
    out.set("FileSharingProtocol", setting.mProtocolType);
    out.setArray("SupportedProperties", {FileExportProperty::DefaultReadWrite});
    out.setCaptionAndDescription(className);
}

constexpr Library<FileExportSetting> library{
    .className = className,
    .select = selectExportSettings,
    .find = findExportSetting,
    .keys = exportSettingKeys,
    .properties = getSingleInstance,
};

/// Null when the client gives none.
const CMPIInstance* templateOf(const MethodCall& call)
{
    const std::vector<Datum> templates = elementsOf(checked([&](CMPIStatus* status) {
        return getEmbeddedArrParam(call.broker(), call.arguments(), "TemplateGoalSettings", className,
                                   status);
    }));
    if (templates.empty())
        return nullptr;
    if (templates.size() > 1)
        throw Error(CMPI_RC_ERR_INVALID_PARAMETER,
                    "QUARN_ExportedShareCapabilities:'TemplateGoalSettings' Must contain 0 or 1 elements ");
    if (templates[0].type() != CMPI_instance)
        throw Error(CMPI_RC_ERR_INVALID_PARAMETER, "QUARN_ExportedShareCapabilities: 'TemplateGoalSettings' "
                                                   "must contain an Instance interpretable elements");
    return templates[0].instance();
}

const FileExportSetting* bestSettingFor(const MethodCall& call, const CMPIInstance* wanted)
{
    return checked([&](CMPIStatus* status) {
        return chooseBestFileExportSetting(call.broker(), &call.filer(), wanted,
                                           "CreateGoalSettings.TemplateGoalSettings", status);
    });
}

const FileExportSetting& defaultSetting(const Filer& filer)
{
    if (const FileExportSetting* setting =
            checked([&](QUARNStatus* status) { return getDefaultFileExportSetting(&filer, status); }))
        return *setting;
    throw Error(CMPI_RC_ERR_METHOD_NOT_AVAILABLE,
                "QUARN_ExportedShareCapabilitiesNo File Export Settings are available on this filer.");
}

void addSettingOutParam(MethodCall& call, const FileExportSetting& setting)
{
    const FILESHAREFILTER filter{.mType = setting.mShareType};
    const AssociatorLibrary settings("libexportedfilesharesettingcore.so");
    call.setOutput("SupportedGoalSettings", settings.select(call.call(), call.path(), &call.filer(), &filter,
                                                            nullptr, Form::Instances));
}

/// The setting of the object that it is called on plays no part in the choice.
uint32_t createGoalSettings(MethodCall& call)
{
    return failingWith(MethodFailed, [&]() -> uint32_t {
        const CMPIInstance* wanted = templateOf(call);
        const FileExportSetting* match = wanted ? bestSettingFor(call, wanted) : nullptr;
        addSettingOutParam(call, match ? *match : defaultSetting(call.filer()));
        return match ? uint32_t{MethodCompleted} : alternativeProposed;
    });
}

constexpr Method methodTable[] = {{"CreateGoalSettings", createGoalSettings}};
constexpr Methods methods{
    .table = methodTable,
    .notFound = "QUARN_ExportedShareCapabilities instance not found",
    .codeType = CMPI_uint16,
    .withoutCode = CMPI_badValue,
};

} // namespace

QUARN_IMPLEMENTATION_LIBRARY(library)
QUARN_METHOD_EXPORT(library, methods)
