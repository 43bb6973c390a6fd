#include "wbemquarni/tenlet.h"

#include "exchange.h"
#include "record.h"

using namespace quarn::storage;

template <>
struct quarn::storage::Stored<TenletInfo> : TenletInfo, Holdings {
    Stored() : TenletInfo() {}

    std::vector<TLStore> stores;
    std::vector<TLNet> nets;
};

QUARN_DEFINE_RECORD(TenletInfo, freeTenlet, freeTenletInfo)

void getTenletInfo(QUARNStatus* status, const Filer* filer, const char* name, VRKList tenlets)
{
    reporting(status, [&] {
        for (const Node& row : list(filer, {"tenlet-list-info", "tenlets"}, {{"name", name}})) {
            auto tenlet = newRecord<TenletInfo>();
            const auto kept = [&](const Node& node, const char* element) {
                return tenlet->keep(node.optionalText(element));
            };
            tenlet->mName = tenlet->keep(row.text("name"));
            tenlet->mUUID = tenlet->keep(row.text("uuid"));
            tenlet->mIPSpace = kept(row, "ipspace");
            for (const Node& store : row.records("stores"))
                tenlet->stores.push_back({kept(store, "is-etc"), kept(store, "path"), kept(store, "status")});
            for (const Node& net : row.records("nets"))
                tenlet->nets.push_back({kept(net, "address"), kept(net, "interface")});
            tenlet->mTLStores = tenlet->stores.data();
            tenlet->mTLStoresNum = tenlet->stores.size();
            tenlet->mTLNets = tenlet->nets.data();
            tenlet->mTLNetsNum = tenlet->nets.size();
            append(tenlets, std::move(tenlet));
        }
    });
}
