// QUARN_iSCSIPortalGroup: one for each iSCSI portal, named by the tag of its group and by its indexes.
#include "cmpikit/filters.h"
#include "cmpikit/iscsi.h"
#include "cmpikit/system.h"
#include "support/kuri.h"
#include "support/library.h"
#include "wbemquarni/iscsi.h"
#include "wbemquarni/snmp.h"

using namespace quarn;

namespace {

constexpr const char* className = "QUARN_iSCSIPortalGroup";
constexpr const char* noElement = "Unable to create WBEMQUARN Element";
constexpr const char* noConnection = "Unable to create server connection";
constexpr unsigned long onlyInstance = 1;

struct ISCSIPortalGroup {
    unsigned long mI;
    unsigned long mP;
    std::string mPortalTag;
    std::optional<std::string> mElementName;
    bool nameWasRead = false;
};

/// A null text selects everything.
struct Filter {
    const char* tag = nullptr;
    const char* instance = nullptr;
    const char* portal = nullptr;
};

bool passesFilter(const Filter& filter, const ISCSIPortalGroup& group)
{
    return passesStringFilter(filter.tag, group.mPortalTag.c_str()) &&
           passesIndexFilter(filter.instance, group.mI) && passesIndexFilter(filter.portal, group.mP);
}

/// The request names no group, so the answer is the first one's for every portal.
std::string getISCSITPGroup(const CMPIBroker* broker, const kuri::Connection& connection)
{
    const auto notAvailable = [&](const char* reason) {
        trace(broker, 1, nullptr, reason);
        return "Not available";
    };
    const kuri::Reply reply =
        kuri::send(connection.get(), kuri::Element("iscsi-tpgroup-list-info", noElement));
    if (!reply.passed())
        return notAvailable("Failed to invoke iscsi-tpgroup-list-info");
    const kuri::Node group = reply.child("iscsi-tpgroup-list-info");
    if (!group)
        return notAvailable("Failed to get iscsi-tp-list-info");
    const char* name = group.text("tpgroup-name");
    return name ? name : notAvailable("Failed to get tpgroup-name");
}

/// Portal groups have had names since version 7.1.
std::optional<std::string> getElementName(const CMPIBroker* broker, const kuri::Connection& connection)
{
    const kuri::Reply reply = kuri::call(connection.get(), kuri::Element("system-get-version", noElement));
    const char* version = reply.text("version");
    if (!version)
        throw Error("Unable to get version string");
    unsigned major = 0, minor = 0, micro = 0;
    getQUARNVersion(version, &major, &minor, &micro);
    if (std::pair(major, minor) < std::pair(7u, 1u))
        return std::nullopt;
    return getISCSITPGroup(broker, connection);
}

Records<ISCSIPortalGroup> getISCSIPortalGroup(const CMPIBroker* broker, const kuri::Connection& connection,
                                              const Filter& filter, bool details)
{
    const unsigned long count = getNumPortals(connection.get());
    connection.checkLastRead();
    Records<ISCSIPortalGroup> groups;
    for (unsigned long row = 0; row < count; ++row) {
        Text tag;
        if (!getObjectID2(connection.get(), ".1.3.6.1.3.9999.1.4.1.1.2", onlyInstance, row + 1, tag.out())) {
            connection.checkLastRead();
            continue;
        }
        ISCSIPortalGroup group{onlyInstance, row + 1, tag.get()};
        if (!passesFilter(filter, group))
            continue;
        if (details) {
            group.mElementName = getElementName(broker, connection);
            group.nameWasRead = true;
        }
        groups.add(std::move(group));
    }
    return groups;
}

Records<ISCSIPortalGroup> selectGroups(const Query& query)
{
    const kuri::Connection connection(query.filer(), "QUARN_iSCSIPortalGroup Failed to allocate connection");
    return getISCSIPortalGroup(query.broker(), connection, {.tag = query.hint1.text()}, query.wantsDetails());
}

Records<ISCSIPortalGroup> _exists(Lookup& lookup)
{
    std::string id = lookup.key("InstanceID");
    const char* host = nullptr;
    unsigned port = 0;
    Filter filter;
    checked([&](QUARNStatus* status) {
        decodePortalGroupID(status, id.data(), &host, &port, &filter.tag, &filter.instance, &filter.portal);
    });
    const kuri::Connection connection(lookup.useSystem(host, port), noConnection);
    // The name is left to the instance, so that a failure to read it is not taken for absence.
    return getISCSIPortalGroup(lookup.broker(), connection, filter, /*details=*/false);
}

std::string encodePortalID(const ISCSIPortalGroup& group)
{
    return group.mPortalTag + "+" + std::to_string(group.mI) + "+" + std::to_string(group.mP);
}

std::string idOf(const Filer& filer, const ISCSIPortalGroup& group)
{
    return instanceIdOf(filer, encodePortalID(group), "could not encode instance ID");
}

void getSinglePath(PathBuilder& out, const ISCSIPortalGroup& group)
{
    out.key("InstanceID", idOf(out.filer(), group));
}

void getSingleInstance(InstanceBuilder& out, const ISCSIPortalGroup& group)
{
    const std::optional<std::string> name =
        group.nameWasRead ? group.mElementName
                          : getElementName(out.broker(), kuri::Connection(out.filer(), noConnection));
    out.set("ElementName", name ? *name : idOf(out.filer(), group));
    out.setCaptionAndDescription(className);
}

constexpr Library<ISCSIPortalGroup> library{
    .className = className,
    .select = selectGroups,
    .find = _exists,
    .keys = getSinglePath,
    .properties = getSingleInstance,
    .notFound = "Instance not found",
    .outOfMemory = "Unable to allocate iSCSIPortalGroup structure",
    .failedLookup = FailedLookup::CountsAsAbsent,
};

} // namespace

QUARN_IMPLEMENTATION_LIBRARY(library)
