#include "wbemquarni/igroup.h"

#include "listings.h"
#include "record.h"

using namespace quarn::storage;

QUARN_DEFINE_RECORD(IGroupInfo, freeIGroup, freeIGroupInfo)

void getIGroupInfo(const Filer* filer, const char* lunPath, const char* name, const char* initiator,
                   const char* protocol, VRKList groups, QUARNStatus* status)
{
    reporting(status, [&] {
        const Arguments filters{{"initiator-group-name", name},
                                {"path", lunPath},
                                {"initiator-name", initiator},
                                {"initiator-group-type", protocol}};
        const Field path("path");
        for (const Node& row : list(filer, igroupListing, filters)) {
            auto group = newRecord<IGroupInfo>();
            group->mName = group->keep(row.text("initiator-group-name"));
            const char* alias = row.optionalText("alias");
            group->mRegistryAlias = alias ? group->keep(alias) : group->mName;
            group->mOS = group->keep(row.text("initiator-group-os-type"));
            group->mType = group->keep(row.text("initiator-group-type"));
            group->mALUAenabled = row.flag("alua-enabled");
            group->mInitiators = group->newList();
            row.eachRecord("initiators", [&](const Node& member) {
                group->appendText(group->mInitiators, member.text("initiator-name"));
            });
            group->mMappedLUNs = group->newList();
            row.eachRecord("lun-maps",
                           [&](const Node& map) { group->appendText(group->mMappedLUNs, map.view(path)); });
            append(groups, std::move(group));
        }
    });
}
