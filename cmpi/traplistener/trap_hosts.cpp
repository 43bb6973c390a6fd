/*
 * Has each managed storage system send its SNMP traps to this host. The first successful
 * QUARNISnmpInit enrols the systems known by then and subscribes to changes, after which
 * FilerCallback enrols those added and withdraws this host from those removed. Both hold mMutex,
 * so a change reported during the first pass waits for its end. Senders is kept in step, so that
 * the traps of an enrolled system are admitted.
 */
#include "trap_hosts.h"

#include "log.h"
#include "support/kuri.h"
#include "support/systems.h"

#include <arpa/inet.h>
#include <ifaddrs.h>
#include <net/if.h>

#include <memory>

namespace quarn::traps {
namespace {

/// For the callback, which carries no data.
TrapHosts* gInstance;

/// That of the last interface that qualifies.
std::string getIPAddress()
{
    ifaddrs* first = nullptr;
    if (getifaddrs(&first) != 0)
        throw Error("SNMP SubsystemgetIPAddress - ifaddrs failed");
    const std::unique_ptr<ifaddrs, decltype(&freeifaddrs)> owner(first, freeifaddrs);

    char address[INET_ADDRSTRLEN] = "";
    // An interface without an address has a null ifa_addr, so that is tested before the family is
    // read. Each match overwrites the one before.
    for (const ifaddrs* entry = first; entry; entry = entry->ifa_next)
        if (entry->ifa_addr && entry->ifa_addr->sa_family == AF_INET && entry->ifa_netmask &&
            entry->ifa_name && !(entry->ifa_flags & IFF_LOOPBACK))
            inet_ntop(AF_INET, &reinterpret_cast<const sockaddr_in*>(entry->ifa_addr)->sin_addr, address,
                      sizeof address);
    // Still empty when no interface matched.
    if (!*address)
        throw Error("SNMP SubsystemgetIPAddress - this host has no IPv4 address other than loopback");
    return address;
}

bool isSnmpTrapEnabled(KURIServer* server)
{
    const kuri::Reply reply = kuri::send(server, kuri::Element("snmp-status"));
    // A failed query counts as not enabled, so snmpTrapsEnable sends its request in that case too.
    return reply.passed() && reply.flag("is-trap-enabled");
}

void snmpTrapsEnable(const Filer& filer)
{
    const kuri::Connection connection(filer);
    if (!isSnmpTrapEnabled(connection.get()))
        kuri::call(connection.get(), kuri::Element("snmp-trap-enable"));
}

void snmpTrapsHostAdd(const Filer& filer, const std::string& address)
{
    kuri::call(kuri::Connection(filer).get(), kuri::Element("snmp-traphost-add").addText("host", address));
}

void snmpTrapsHostDelete(const Filer& filer, const std::string& address)
{
    kuri::call(kuri::Connection(filer).get(), kuri::Element("snmp-traphost-delete").addText("host", address));
}

} // namespace

TrapHosts::TrapHosts(Senders& senders) : mSenders(senders)
{
    gInstance = this;
}

TrapHosts::~TrapHosts()
{
    // Done while the object and mSenders still exist, since the callback reaches both through
    // gInstance.
    unsubscribeFromFilerChange(FilerCallback);
}

void TrapHosts::enrol(const Filer& filer, const std::string& address, const CMPIBroker* broker)
{
    // The addresses come first, so that the very first trap is believed.
    loggingFailure(broker,
                   "Unable to read the addresses of a storage system: ", [&] { mSenders.add(filer); });
    // Each step has its own loggingFailure, so a system whose interfaces could not be read is
    // still told to send its traps.
    loggingFailure(broker, "Unable to enable traps: ", [&] { snmpTrapsEnable(filer); });
    loggingFailure(broker, "Unable to register as trap host: ", [&] { snmpTrapsHostAdd(filer, address); });
}

void TrapHosts::QUARNISnmpInit(const CMPIBroker* broker)
{
    const std::lock_guard lock(mMutex);
    if (mRegistered)
        return;
    // Looked up before anything is subscribed, so a host without a usable address fails with
    // nothing to undo.
    const std::string address = getIPAddress();
    // Before the list is read, so that no change falls between the two.
    checked([&](CMPIStatus* status) { subscribeToFilerChange(broker, status, FilerCallback); });
    // A system added just now can be in this list and also in a callback that waits for mMutex.
    // Senders::add copes with the second time.
    for (const Filer& filer : managedSystems({broker, nullptr}, nullptr))
        enrol(filer, address, broker);
    // Set only at the end. If a step above throws, it stays false and the next subscription tries
    // again.
    mRegistered = true;
}

void TrapHosts::FilerCallback(FilerReason reason, const Filer* filer)
{
    TrapHosts& self = *gInstance;
    const std::lock_guard lock(self.mMutex);
    // False when no pass has succeeded yet. The change can be ignored, because the next pass reads
    // the whole list.
    if (!self.mRegistered)
        return;
    loggingFailure(nullptr, "Unable to follow a change of the storage systems: ", [&] {
        if (reason == filerAdd) {
            // The address is read anew, as it may have changed since the first pass. With no
            // broker at hand, failures go through logProblem.
            self.enrol(*filer, getIPAddress(), nullptr);
        } else if (reason == filerRemove) {
            // Comes before the request, so the system's traps are refused even if it cannot be
            // reached.
            self.mSenders.remove(*filer);
            snmpTrapsHostDelete(*filer, getIPAddress());
        }
    });
}

} // namespace quarn::traps
