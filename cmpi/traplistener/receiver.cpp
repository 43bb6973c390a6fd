/*
 * Opens the UDP port for SNMP traps and reads it on a thread of its own until a stop is requested.
 * A datagram first passes checkSender, and only then does net-snmp parse it. The result goes to
 * catchReport, which hands reports to vrkSNMPCallback itself, while net-snmp brings traps there.
 * The callback decodes the message and gives it to the subscriptions, so subscribers run on the
 * receiving thread. These static functions find their Receiver through callback_magic.
 */
#include "receiver.h"

#include <arpa/inet.h>
#include <dlfcn.h>
#include <fcntl.h>
#include <netdb.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <span>
#include <system_error>

namespace quarn::traps {
namespace {

std::string errorText(int number)
{
    return std::generic_category().message(number);
}

/// net-snmp sets up its tables once and would lose them at every unload.
void keepNetSnmpLoaded()
{
    // dladdr names the file that holds snmp_sess_init. RTLD_NOLOAD takes a handle to it only if it
    // is loaded already, and RTLD_NODELETE marks it as staying. That mark outlasts dlclose, which
    // gives back just the extra reference.
    if (Dl_info library{}; dladdr(reinterpret_cast<void*>(snmp_sess_init), &library))
        if (void* handle = dlopen(library.dli_fname, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE))
            dlclose(handle);
}

int getSNMPTrapsPort()
{
    // The port is stored in network byte order, hence ntohs.
    if (const servent* service = getservbyname("snmp-trap", "udp"))
        return ntohs(static_cast<uint16_t>(service->s_port));
    snmp_log(LOG_ERR, "vrkSNMPTrapHandler - No such service: %s/%s\n", "snmp-trap", "udp");
    return SNMP_TRAP_PORT;
}

netsnmp_transport* createSNMPTransport()
{
    const std::string address = "udp:" + std::to_string(getSNMPTrapsPort());
    // The 1 asks for a local end that is bound to the port, not for one that sends to it.
    netsnmp_transport* transport = netsnmp_tdomain_transport(address.c_str(), 1, "udp");
    // errno is saved before the message is put together, since that work may change it.
    if (const int number = errno; !transport)
        throw Error("createSNMPTransport - Couldn't open " + address +
                    " : errno : " + std::to_string(number) + " (\"" + errorText(number) + "\")");
    // A child of the CIM server must not keep the port, and a read must not outlast a request to stop.
    fcntl(transport->sock, F_SETFD, FD_CLOEXEC);
    fcntl(transport->sock, F_SETFL, O_NONBLOCK);
    return transport;
}

/// The transport's record of a datagram begins with the sender's address.
in_addr senderOf(const void* origin, int length)
{
    // A missing or short record yields 0.0.0.0. The bytes are copied because the record need not
    // be aligned for a sockaddr_in.
    sockaddr_in sender{};
    if (origin && length >= static_cast<int>(sizeof sender))
        std::memcpy(&sender, origin, sizeof sender);
    return sender.sin_addr;
}

std::string dotted(const void* address)
{
    char text[INET_ADDRSTRLEN];
    return inet_ntop(AF_INET, address, text, sizeof text);
}

std::string nameOf(const netsnmp_variable_list& variable)
{
    // Given too little room, net-snmp writes nothing at all.
    char name[MAX_OID_LEN * 12] = "";
    snprint_objid(name, sizeof name, variable.name, variable.name_length);
    // Shortened only now, because a buffer of 128 characters would leave a longer name empty
    // instead of cut.
    return std::string(name).substr(0, 127);
}

/// From snmpTrapOID.0, as in RFC 3584 section 3.2.
std::optional<long> numberInVariables(const netsnmp_pdu& pdu)
{
    constexpr oid snmpTrapOID[] = {1, 3, 6, 1, 6, 3, 1, 1, 4, 1, 0};
    constexpr oid snmpTraps[] = {1, 3, 6, 1, 6, 3, 1, 1, 5};

    const netsnmp_variable_list* variable =
        find_varbind_in_list(pdu.variables, snmpTrapOID, std::size(snmpTrapOID));
    // val_len counts bytes. At least one whole element is needed, or trap.back() and the size less
    // one below would be invalid.
    if (!variable || variable->type != ASN_OBJECT_ID || variable->val_len < sizeof(oid))
        return {};
    const std::span<const oid> trap(variable->val.objid, variable->val_len / sizeof(oid));
    const auto last = static_cast<long>(trap.back());
    // The generic traps count from 1 here but from 0 in version 1, so one is taken off to give
    // both the same number. Example: linkDown is snmpTraps followed by 3 and becomes 2, as in
    // version 1. Any other OID gives its last element unchanged, so one that ends in 42 gives 42.
    const bool isGeneric = std::ranges::equal(trap.first(trap.size() - 1), snmpTraps) && last >= 1 &&
                           last <= SNMP_TRAP_ENTERPRISESPECIFIC;
    return isGeneric ? last - 1 : last;
}

/// Nothing for a message that is no trap, or has no number or no variables.
std::optional<Trap> decode(const netsnmp_pdu& pdu)
{
    // Version 1 carries the number in the message: specific_type when trap_type says
    // enterprise-specific, otherwise trap_type itself. The later forms carry it among their
    // variables.
    std::optional<long> number;
    if (pdu.command == SNMP_MSG_TRAP)
        number = pdu.trap_type == SNMP_TRAP_ENTERPRISESPECIFIC ? pdu.specific_type : pdu.trap_type;
    else if (pdu.command == SNMP_MSG_TRAP2 || pdu.command == SNMP_MSG_REPORT)
        number = numberInVariables(pdu);
    if (!number || !pdu.variables)
        return {};

    const in_addr sender = senderOf(pdu.transport_data, pdu.transport_data_length);
    // A version 1 trap has a field for the address of the agent that raised it. The other kinds
    // have none, so the sender of the datagram stands in.
    Trap trap{*number, pdu.command == SNMP_MSG_TRAP ? dotted(pdu.agent_addr) : dotted(&sender)};
    // Variables of other types are left out, and a trap that has only those is still delivered,
    // with an empty list. The text is taken by its length, since it need not end in a zero byte.
    for (const netsnmp_variable_list* variable = pdu.variables; variable; variable = variable->next_variable)
        if (variable->type == ASN_OCTET_STR)
            trap.strings.push_back(
                {nameOf(*variable), {variable->val.string, variable->val.string + variable->val_len}});
    return trap;
}

/// In a busy server a descriptor may be too large for a plain fd_set.
void readDatagram(void* session, int socket)
{
    netsnmp_large_fd_set ready;
    // The size is one more than the descriptor, because places count from 0: descriptor 1500 needs
    // 1501 of them.
    netsnmp_large_fd_set_init(&ready, socket + 1);
    const std::unique_ptr<netsnmp_large_fd_set, decltype(&netsnmp_large_fd_set_cleanup)> owner(
        &ready, netsnmp_large_fd_set_cleanup);
    netsnmp_large_fd_setfd(socket, &ready);
    // Checking, parsing and the subscribers' callbacks all happen inside this call.
    snmp_sess_read2(session, &ready);
}

} // namespace

Receiver::Alarm::Alarm() : descriptor(eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK))
{
    if (descriptor < 0)
        throw std::system_error(errno, std::generic_category(), "eventfd");
}

Receiver::Alarm::~Alarm()
{
    close(descriptor);
}

Receiver::Receiver(Senders& senders, Subscriptions& subscriptions)
    : mSenders(senders), mSubscriptions(subscriptions)
{
    keepNetSnmpLoaded();
    createSNMPSession();
    // Started last, because the thread uses mSession and mAlarm at once. mThread is also the last
    // member, so its destructor requests the stop and joins before either of them is closed.
    mThread = std::jthread([this](const std::stop_token& stop) {
        loggingFailure(nullptr, "SNMPTrapsStartListening - ", [&] { SNMPTrapsStartListening(stop); });
        // Reached after a stop and after a logged failure alike. From then on SNMPTrapSubscribe
        // refuses new subscriptions.
        mListening = false;
    });
}

void Receiver::createSNMPSession()
{
    netsnmp_session settings;
    snmp_sess_init(&settings); // Also makes the transports known.
    settings.callback = vrkSNMPCallback;
    settings.callback_magic = this;
    settings.isAuthoritative = SNMP_SESS_UNKNOWNAUTH;
    // It takes the transport over even when it fails.
    mSession.reset(snmp_sess_add(&settings, createSNMPTransport(), checkSender, catchReport));
    if (!mSession)
        throw Error(std::string("vrkSNMPTrapHandler: ") + snmp_api_errstring(settings.s_snmp_errno));
}

void Receiver::SNMPTrapsStartListening(const std::stop_token& stop)
{
    // If the stop was requested before this line, the callback runs right here, so no request is
    // missed. The alarm is never read, so once raised it keeps poll from waiting again.
    const std::stop_callback wake(stop, [this] { eventfd_write(mAlarm.descriptor, 1); });
    const int socket = snmp_sess_transport(mSession.get())->sock;
    while (!stop.stop_requested()) {
        pollfd waits[] = {{socket, POLLIN}, {mAlarm.descriptor, POLLIN}};
        // There is no timeout, so only a datagram, the alarm or a signal ends the wait. After a
        // signal revents is still zero, and the loop just goes round.
        if (poll(waits, std::size(waits), -1) < 0 && errno != EINTR) {
            const int number = errno;
            throw Error("select failed: " + std::to_string(number) + ": '" + errorText(number) + "'");
        }
        // poll reports a closed descriptor at once every time, so going on would spin without end.
        if ((waits[0].revents | waits[1].revents) & POLLNVAL)
            throw Error("a descriptor was closed by someone else");
        // An error on the socket leads to a read as well, which collects it. Left alone, it would
        // end each later wait immediately.
        if (waits[0].revents)
            readDatagram(mSession.get(), socket);
    }
}

/// Runs before a datagram is parsed, so that a stranger's never is.
int Receiver::checkSender(netsnmp_session* session, netsnmp_transport*, void* origin, int length)
{
    Receiver& self = *static_cast<Receiver*>(session->callback_magic);
    return guarded(nullptr, [&] {
        const in_addr sender = senderOf(origin, length);
        // 1 lets net-snmp go on to parse the datagram, 0 makes it discard it.
        if (self.mSenders.admits(sender))
            return 1;
        // mDropped has its own minute, so strangers cannot crowd out the errors of net-snmp, which
        // go through another BoundedLog.
        self.mDropped.add("Dropped a datagram from " + dotted(&sender) +
                          ", which is no managed storage system");
        return 0;
    });
}

/// net-snmp takes a report for the answer to a request, and would never pass on one that answers none.
int Receiver::catchReport(netsnmp_session* session, netsnmp_pdu* pdu, int parseError)
{
    // 1 leaves the message to net-snmp's usual handling, also when parsing failed and pdu may be
    // incomplete. The 0 below ends that handling for a report.
    if (parseError || pdu->command != SNMP_MSG_REPORT)
        return 1;
    vrkSNMPCallback(NETSNMP_CALLBACK_OP_RECEIVED_MESSAGE, session, 0, pdu, session->callback_magic);
    return 0;
}

int Receiver::vrkSNMPCallback(int operation, netsnmp_session* session, int, netsnmp_pdu* pdu, void* self)
{
    if (session->s_snmp_errno)
        return 0;
    if (operation == NETSNMP_CALLBACK_OP_RECEIVED_MESSAGE)
        guarded(nullptr, [&] {
            if (const std::optional<Trap> trap = decode(*pdu))
                static_cast<Receiver*>(self)->mSubscriptions.handleNewTrap(*trap);
        });
    return 1;
}

} // namespace quarn::traps
