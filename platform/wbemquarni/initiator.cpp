#include "wbemquarni/initiator.h"

#include "hardware_id_store.h"
#include "listings.h"
#include "record.h"

#include <fmt/format.h>

#include <unordered_set>

using namespace quarn::storage;

QUARN_DEFINE_RECORD(QUARNInitiator, freeQUARNInitiator, freeQUARNInitiators)
QUARN_DEFINE_RECORD(QUARNIGroup, freeQUARNIGroup, freeQUARNIGroups)
QUARN_DEFINE_RECORD(QUARNOSType, freeQUARNOSType, freeQUARNOSTypes)

namespace {

constexpr Listing osTypeListing{"igroup-os-type-list-info", "os-types"};
constexpr Listing currentGroupListing{igroupListing.request, igroupListing.container, Caching::Never};
/// Read after the hardware-ID cache, never from the request's earlier look: see getAllInitiators.
constexpr Listing memberGroupListing{igroupListing.request, igroupListing.container, Caching::Allowed,
                                     Reading::EachTime};

Rows listGroups(const Filer* filer, const char* name, const char* initiator)
{
    return list(filer, memberGroupListing, {{"initiator-group-name", name}, {"initiator-name", initiator}});
}

QUARNIGroup groupIn(const Node& row)
{
    return {row.text("initiator-group-name"), row.text("initiator-group-os-type"),
            row.text("initiator-group-type")};
}

bool passes(const char* filter, std::string_view text)
{
    return !filter || text == filter;
}

/// A cached ID that a group holds has joined it, and is left in the cache by a process that died before it
/// took it out. Taken out now, it does not come back as a cached ID once it leaves the group. One that
/// someone holds is still being added, and may yet leave the group again. The answer is the same either way,
/// so a failure here is not reported.
void settleJoined(const Filer* filer, const char* name) noexcept
{
    try {
        const HardwareIdClaim claim(hardwareIdNumber(filer->mFilerID, name), /*wait=*/false);
        // The first look may be older than the claim, or the cache's.
        if (claim && !list(filer, currentGroupListing, {{"initiator-name", name}}).empty())
            dropHardwareId(filer->mFilerID, name);
    } catch (...) {
    }
}

} // namespace

void getAllInitiators(const Filer* filer, const char* igroup, const char* name, const char* os,
                      int includeCached, VRKList initiators, QUARNStatus* status)
{
    reporting(status, [&] {
        // An ID joins its group before it leaves the cache, so read in this order it is never missed.
        const auto cached =
            includeCached ? storedHardwareIds(filer->mFilerID, name) : std::vector<StoredHardwareId>();
        const Rows groups = listGroups(filer, igroup, name);

        std::unordered_set<std::string_view> seen;
        const auto offer = [&](const QUARNInitiator& found) {
            if (!passes(name, found.mName) || !seen.insert(found.mName).second || !passes(os, found.mOS))
                return;
            auto initiator = newRecord<QUARNInitiator>();
            initiator->mName = initiator->keep(found.mName);
            initiator->mType = initiator->keep(found.mType);
            initiator->mOS = initiator->keep(found.mOS);
            initiator->mGroup = initiator->keep(found.mGroup);
            append(initiators, std::move(initiator));
        };
        for (const Node& row : groups) {
            const QUARNIGroup group = groupIn(row);
            for (const Node& member : row.records("initiators"))
                offer({member.text("initiator-name"), group.mType, group.mOS, group.mName});
        }
        for (const StoredHardwareId& id : cached) {
            if (seen.contains(id.name))
                settleJoined(filer, id.name.c_str());
            offer({id.name.c_str(), id.type.c_str(), id.os.c_str(), nullptr});
        }
    });
}

void addInitiator(const Filer* filer, const char* name, const char* type, const char* os, QUARNStatus* status)
{
    reporting(status, [&] {
        if (!*name)
            throw Failure("The name of a hardware ID must not be empty");
        if (!storeHardwareId({filer->mFilerID, name, type, os}))
            throw Failure(fmt::format("{}: the hardware ID {} exists already", filer->mFilerID, name));
    });
}

void deleteInitiator(const Filer* filer, const char* name, QUARNStatus* status)
{
    reporting(status, [&] {
        if (const Rows groups = listGroups(filer, nullptr, name); !groups.empty())
            throw Failure(fmt::format("{}: the hardware ID {} belongs to the initiator group {}",
                                      filer->mFilerID, name, groupIn(*groups.begin()).mName));
        if (!dropHardwareId(filer->mFilerID, name))
            throw Failure(fmt::format("{}: there is no hardware ID {}", filer->mFilerID, name));
    });
}

void getAllGroups(const Filer* filer, const char* name, const char* initiator, VRKList groups,
                  QUARNStatus* status)
{
    reporting(status, [&] {
        for (const Node& row : listGroups(filer, name, initiator)) {
            const QUARNIGroup found = groupIn(row);
            auto group = newRecord<QUARNIGroup>();
            group->mName = group->keep(found.mName);
            group->mOS = group->keep(found.mOS);
            group->mType = group->keep(found.mType);
            append(groups, std::move(group));
        }
    });
}

void getAllOSTypes(const Filer* filer, const char* name, VRKList types, QUARNStatus* status)
{
    reporting(status, [&] {
        for (const Node& row : list(filer, osTypeListing, {{"os-type", name}})) {
            auto type = newRecord<QUARNOSType>();
            type->mName = type->keep(row.text("os-type"));
            append(types, std::move(type));
        }
    });
}

const char* getDefaultSettingOS()
{
    return "default";
}
