#include "wbemquarni/snmp.h"

#include "exchange.h"
#include "record.h"

#include <fmt/format.h>

using namespace quarn::storage;

QUARN_DEFINE_RECORD(SNMPObject, freeSNMPObject, freeSNMPObjects)

int getObjectID(KURIServer* server, const char* oid, char** value)
{
    return reporting(nullptr, [&] {
        *value = newText(exchange(*server, "snmp-get", {{"object-id", oid}})->results().text("value"));
        return 1;
    });
}

int getObjectID1(KURIServer* server, const char* oid, unsigned long index, char** value)
{
    return reporting(nullptr,
                     [&] { return getObjectID(server, fmt::format("{}.{}", oid, index).c_str(), value); });
}

int getObjectID2(KURIServer* server, const char* oid, unsigned long first, unsigned long second, char** value)
{
    return reporting(nullptr, [&] {
        return getObjectID1(server, fmt::format("{}.{}", oid, first).c_str(), second, value);
    });
}

int getUINT64ByOID(KURIServer* server, const char* oid, uint64_t* value)
{
    return reporting(nullptr, [&] {
        *value = exchange(*server, "snmp-get", {{"object-id", oid}})->results().number("value");
        return 1;
    });
}

void getSNMPSubtree(QUARNStatus* status, KURIServer* server, const char* oid, VRKList objects)
{
    reporting(status, [&] {
        const std::string prefix = fmt::format("{}.", *oid == '.' ? oid + 1 : oid);
        const auto reply = exchange(*server, "snmp-get-subtree", {{"object-id", oid}});
        for (const Node& row : reply->results().records("objects")) {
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
