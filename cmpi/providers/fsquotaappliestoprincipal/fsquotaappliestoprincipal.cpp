// The quota entries of a user or group.
#include "support/association_provider.h"
#include "support/files.h"

using namespace quarn;

namespace {

CMPIArray* fromPrincipal(const Traversal& from)
{
    const PrincipalId id = splitPrincipalId(from.key("InstanceID"));
    const FSQEntryFilter filter{.mType = &id.type, .mHasTarget = id.name.c_str()};
    return from.ask(&filter);
}

/// Unlike the library's check, this one reports why an entry could not be read.
Verdict entryExists(const Call& call, Path path)
{
    const QuotaEntryId id = splitQuotaEntryId(keyText(path, "InstanceID"));
    Owned<Filer> filer = managedSystem(call, path, id.host, id.port);
    return readQuotaEntry(*filer, *id.keys) ? Verdict{1, std::move(filer)} : Verdict{};
}

CMPIArray* fromEntry(const Traversal& from)
{
    const QuotaEntryId id = splitQuotaEntryId(from.key("InstanceID"));
    const Owned<FilerQuotaEntry> entry = readQuotaEntry(from.filer(), *id.keys);
    return entry ? from.ask(FSQIDENTITY_FILTER_ENTRY, entry.get()) : nullptr;
}

constexpr Association association{
    .a = {"QUARN_FSDomainIdentity", "Antecedent", "libfsdomainidentitycore.so", fromPrincipal},
    .b = {.className = "QUARN_FSQuotaConfigEntry",
          .role = "Dependent",
          .library = "libfsqconfigentrycore.so",
          .reach = fromEntry,
          .exists = entryExists},
    .references = Flow::Own,
    .associators = Flow::Own,
};

} // namespace

QUARN_ASSOCIATION_PROVIDER(QUARN_FSQuotaAppliesToPrincipal, association)
