#include "wbemquarni/snmp.h"

#include "record.h"
#include "snmp_reading.h"

#include <fmt/format.h>

using namespace quarn::storage;

QUARN_DEFINE_RECORD(SNMPObject, freeSNMPObject, freeSNMPObjects)

namespace {

int handOut(const KURIServer& server, const std::string& oid, char** value)
{
    *value = newText(snmpText(server, oid));
    return 1;
}

} // namespace

int getObjectID(KURIServer* server, const char* oid, char** value)
{
    return readingSnmp(server, [&] { return handOut(*server, oid, value); });
}

int getObjectID1(KURIServer* server, const char* oid, unsigned long index, char** value)
{
    return readingSnmp(server, [&] { return handOut(*server, fmt::format("{}.{}", oid, index), value); });
}

int getObjectID2(KURIServer* server, const char* oid, unsigned long first, unsigned long second, char** value)
{
    return readingSnmp(server,
                       [&] { return handOut(*server, fmt::format("{}.{}.{}", oid, first, second), value); });
}

int getUINT64ByOID(KURIServer* server, const char* oid, uint64_t* value)
{
    return readingSnmp(server, [&] {
        *value = snmpNumber(*server, oid);
        return 1;
    });
}

void getSNMPFailure(QUARNStatus* status, const KURIServer* server)
{
    if (server->snmpFailure)
        reporting(status, [&] { std::rethrow_exception(server->snmpFailure); });
}

void getSNMPSubtree(QUARNStatus* status, KURIServer* server, const char* oid, VRKList objects)
{
    reporting(status, [&] {
        const std::string prefix = fmt::format("{}.", *oid == '.' ? oid + 1 : oid);
        const auto reply = exchange(*server, "snmp-get-subtree", {{"object-id", oid}});
        for (const Node& row : reply->records("objects")) {
            const std::string_view identifier = row.text("object-id");
            if (!identifier.starts_with(prefix))
                continue;
            auto object = newRecord<SNMPObject>();
            object->mIndex = object->keep(std::string(identifier.substr(prefix.size())));
            object->mValue = object->keep(row.text("value"));
            append(objects, std::move(object));
        }
    });
}
