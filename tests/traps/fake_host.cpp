/*
 * Replaces four C library functions so that tests control what the code sees of the host: the trap
 * service entry, the network interfaces and the binding of a port. Answers come from the global
 * gHost, which a test fills in beforehand, and bind writes back the port that was asked for and
 * the one really used.
 */
#include "fake_host.h"

#include "export.h"

#include <arpa/inet.h>
#include <dlfcn.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <netdb.h>

#include <cerrno>

quarn::test::FakeHost quarn::test::gHost;

using quarn::test::gHost;

namespace {

// Keeps the address and name in the same allocation as the list entry, so the pointers in the base
// stay valid until that entry is deleted.
struct Interface : ifaddrs {
    sockaddr_in address;
    char name[4] = "eth";
};

} // namespace

QUARN_EXPORT servent* getservbyname(const char* name, const char* protocol)
{
    static servent entry{.s_port = htons(gHost.servicePort)};
    return gHost.hasServicesEntry && name + std::string("/") + protocol == "snmp-trap/udp" ? &entry : nullptr;
}

QUARN_EXPORT int getifaddrs(ifaddrs** list) noexcept
{
    if (!gHost.interfacesReadable)
        return -1;
    for (const std::string& address : gHost.addresses) {
        auto* entry = new Interface{};
        entry->address = {.sin_family = AF_INET, .sin_addr = {inet_addr(address.c_str())}};
        entry->ifa_name = entry->name;
        entry->ifa_flags = address.starts_with("127.") ? IFF_LOOPBACK : 0;
        entry->ifa_addr = entry->ifa_netmask = reinterpret_cast<sockaddr*>(&entry->address);
        *list = entry;
        // Moves on to the new entry's next pointer, so the list keeps the order of the addresses.
        list = &entry->ifa_next;
    }
    *list = new Interface{}; // Without an address.
    return 0;
}

QUARN_EXPORT void freeifaddrs(ifaddrs* list) noexcept
{
    while (auto* entry = static_cast<Interface*>(list)) {
        // Read before the entry is deleted, as the link lives inside it. An empty list ends the
        // loop at once.
        list = entry->ifa_next;
        delete entry;
    }
}

QUARN_EXPORT int bind(int socket, const sockaddr* address, socklen_t length) noexcept
{
    // Finds the next definition of bind after this one; calling it by name would recurse.
    const auto realBind = reinterpret_cast<decltype(&bind)>(dlsym(RTLD_NEXT, "bind"));
    const auto* asked = reinterpret_cast<const sockaddr_in*>(address);
    // Only an IPv4 bind to all interfaces with a fixed port is redirected. Everything else goes
    // through unchanged.
    if (address->sa_family != AF_INET || asked->sin_addr.s_addr != INADDR_ANY || asked->sin_port == 0)
        return realBind(socket, address, length);

    gHost.askedPort = ntohs(asked->sin_port);
    if (gHost.portTaken) {
        errno = EADDRINUSE;
        return -1;
    }
    // The port is left at 0, so the system picks a free one on loopback and tests need not own the
    // port asked for. getsockname then tells which one it was.
    sockaddr_in local{.sin_family = AF_INET, .sin_addr = {htonl(INADDR_LOOPBACK)}};
    const int result = realBind(socket, reinterpret_cast<sockaddr*>(&local), sizeof local);
    getsockname(socket, reinterpret_cast<sockaddr*>(&local), &length);
    gHost.boundPort = ntohs(local.sin_port);
    return result;
}
