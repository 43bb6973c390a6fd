// QUARN_HardwareIDCollection: an initiator group as the collection of its hardware IDs.
#include "support/hardware_ids.h"
#include "support/library.h"

using namespace quarn;

namespace {

constexpr const char* className = "QUARN_HardwareIDCollection";

/// Hint 1 is a group's name, and hint 2 that of an initiator it holds.
Records<QUARNIGroup> getCollections(const Query& query)
{
    return readGroups(query.filer(), query.hint1.text(), query.hint2.text());
}

Records<QUARNIGroup> _exists(Lookup& lookup)
{
    const std::string name = lookup.useInstanceId();
    return readGroups(lookup.filer(), name.c_str());
}

void getSinglePath(PathBuilder& out, const QUARNIGroup& group)
{
    out.instanceId(group.mName);
}

void getSingleInstance(InstanceBuilder& out, const QUARNIGroup& group)
{
    out.set("ElementName", group.mName);
    out.setCaptionAndDescription(className);
}

constexpr Library<QUARNIGroup> library{
    .className = className,
    .select = getCollections,
    .find = _exists,
    .keys = getSinglePath,
    .properties = getSingleInstance,
    .outOfMemory = "QUARN_HardwareIDCollection Insufficient memory",
    .failedLookup = FailedLookup::CountsAsAbsent,
    .noObjects = NoObjects::NoArray,
};

} // namespace

QUARN_IMPLEMENTATION_LIBRARY(library)
