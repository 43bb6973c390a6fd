#include "wbemquarni/filer.h"

#include "exchange.h"
#include "record.h"

#include <strings.h>

using namespace quarn::storage;

QUARN_DEFINE_RECORD(Filer, freeFiler, freeFilers)
QUARN_DEFINE_RECORD(QUARNSysInfo, freeQUARNSysInfo, freeQUARNSysInfos)

Filer* copyFiler(const Filer* filer)
{
    return reporting(nullptr, [&]() -> Filer* {
        auto copy = newRecord<Filer>();
        static_cast<Filer&>(*copy) = *filer;
        for (const auto text : {&Filer::mFilerID, &Filer::mHost, &Filer::mUserName, &Filer::mPwd})
            (*copy).*text = copy->keep(filer->*text);
        return copy.release();
    });
}

int areFilersSame(const Filer* a, const Filer* b)
{
    return a && b && strcasecmp(a->mFilerID, b->mFilerID) == 0;
}

int representsSameFiler(const Filer* filer, const char* name)
{
    return filer && name && (strcasecmp(filer->mFilerID, name) == 0 || strcasecmp(filer->mHost, name) == 0);
}

QUARNSysInfo* getQUARNSysInfo(QUARNStatus* status, const Filer* filer)
{
    return reporting(status, [&]() -> QUARNSysInfo* {
        const auto reply = exchange(serverOf(filer), "system-get-info");
        const Node system = reply->results().child("system-info");
        const std::string_view condition = system.text("status");

        auto info = newRecord<QUARNSysInfo>();
        info->mOnline = condition != "failed";
        info->mDegraded = condition == "degraded";
        info->mSysModel = info->keep(system.text("system-model"));
        info->mSysId = info->keep(system.text("system-id"));
        info->mSysRevision = info->keep(system.text("system-revision"));
        info->mSysName = info->keep(system.text("system-name"));
        info->mSysSerialNum = info->keep(system.text("system-serial-number"));
        info->mFilerHost = info->keep(filer->mHost);
        info->mFilerPort = filer->mPort;
        return info.release();
    });
}
