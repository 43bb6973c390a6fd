// docs/management-api.md lists the tables and their columns.
#include "wbemquarni/iscsi.h"

#include "record.h"
#include "snmp_reading.h"

#include <fmt/format.h>

using namespace quarn::storage;

QUARN_DEFINE_RECORD(ISCSITargetInfo, freeISCSITargetInfo, freeISCSITargetInfos)
QUARN_DEFINE_RECORD(ISCSINodeInfo, freeISCSINodeInfo, freeISCSINodeInfos)
QUARN_DEFINE_RECORD(ISCSIPortalInfo, freeISCSIPortalInfo, freeISCSIPortalInfos)
QUARN_DEFINE_RECORD(ISCSIConnectionInfo, freeISCSIConnectionInfo, freeISCSIConnectionInfos)

namespace {

constexpr const char* instanceTable = "1.3.6.1.3.9999.1.2.1.1";
constexpr const char* portalTable = "1.3.6.1.3.9999.1.4.1.1";
constexpr const char* nodeTable = "1.3.6.1.3.9999.1.6.1.1";
constexpr const char* sessionTable = "1.3.6.1.3.9999.1.11.1.1";
constexpr const char* connectionTable = "1.3.6.1.3.9999.1.12.1.1";

constexpr const char* onlyInstance = "1";
constexpr const char* firstNode = "1.1";

unsigned long countIn(KURIServer* server, int column)
{
    return readingSnmp(server, [&] {
        const std::string oid = fmt::format("{}.{}.{}", instanceTable, column, onlyInstance);
        return static_cast<unsigned long>(snmpNumber(*server, oid));
    });
}

bool isOnline(const char* state)
{
    return std::string_view(state) == "online";
}

} // namespace

unsigned long getNumPortals(KURIServer* server)
{
    return countIn(server, 7);
}

unsigned long getNumNodes(KURIServer* server)
{
    return countIn(server, 8);
}

unsigned long getNumSessions(KURIServer* server)
{
    return countIn(server, 9);
}

char* getTargetPortalTagBySessionID(KURIServer* server, unsigned long session)
{
    return readingSnmp(server, [&] {
        return newText(snmpText(*server, fmt::format("{}.21.{}.{}", sessionTable, firstNode, session)));
    });
}

char* getTargetPortalTagFromTargetPort(KURIServer* server, const char* port)
{
    return readingSnmp(server, [&]() -> char* {
        for (const SnmpRow& row : readSnmpTable(*server, portalTable, onlyInstance))
            if (port && std::string_view(port) == row.text(1))
                return newText(row.text(2));
        return nullptr;
    });
}

char* getPortByConnection(KURIServer* server, unsigned long session, unsigned long connection)
{
    return readingSnmp(server, [&] {
        return newText(
            snmpText(*server, fmt::format("{}.7.{}.{}.{}", connectionTable, firstNode, session, connection)));
    });
}

void getISCSITargets(const Filer* filer, VRKList targets, QUARNStatus* status)
{
    reporting(status, [&] {
        for (const SnmpRow& row : readSnmpTable(serverOf(filer), instanceTable, onlyInstance)) {
            auto target = newRecord<ISCSITargetInfo>();
            target->mMinVersion = static_cast<uint8_t>(row.number(3));
            target->mMaxVersion = static_cast<uint8_t>(row.number(4));
            target->mAuthenticationMethods = target->keep(row.text(5));
            append(targets, std::move(target));
        }
    });
}

void getISCSINodes(const Filer* filer, VRKList nodes, QUARNStatus* status)
{
    reporting(status, [&] {
        for (const SnmpRow& row : readSnmpTable(serverOf(filer), nodeTable, onlyInstance)) {
            auto node = newRecord<ISCSINodeInfo>();
            node->mIndex = row.index.back();
            node->mName = node->keep(row.text(2));
            node->mAlias = node->keep(row.text(3));
            node->mOnline = isOnline(row.text(4));
            node->mInitialR2T = row.number(6) != 0;
            node->mImmediateData = row.number(7) != 0;
            node->mMaxOutstandingR2T = row.number(8);
            node->mFirstBurstLength = row.number(9);
            node->mMaxBurstLength = row.number(10);
            node->mMaxConnections = row.number(11);
            node->mDataSequenceInOrder = row.number(12) != 0;
            node->mDataPDUInOrder = row.number(13) != 0;
            node->mTimeToWait = row.number(14);
            node->mTimeToRetain = row.number(15);
            node->mErrorRecoveryLevel = row.number(16);
            append(nodes, std::move(node));
        }
    });
}

void getISCSIPortals(const Filer* filer, VRKList portals, QUARNStatus* status)
{
    reporting(status, [&] {
        for (const SnmpRow& row : readSnmpTable(serverOf(filer), portalTable, onlyInstance)) {
            auto portal = newRecord<ISCSIPortalInfo>();
            portal->mPort = static_cast<uint16_t>(row.number(1));
            portal->mTag = static_cast<uint16_t>(row.number(2));
            portal->mOnline = isOnline(row.text(4));
            portal->mTerms = {.mMaxReceiveSegment = row.number(5),
                              .mHeaderDigest = portal->keep(row.text(6)),
                              .mDataDigest = portal->keep(row.text(7)),
                              .mReceivesMarkers = row.number(8) != 0,
                              .mAuthentication = portal->keep(row.text(9))};
            append(portals, std::move(portal));
        }
    });
}

void getISCSIConnections(const Filer* filer, const unsigned long* session, VRKList connections,
                         QUARNStatus* status)
{
    reporting(status, [&] {
        const std::string rows = session ? fmt::format("{}.{}", firstNode, *session) : firstNode;
        for (const SnmpRow& row : readSnmpTable(serverOf(filer), connectionTable, rows)) {
            if (row.index.size() != 4)
                row.reply->results().fail("the index of a connection has four parts");
            auto connection = newRecord<ISCSIConnectionInfo>();
            connection->mSessionIndex = row.index[2];
            connection->mIndex = row.index[3];
            connection->mCID = row.number(2);
            connection->mTSIH = connection->keep(row.text(3));
            connection->mLocalAddress = connection->keep(row.text(5));
            connection->mLocalPort = static_cast<uint16_t>(row.number(7));
            connection->mRemoteAddress = connection->keep(row.text(9));
            connection->mRemotePort = static_cast<uint16_t>(row.number(10));
            connection->mMaxTransmitSegment = row.number(12);
            connection->mSendsMarkers = row.number(16) != 0;
            connection->mMutualAuthentication = row.number(18) != 0;
            connection->mVersion = static_cast<uint8_t>(row.number(19));
            connection->mTerms = {.mMaxReceiveSegment = row.number(11),
                                  .mHeaderDigest = connection->keep(row.text(13)),
                                  .mDataDigest = connection->keep(row.text(14)),
                                  .mReceivesMarkers = row.number(15) != 0,
                                  .mAuthentication = connection->keep(row.text(17))};
            append(connections, std::move(connection));
        }
    });
}
