// QUARN_FSQuotaCapabilities: the quotas that a storage system can keep.
#include "support/library.h"

using namespace quarn;

namespace {

constexpr const char* className = "QUARN_FSQuotaCapabilities";

void properties(InstanceBuilder& out, const QUARNSysInfo&)
{
    out.set("ElementName", "Quota Capabilities");
    out.setArray("SupportedQuotaTypes", {QuotaKind::User, QuotaKind::Group, QuotaKind::Tree,
                                         QuotaKind::UserInTree, QuotaKind::GroupInTree});
    out.setArray("SupportedResourceTypes", {QuotaResource::Bytes, QuotaResource::FilesAndDirectories});
    out.setArray("SupportedDomainTypes", {DomainType::Unix, DomainType::Windows});
    out.setCaptionAndDescription(className);
}

constexpr Library<QUARNSysInfo> library{
    .className = className,
    .select = onePerSystem,
    .keys = [](PathBuilder& out, const QUARNSysInfo&) { out.instanceId("FSQuotaCapabilities"); },
    .properties = properties,
};

} // namespace

QUARN_IMPLEMENTATION_LIBRARY(library)
