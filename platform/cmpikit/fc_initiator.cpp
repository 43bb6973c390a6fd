#include "cmpikit/fc_initiator.h"

#include "support/cim_values.h"
#include "support/kuri.h"
#include "support/systems.h"

#include <fmt/format.h>

#include <memory>

using namespace quarn;

namespace {

constexpr const char* listing = "fc-initiator-list-info";

/// A record as callers see it, followed by what it owns.
struct StoredPort : FCInitiatorPort {
    StoredPort() : FCInitiatorPort() {}
    StoredPort(const StoredPort&) = delete;
    StoredPort& operator=(const StoredPort&) = delete;
    ~StoredPort()
    {
        for (VRKList list : {mOpStatus, mSupportedFC4Types, mActiveFC4Types})
            VRKList_free(list, nullptr);
    }

    std::string systemName, deviceId, adapter;
};

Error lacking(const char* element)
{
    return Error(fmt::format("The reply to {} lacks '{}'", listing, element));
}

std::string_view textIn(kuri::Node row, const char* element)
{
    const char* text = row.text(element);
    return text ? text : throw lacking(element);
}

uint64_t numberIn(kuri::Node row, const char* element)
{
    const int64_t number = row.integer(element, -1);
    return number >= 0 ? static_cast<uint64_t>(number) : throw lacking(element);
}

std::string portNameOf(std::string_view deviceId)
{
    std::string name = lowerCase(deviceId.substr(0, 2));
    for (size_t at = 2; at < deviceId.size(); at += 2)
        name += ':' + lowerCase(deviceId.substr(at, 2));
    return name;
}

std::string deviceIdOf(std::string_view portName)
{
    std::string id;
    for (const char digit : portName)
        if (digit != ':')
            id += digit >= 'a' && digit <= 'f' ? static_cast<char>(digit - 'a' + 'A') : digit;
    return id;
}

OperationalStatus statusOfState(std::string_view state)
{
    if (state == "online")
        return OperationalStatus::Ok;
    if (state == "offline")
        return OperationalStatus::Stopped;
    return state == "link-down" ? OperationalStatus::Error : OperationalStatus::Unknown;
}

FCPortType typeInTopology(std::string_view topology)
{
    if (topology == "loop")
        return FCPortType::NL;
    return topology == "fabric" ? FCPortType::N : FCPortType::Unknown;
}

template <class Enum>
void addValue(const CMPIBroker* broker, VRKList list, Enum value)
{
    checked([&](CMPIStatus* status) { addUINT16ToList(broker, status, list, static_cast<uint16_t>(value)); });
}

Owned<FCInitiatorPort> readPort(const CMPIBroker* broker, const Filer& filer, kuri::Node row)
{
    auto port = std::make_unique<StoredPort>();
    port->systemName = systemNameOf(broker, filer);
    port->deviceId = deviceIdOf(textIn(row, "port-name"));
    port->adapter = textIn(row, "adapter");
    port->mSysName = port->systemName.c_str();
    port->mDeviceID = port->deviceId.c_str();
    port->mElementName = port->adapter.c_str();
    port->mUsageRestriction = static_cast<uint16_t>(UsageRestriction::BackEndOnly);
    port->mPortType = static_cast<uint16_t>(typeInTopology(textIn(row, "topology")));
    port->mLinkTechnology = static_cast<uint16_t>(LinkTechnology::FibreChannel);
    port->mSpeed = numberIn(row, "speed");
    port->mMaxSpeed = numberIn(row, "max-speed");
    port->mSupportedMaxTransUnit = numberIn(row, "max-frame-size");

    for (VRKList* list : {&port->mOpStatus, &port->mSupportedFC4Types, &port->mActiveFC4Types})
        *list = allocated(VRKList_new());
    const OperationalStatus status = statusOfState(textIn(row, "state"));
    addValue(broker, port->mOpStatus, status);
    addValue(broker, port->mSupportedFC4Types, FC4Type::ScsiFcp);
    if (status == OperationalStatus::Ok)
        addValue(broker, port->mActiveFC4Types, FC4Type::ScsiFcp);
    return Owned<FCInitiatorPort>(port.release());
}

} // namespace

void freeFCInitiatorPort(FCInitiatorPort* port)
{
    delete static_cast<StoredPort*>(port);
}

void freeFCInitiatorPorts(VRKList ports)
{
    VRKList_free(ports, [](void* port) { freeFCInitiatorPort(static_cast<FCInitiatorPort*>(port)); });
}

VRKList doSysConfig(const CMPIBroker* broker, CMPIStatus* status, const Filer* filer, KURIServer* server, int,
                    const char* deviceId)
{
    return guarded(broker, status, [&] {
        kuri::Element request(listing);
        if (deviceId)
            request.addText("port-name", portNameOf(deviceId));
        const kuri::Reply reply = kuri::call(server, request);
        const kuri::Node rows = reply.child("fc-initiators");
        if (!rows)
            throw lacking("fc-initiators");
        Records<FCInitiatorPort> ports;
        for (const kuri::Node& row : rows.children())
            ports.add(readPort(broker, *filer, row));
        return std::move(ports).release();
    });
}
