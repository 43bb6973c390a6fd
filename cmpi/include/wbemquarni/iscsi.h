// The iSCSI target, as its MIB shows it. Indexes count from 1.
#pragma once

#include "wbemquarni/kuri.h"

// These have no status. They answer 0 or null when there is nothing to read, and after a failure as well:
// getSNMPFailure tells which. Texts are new.
QUARN_API unsigned long getNumNodes(KURIServer* server);
QUARN_API unsigned long getNumPortals(KURIServer* server);
QUARN_API unsigned long getNumSessions(KURIServer* server);
QUARN_API char* getTargetPortalTagBySessionID(KURIServer* server, unsigned long session);
QUARN_API char* getTargetPortalTagFromTargetPort(KURIServer* server, const char* port);
/// The connection's local TCP port.
QUARN_API char* getPortByConnection(KURIServer* server, unsigned long session, unsigned long connection);

// The getters below append to the caller's list, with one exchange.

struct ISCSITargetInfo {
    uint8_t mMinVersion;
    uint8_t mMaxVersion;
    const char* mAuthenticationMethods; ///< With commas between them.
};
QUARN_RECORD(ISCSITargetInfo, freeISCSITargetInfo, freeISCSITargetInfos)

QUARN_API void getISCSITargets(const Filer* filer, VRKList targets, QUARNStatus* status);

/// A node, with what it proposes for its sessions.
struct ISCSINodeInfo {
    unsigned long mIndex;
    const char* mName;
    const char* mAlias; ///< May be empty.
    int mOnline;
    int mInitialR2T;
    int mImmediateData;
    uint32_t mMaxOutstandingR2T;
    uint32_t mFirstBurstLength;
    uint32_t mMaxBurstLength;
    uint32_t mMaxConnections;
    int mDataSequenceInOrder;
    int mDataPDUInOrder;
    uint32_t mTimeToWait;
    uint32_t mTimeToRetain;
    uint32_t mErrorRecoveryLevel;
};
QUARN_RECORD(ISCSINodeInfo, freeISCSINodeInfo, freeISCSINodeInfos)

QUARN_API void getISCSINodes(const Filer* filer, VRKList nodes, QUARNStatus* status);

/// What a portal proposes for its connections, and what a connection has agreed on.
struct ISCSIConnectionTerms {
    uint32_t mMaxReceiveSegment;
    const char* mHeaderDigest; ///< "none" or "crc32c".
    const char* mDataDigest;
    int mReceivesMarkers;
    const char* mAuthentication; ///< "none", "chap", "srp" or "kerberos".
};

struct ISCSIPortalInfo {
    uint16_t mPort;
    uint16_t mTag;
    int mOnline;
    ISCSIConnectionTerms mTerms;
};
QUARN_RECORD(ISCSIPortalInfo, freeISCSIPortalInfo, freeISCSIPortalInfos)

QUARN_API void getISCSIPortals(const Filer* filer, VRKList portals, QUARNStatus* status);

struct ISCSIConnectionInfo {
    unsigned long mSessionIndex;
    unsigned long mIndex; ///< Within its session.
    uint32_t mCID;
    const char* mTSIH;
    const char* mLocalAddress;
    uint16_t mLocalPort;
    const char* mRemoteAddress;
    uint16_t mRemotePort;
    uint32_t mMaxTransmitSegment;
    int mSendsMarkers;
    int mMutualAuthentication;
    uint8_t mVersion;
    ISCSIConnectionTerms mTerms;
};
QUARN_RECORD(ISCSIConnectionInfo, freeISCSIConnectionInfo, freeISCSIConnectionInfos)

/// Those of one session, or of all when `session` is null.
QUARN_API void getISCSIConnections(const Filer* filer, const unsigned long* session, VRKList connections,
                                   QUARNStatus* status);
