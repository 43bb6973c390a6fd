// QUARN_StorageClientSettingData: one for each OS type that a storage system offers its initiator groups.
#include "support/hardware_ids.h"
#include "support/library.h"

using namespace quarn;

namespace {

// Turns the OS types of a storage system into client settings. Each read goes through readOSTypes:
// selectSettings asks for all types or for the one that a given initiator has, and findSetting for
// the one that the InstanceID names. The OS type's name is the key, and clientTypeOf also derives
// the CIM number from it.
constexpr const char* className = "QUARN_StorageClientSettingData";

Records<QUARNOSType> readOSTypes(const Filer& filer, const char* name = nullptr)
{
    return readRecords<QUARNOSType>(
        [&](VRKList list, QUARNStatus* status) { getAllOSTypes(&filer, name, list, status); });
}

/// Hint 1 is an initiator's name.
Records<QUARNOSType> selectSettings(const Query& query)
{
    // Without a hint no name is passed on, so the read is not narrowed.
    if (!query.hint1.text())
        return readOSTypes(query.filer());
    const Records<QUARNInitiator> found = readInitiators(query.filer(), {.name = query.hint1.text()});
    // An unknown initiator gives no settings at all, not the full list. The test also guards
    // front(), which needs at least one record.
    return found.empty() ? Records<QUARNOSType>() : readOSTypes(query.filer(), found.front().mOS);
}

Records<QUARNOSType> findSetting(Lookup& lookup)
{
    const std::string name = lookup.useInstanceId();
    return readOSTypes(lookup.filer(), name.c_str());
}

ClientType clientTypeOf(const QUARNOSType& os)
{
    constexpr std::pair<const char*, ClientType> known[] = {
        {"default", ClientType::Standard}, {"aix", ClientType::Aix},         {"hpux", ClientType::HpUx},
        {"linux", ClientType::Linux},      {"solaris", ClientType::Solaris}, {"windows", ClientType::Windows},
    };
    // The whole name has to match, apart from case: Linux gives ClientType::Linux, while vmware is
    // not in the table and ends as Other.
    for (const auto& [name, type] : known)
        if (equalsIgnoringCase(name, os.mName))
            return type;
    return ClientType::Other;
}

void properties(InstanceBuilder& out, const QUARNOSType& os)
{
    const ClientType type = clientTypeOf(os);
    out.set("ElementName", os.mName);
    out.setArray("ClientTypes", {type});
    // Other alone does not tell a client which system is meant, so the storage system's own word
    // goes with it.
    if (type == ClientType::Other)
        out.setArray("OtherClientTypeDescriptions", {os.mName});
    out.setCaptionAndDescription(className);
}

constexpr Library<QUARNOSType> library{
    .className = className,
    .select = selectSettings,
    .find = findSetting,
    .keys = [](PathBuilder& out, const QUARNOSType& os) { out.instanceId(os.mName); },
    .properties = properties,
};

} // namespace

QUARN_IMPLEMENTATION_LIBRARY(library)
