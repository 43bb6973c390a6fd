// QUARN_Tenlet: the virtual storage units that a storage system hosts.
#include "wbemquarni/tenlet.h"

#include "support/library.h"

#include <span>

using namespace quarn;

namespace {

constexpr const char* className = "QUARN_Tenlet";

Records<TenletInfo> getAllTenlets(const Filer& filer, const char* name)
{
    return readRecords<TenletInfo>(
        [&](VRKList tenlets, QUARNStatus* status) { getTenletInfo(status, &filer, name, tenlets); });
}

Records<TenletInfo> _exists(Lookup& lookup)
{
    const Filer& filer = lookup.useSystemName();
    const std::string name = lookup.key("Name");
    Records<TenletInfo> tenlets = getAllTenlets(filer, name.c_str());
    tenlets.keepIf([&](const TenletInfo& tenlet) { return name == tenlet.mName; });
    return tenlets;
}

std::vector<std::string> getTLNets(const TenletInfo& tenlet)
{
    std::vector<std::string> texts;
    for (const TLNet& net : std::span(tenlet.mTLNets, tenlet.mTLNetsNum)) {
        if (!net.mIPAddress || !net.mInterface)
            throw Error("QUARN_Tenlet Could not encode TLNet string");
        texts.push_back(std::string(net.mIPAddress) + ':' + net.mInterface);
    }
    return texts;
}

std::vector<std::string> getTLStores(const TenletInfo& tenlet)
{
    std::vector<std::string> texts;
    for (const TLStore& store : std::span(tenlet.mTLStores, tenlet.mTLStoresNum)) {
        if (!store.mPath || !store.mStatus || !store.mIsEtc)
            throw Error("QUARN_Tenlet Could not encode TLStore string");
        texts.push_back(std::string(store.mPath) + ':' + store.mStatus + ':' + store.mIsEtc);
    }
    return texts;
}

void setTexts(InstanceBuilder& out, const char* name, const std::vector<std::string>& texts)
{
    CMPIArray* array =
        guarded(out.broker(), nullptr, [&] { return newArray(out.broker(), texts.size(), CMPI_stringA); });
    if (!array)
        throw Error("QUARN_Tenlet Could not create CMPI array");
    for (size_t i = 0; i < texts.size(); ++i)
        setElement(out.broker(), array, i, toValue(out.broker(), texts[i]));
    setProperty(out.instance(), name, {CMPI_stringA, {.array = array}});
}

void getObjectPath(PathBuilder& out, const TenletInfo& tenlet)
{
    out.key("CreationClassName", className);
    out.key("SystemName", out.scope().systemName());
    out.key("Name", tenlet.mName);
}

void getSingleInstance(InstanceBuilder& out, const TenletInfo& tenlet)
{
    out.set("UUID", tenlet.mUUID);
    if (out.wants("TLNets"))
        setTexts(out, "TLNets", getTLNets(tenlet));
    if (out.wants("TLStores"))
        setTexts(out, "TLStores", getTLStores(tenlet));
}

constexpr Library<TenletInfo> library{
    .className = className,
    .select = [](const Query& query) { return getAllTenlets(query.filer(), nullptr); },
    .find = _exists,
    .keys = getObjectPath,
    .properties = getSingleInstance,
    .outOfMemory = "QUARN_TenletInsufficient memory",
    .failedLookup = FailedLookup::CountsAsAbsent,
    .noObjects = NoObjects::NoArray,
};

} // namespace

QUARN_INSTANCE_EXPORTS(library)
