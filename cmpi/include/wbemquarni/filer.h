// A managed storage system, and what it says about itself.
#pragma once

#include "wbemquarni/base.h"

enum protocolType { MX_HTTP, MX_HTTPS };
enum mxDevice { MX_FILER, MX_HOLLENT, MX_AGENT, MX_QLM };

struct Filer {
    const char* mFilerID; ///< Unique, and without a colon.
    const char* mHost;
    const char* mUserName;
    const char* mPwd;
    protocolType mComType;
    unsigned mPort;
    mxDevice mDevice;
};
QUARN_RECORD(Filer, freeFiler, freeFilers)

/// Null when memory runs out.
QUARN_API Filer* copyFiler(const Filer* filer);
QUARN_API int areFilersSame(const Filer* a, const Filer* b);
/// Non-zero when `name` is the storage system's identifier or host.
QUARN_API int representsSameFiler(const Filer* filer, const char* name);

struct QUARNSysInfo {
    int mOnline;
    const char* mSysModel;
    const char* mSysId;
    const char* mSysRevision;
    const char* mSysName;
    const char* mSysSerialNum;
    const char* mFilerHost;
    unsigned mFilerPort;
    int mDegraded;
};
QUARN_RECORD(QUARNSysInfo, freeQUARNSysInfo, freeQUARNSysInfos)

QUARN_API QUARNSysInfo* getQUARNSysInfo(QUARNStatus* status, const Filer* filer);
