#include "wbemquarni/network.h"

#include "exchange.h"
#include "record.h"

using namespace quarn::storage;

QUARN_DEFINE_RECORD(NetworkInterface, freeNetworkInterface, freeNetworkInterfaces)
QUARN_DEFINE_RECORD(IPAddressInfo, freeIPAddressInfo, freeIPAddressInfos)
QUARN_DEFINE_RECORD(QUARNIPInfo, freeQUARNIPInfo, freeQUARNIPInfos)

namespace {

constexpr Listing interfaceListing{"net-interface-list-info", "interfaces"};

bool isUp(const Node& row, const char* element)
{
    return std::string_view(row.text(element)) == "up";
}

std::string bareDigits(std::string address)
{
    std::erase(address, ':');
    for (char& digit : address)
        if (digit >= 'a' && digit <= 'f')
            digit = static_cast<char>(digit - 'a' + 'A');
    return address;
}

} // namespace

void getNetworkInterfaces(const Filer* filer, const char* name, VRKList interfaces, QUARNStatus* status)
{
    reporting(status, [&] {
        for (const Node& row : list(filer, interfaceListing, {{"name", name}})) {
            auto port = newRecord<NetworkInterface>();
            port->mName = port->keep(row.text("name"));
            port->mIndex = static_cast<unsigned>(row.number("index"));
            port->mMACAddress = port->keep(bareDigits(row.text("mac-address")));
            port->mSpeed = row.number("speed");
            port->mMaxSpeed = row.number("max-speed");
            port->mMTU = static_cast<uint32_t>(row.number("mtu"));
            port->mEnabled = isUp(row, "admin-status");
            port->mLinkUp = isUp(row, "link-status");
            port->mFullDuplex = row.flag("full-duplex");
            port->mAutoNegotiate = row.flag("auto-negotiate");
            append(interfaces, std::move(port));
        }
    });
}

void getIPAddresses(const Filer* filer, const char* interfaceName, VRKList addresses, QUARNStatus* status)
{
    reporting(status, [&] {
        for (const Node& row : list(filer, interfaceListing, {{"name", interfaceName}})) {
            for (const Node& entry : row.records("addresses")) {
                auto address = newRecord<IPAddressInfo>();
                address->mAddress = address->keep(entry.text("address"));
                address->mNetmask = address->keep(entry.text("netmask"));
                address->mInterface = address->keep(row.text("name"));
                address->mEnabled = isUp(row, "admin-status");
                address->mLinkUp = isUp(row, "link-status");
                append(addresses, std::move(address));
            }
        }
    });
}

VRKList getIPInfoCLI(QUARNStatus* status, KURIServer* server, const char* interfaceName, int, int)
{
    return reporting(status, [&] {
        const auto reply = exchange(*server, interfaceListing.request, {{"name", interfaceName}});
        std::unique_ptr<VRKListNode, decltype(&freeQUARNIPInfos)> infos(VRKList_new(), freeQUARNIPInfos);
        if (!infos)
            throw std::bad_alloc();
        for (const Node& row : reply->records(interfaceListing.container)) {
            for (const Node& entry : row.records("addresses")) {
                auto info = newRecord<QUARNIPInfo>();
                info->mInterface = info->keep(row.text("name"));
                info->mIPAddress = info->keep(entry.text("address"));
                info->mMACAddress = info->keep(bareDigits(row.text("mac-address")));
                append(infos.get(), std::move(info));
            }
        }
        return infos.release();
    });
}
