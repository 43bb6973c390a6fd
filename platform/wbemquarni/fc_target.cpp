#include "wbemquarni/fc_target.h"

#include "exchange.h"
#include "record.h"

using namespace quarn::storage;

QUARN_DEFINE_RECORD(FCTargetInfo, freeFCTarget, freeFCTargetInfo)

void getFCTargetInfo(QUARNStatus* status, const Filer* filer, const char* adapter, const char* portName,
                     VRKList targets)
{
    constexpr Listing adapterListing{"fcp-adapter-list-info", "fcp-config-adapters"};
    reporting(status, [&] {
        for (const Node& row : list(filer, adapterListing, {{"adapter", adapter}, {"port-name", portName}})) {
            auto target = newRecord<FCTargetInfo>();
            target->mAdapter = target->keep(row.text("adapter"));
            target->mPortName = target->keep(row.text("port-name"));
            target->mState = target->keep(row.optionalText("state"));
            target->mOnFabric = std::string_view(row.text("topology")) == "fabric";
            target->mSpeed = row.number("speed");
            target->mMaxSpeed = row.number("max-speed");
            append(targets, std::move(target));
        }
    });
}
