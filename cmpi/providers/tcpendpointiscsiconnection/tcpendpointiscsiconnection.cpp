/*
 * Links TCP endpoints to iSCSI connections by port. From TCP, the port in the path goes to the
 * connection library as the second hint; from a connection, the port is first read from the
 * storage system and then given to the TCP library as the first hint.
 */
#include "cmpikit/endpoints.h"
#include "support/association_provider.h"
#include "support/kuri.h"
#include "support/ports.h"

using namespace quarn;

namespace {

Text getPortFromConnection(const Traversal& from)
{
    const ConnectionName name = splitConnectionName(from.broker(), from.nameInInstanceId());
    const kuri::Connection connection(
        from.filer(), "QUARN_TCPEndpointiSCSIConnection failed to allocate server connection");
    Text port(getPortByConnection(connection.get(), name.session, name.index));
    // getPortByConnection takes no status, so a failed read is picked up here, before a null port
    // could pass for a connection without one.
    connection.checkLastRead();
    return port;
}

CMPIArray* fromTCP(const Traversal& from)
{
    return from.ask(nullptr, from.keyBy(getPortFromTCPProtocolEndpointPath).get());
}

CMPIArray* fromConnection(const Traversal& from)
{
    const Text port = getPortFromConnection(from);
    // Without a port the answer is null; asking with no hint would not be tied to this connection.
    return port ? from.ask(port.get()) : nullptr;
}

void properties(InstanceBuilder& out, const Link&)
{
    out.setRegardless("SourceOrSink", SourceOrSink::NotApplicable);
}

constexpr Association association{
    .a = {"QUARN_TCPProtocolEndpoint", "Antecedent", "libtcpprotocolendpointcore.so", fromTCP},
    .b = {"QUARN_iSCSIConnection", "Dependent", "libiscsiconnectioncore.so", fromConnection},
    .reading = {.notFound = "QUARN_TCPEndpointiSCSIConnection Instance not found"},
    .properties = properties,
};

} // namespace

QUARN_ASSOCIATION_PROVIDER(QUARN_TCPEndpointiSCSIConnection, association)
