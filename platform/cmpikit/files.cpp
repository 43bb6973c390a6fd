#include "cmpikit/files.h"

#include "fields.h"
#include "support/files.h"

#include <fmt/format.h>

using namespace quarn;
using namespace quarn::kit;

namespace {

/// The words for the values of an enumeration, which stand in identifiers. The first is for any other.
template <class Enum>
struct Word {
    Enum value;
    std::string_view text;
};

constexpr Word<ShareType> shareTypes[] = {
    {SHARE_TYPE_UNKNOWN, "unknown"}, {SHARE_TYPE_CIFS, "CIFS"}, {SHARE_TYPE_NFS, "NFS"}};
constexpr Word<QuotaTypeEnum> quotaTypes[] = {{QUOTA_TYPE_UNKNOWN, "unknown"},
                                              {QUOTA_TYPE_USER, "user"},
                                              {QUOTA_TYPE_GROUP, "group"},
                                              {QUOTA_TYPE_TREE, "tree"}};

template <class Enum, size_t size>
std::string_view wordFor(const Word<Enum> (&words)[size], Enum value)
{
    for (const Word<Enum>& word : words)
        if (word.value == value)
            return word.text;
    return words[0].text;
}

template <class Enum, size_t size>
Enum valueOf(const Word<Enum> (&words)[size], std::string_view text)
{
    for (const Word<Enum>& word : words)
        if (word.text == text)
            return word.value;
    return words[0].value;
}

/// A client's wish for a setting.
class Goal {
public:
    Goal(const CMPIInstance* instance, const char* parameter) : mInstance(instance), mParameter(parameter) {}

    /// A property without a value, or with 0 for unknown, asks for nothing.
    template <class Code>
    bool accepts(const char* property, Code value) const
    {
        const Datum wanted = propertyOf(mInstance, property);
        if (wanted.isNull())
            return true;
        const std::optional<uint64_t> number = wanted.number();
        if (!number)
            throw Error(CMPI_RC_ERR_INVALID_PARAMETER,
                        fmt::format("{}: {} must be a number", mParameter, property));
        return *number == 0 || *number == static_cast<uint64_t>(value);
    }

    /// The InstanceID only breaks ties, since clients make a goal by changing a setting that they have read.
    template <class Setting>
    const Setting* favourite(const Filer& filer, const std::vector<const Setting*>& fitting) const
    {
        const char* instanceId = propertyOf(mInstance, "InstanceID").text();
        for (const Setting* setting : fitting)
            if (instanceId && instanceIdOf(filer, setting->mName) == instanceId)
                return setting;
        return fitting.empty() ? nullptr : fitting.front();
    }

private:
    const CMPIInstance* mInstance;
    const char* mParameter;
};

} // namespace

char* encodeFileShareID(const Filer* filer, const Share* share)
{
    return guarded(nullptr, [&] {
        return newText(joinFields({organization, filer->mFilerID, wordFor(shareTypes, share->mType),
                                   share->mMount, share->mShare}));
    });
}

void decodeFileShareID(char* instanceId, const char** host, unsigned* port, ShareType* type,
                       const char** mount, const char** share, QUARNStatus* status)
{
    guarded(status, [&] {
        const auto fields = splitOwnFields(instanceId, 4, "file share InstanceID");
        *host = fields[0];
        *port = 0;
        *type = valueOf(shareTypes, fields[1]);
        *mount = fields[2];
        *share = fields[3];
    });
}

char* encodePrincipalID(const Filer* filer, const QuotaPrincipal* principal, QUARNStatus* status)
{
    return guarded(status, [&] {
        return newText(
            joinFields({organization, filer->mFilerID, wordFor(quotaTypes, principal->mPrincipalType),
                        principal->mPrincipalName}));
    });
}

void decodePrincipalEntryID(char* instanceId, const char** host, unsigned* port, const char** name,
                            QuotaTypeEnum* type, QUARNStatus* status)
{
    guarded(status, [&] {
        const auto fields = splitOwnFields(instanceId, 3, "quota principal InstanceID");
        *host = fields[0];
        *port = 0;
        *type = valueOf(quotaTypes, fields[1]);
        *name = fields[2];
    });
}

char* encodeFSQConfigEntryID(const Filer* filer, const QuotaKURIKeys* keys, QUARNStatus* status)
{
    return guarded(status, [&] {
        return newText(
            joinFields({organization, filer->mFilerID, wordFor(quotaTypes, keys->mType), keys->mTarget,
                        keys->mVolume, keys->mRelativeTree ? keys->mRelativeTree : ""}));
    });
}

void decodeFSQConfigEntryID(char* instanceId, const char** host, unsigned* port, QuotaKURIKeys** keys,
                            QUARNStatus* status)
{
    guarded(status, [&] {
        const auto fields = splitOwnFields(instanceId, 5, "quota entry InstanceID");
        *host = fields[0];
        *port = 0;
        *keys = newQuotaKURIKeys(valueOf(quotaTypes, fields[1]), fields[2], fields[3], fields[4], status);
    });
}

const FileSystemSetting* chooseBestFileSystemSetting(const CMPIBroker* broker, const Filer* filer,
                                                     const CMPIInstance* instance, const char* parameter,
                                                     CMPIStatus* status)
{
    return guarded(broker, status, [&] {
        const Goal goal(instance, parameter);
        std::vector<const FileSystemSetting*> fitting;
        for (const FileSystemSetting* setting : fileSystemSettings(*filer))
            if (goal.accepts("ActualFileSystemType", ActualFileSystemType::Native) &&
                goal.accepts("FilenameCaseAttributes", filenameCaseOf(*setting)))
                fitting.push_back(setting);
        return goal.favourite(*filer, fitting);
    });
}

const FileExportSetting* chooseBestFileExportSetting(const CMPIBroker* broker, const Filer* filer,
                                                     const CMPIInstance* instance, const char* parameter,
                                                     CMPIStatus* status)
{
    return guarded(broker, status, [&] {
        const Goal goal(instance, parameter);
        const Records<FileExportSetting> offered = readExportSettings(*filer, SHARE_TYPE_ALL);
        std::vector<const FileExportSetting*> fitting;
        for (const FileExportSetting& setting : offered)
            if (goal.accepts("FileSharingProtocol", setting.mProtocolType))
                fitting.push_back(&setting);
        // The records above are copies, which end here.
        const FileExportSetting* best = goal.favourite(*filer, fitting);
        return best ? exportSettingNamed(*filer, best->mName) : nullptr;
    });
}

const CMPIArray* getEmbeddedArrParam(const CMPIBroker* broker, const CMPIArgs* arguments, const char* name,
                                     const char* className, CMPIStatus* status)
{
    return guarded(broker, status, [&] {
        const Datum argument = argumentOf(arguments, name);
        if (!argument.isNull() && !(argument.type() & CMPI_ARRAY))
            throw Error(CMPI_RC_ERR_INVALID_PARAMETER,
                        fmt::format("{}: '{}' must be an array of embedded instances", className, name));
        return argument.array();
    });
}
