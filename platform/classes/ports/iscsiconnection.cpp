// QUARN_iSCSIConnection: one for each TCP connection of each iSCSI session. Hint 1 is an
// ISCSICONNECTIONBYSESSIONFILTER, and hint 2 a local TCP port.
#include "cmpikit/filters.h"
#include "cmpikit/iscsi.h"
#include "filters/ports.h"
#include "iscsi_terms.h"
#include "support/library.h"
#include "support/ports.h"

using namespace quarn;

namespace {

// Lists the TCP connections of iSCSI sessions, narrowing them in steps. readConnections serves
// both ways in and filters by session; selectConnections then filters by local port, and
// findConnection by connection index and CID. The InstanceID that keys encodes carries the same
// four values that splitConnectionName takes apart, so those two must stay in step.
Records<ISCSIConnectionInfo> readConnections(const Filer& filer,
                                             const ISCSICONNECTIONBYSESSIONFILTER& session)
{
    auto connections = readRecords<ISCSIConnectionInfo>([&](VRKList list, QUARNStatus* status) {
        getISCSIConnections(&filer, session.mSessionIndex, list, status);
    });
    // The call above takes a session index but no TSIH, so the TSIH is checked on the records it
    // returns.
    connections.keepIf([&](const ISCSIConnectionInfo& connection) {
        return passesStringFilter(session.mTSIH, connection.mTSIH);
    });
    return connections;
}

Records<ISCSIConnectionInfo> selectConnections(const Query& query)
{
    // Without a session hint a filter with no values set takes its place, so both cases follow one
    // path.
    const auto* session = query.hint1.record<ISCSICONNECTIONBYSESSIONFILTER>();
    auto connections = readConnections(query.filer(), session ? *session : ISCSICONNECTIONBYSESSIONFILTER{});
    // Works on top of the session filter: a connection has to pass both.
    connections.keepIf([&](const ISCSIConnectionInfo& connection) {
        return passesIndexFilter(query.hint2.text(), connection.mLocalPort);
    });
    return connections;
}

Records<ISCSIConnectionInfo> findConnection(Lookup& lookup)
{
    const ConnectionName name = splitConnectionName(lookup.broker(), lookup.useInstanceId());
    // The filter borrows pointers into name, which must therefore outlive the call. Its members
    // are set by position, TSIH first and session index second.
    auto connections = readConnections(lookup.filer(), {name.tsih.c_str(), &name.session});
    // The session alone may have several connections; index and CID pick the one that was asked
    // for.
    connections.keepIf([&](const ISCSIConnectionInfo& connection) {
        return connection.mIndex == name.index && connection.mCID == name.cid;
    });
    return connections;
}

void keys(PathBuilder& out, const ISCSIConnectionInfo& connection)
{
    const Text id(encodeISCSIConnectionID(&out.filer(), connection.mCID, connection.mTSIH,
                                          connection.mSessionIndex, connection.mIndex));
    // The encoder has already been given the storage system, so its result is set as it stands
    // with key and not through instanceId.
    out.key("InstanceID", id.string());
}

std::string socketName(const char* address, uint16_t port)
{
    // The parentheses matter: the colon must first join the std::string, because address is a bare
    // pointer that cannot be added to a literal. For example, host and 3260 give host:3260.
    return address + (":" + std::to_string(port));
}

void properties(InstanceBuilder& out, const ISCSIConnectionInfo& connection)
{
    const ISCSIConnectionTerms& terms = connection.mTerms;
    // The remote end comes first, then the local one.
    out.set("ElementName", socketName(connection.mRemoteAddress, connection.mRemotePort) + " to " +
                               socketName(connection.mLocalAddress, connection.mLocalPort));
    out.set("ConnectionID", connection.mCID);
    out.set("Directionality", Directionality::Bidirectional);
    out.set("MaxReceiveDataSegmentLength", terms.mMaxReceiveSegment);
    out.set("MaxTransmitDataSegmentLength", connection.mMaxTransmitSegment);
    // For a method other than none or crc32c this also sets OtherHeaderDigestMethod to the
    // method's own name.
    setDigest(out, "HeaderDigestMethod", terms.mHeaderDigest);
    setDigest(out, "DataDigestMethod", terms.mDataDigest);
    out.set<bool>("ReceivingMarkers", terms.mReceivesMarkers);
    out.set<bool>("SendingMarkers", connection.mSendsMarkers);
    // This is an optional, which holds no number when the method is not in the table of
    // authenticationOf.
    out.set("AuthenticationMethodUsed", authenticationOf(terms.mAuthentication));
    out.set<bool>("MutualAuthentication", connection.mMutualAuthentication);
    out.set<bool>("ActiveiSCSIVersion", connection.mVersion != 0); // The schema makes a boolean of it.
    out.setNotSwitchable();
}

constexpr Library<ISCSIConnectionInfo> library{
    .className = "QUARN_iSCSIConnection",
    .select = selectConnections,
    .find = findConnection,
    .keys = keys,
    .properties = properties,
};

} // namespace

QUARN_IMPLEMENTATION_LIBRARY(library)
