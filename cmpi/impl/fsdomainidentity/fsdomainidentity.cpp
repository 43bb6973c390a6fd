// QUARN_FSDomainIdentity: one for each user or group that the quota configuration names.
#include "support/files.h"

using namespace quarn;

namespace {

Records<QuotaPrincipal> principalsNamed(const Filer& filer, const char* name)
{
    return checked([&](QUARNStatus* status) {
        return Records<QuotaPrincipal>::adopt(findFilerQuotaPrincipals(&filer, name, 0, status));
    });
}

Records<QuotaPrincipal> selectPrincipals(const Query& query)
{
    switch (query.hint1.code()) {
    case FSQIDENTITY_FILTER_NONE:
    case FSQIDENTITY_FILTER_NAME:
        return principalsNamed(query.filer(), query.hint2.text());
    case FSQIDENTITY_FILTER_ENTRY:
        return checked([&](QUARNStatus* status) {
            return Records<QuotaPrincipal>::adopt(findFilerQuotaPrincipalsFromEntry(
                &query.filer(), query.hint2.record<FilerQuotaEntry>(), status));
        });
    default:
        throw Error("QUARN_FSDomainIdentity Unknown enumeration filter type");
    }
}

Records<QuotaPrincipal> _exists(Lookup& lookup)
{
    const PrincipalId id = splitPrincipalId(lookup.key("InstanceID"));
    Records<QuotaPrincipal> found = principalsNamed(lookup.useSystem(id.host, id.port), id.name.c_str());
    // A user and a group may share a name.
    for (const QuotaPrincipal& principal : found) {
        if (principal.mPrincipalType == id.type) {
            found.keepIf([&](const QuotaPrincipal& each) { return each.mPrincipalType == id.type; });
            break;
        }
    }
    return found;
}

void getSinglePath(PathBuilder& out, const QuotaPrincipal& principal)
{
    const Text id = checked(
        [&](QUARNStatus* status) { return Text(encodePrincipalID(&out.filer(), &principal, status)); });
    out.key("InstanceID", id.string());
}

PrincipalType principalTypeOf(QuotaTypeEnum type)
{
    return type == QUOTA_TYPE_USER    ? PrincipalType::User
           : type == QUOTA_TYPE_GROUP ? PrincipalType::Group
                                      : PrincipalType::Unknown;
}

DomainType domainTypeOf(QuotaPrincipalFormatEnum format)
{
    switch (format) {
    case QUOTA_PRINCIPAL_FORMAT_DEFAULT:
    case QUOTA_PRINCIPAL_FORMAT_UNIX:
        return DomainType::Unix;
    case QUOTA_PRINCIPAL_FORMAT_WINDOWS:
        return DomainType::Windows;
    default:
        return DomainType::Unknown;
    }
}

void getSingleInstance(InstanceBuilder& out, const QuotaPrincipal& principal)
{
    out.set("PrincipalType", principalTypeOf(principal.mPrincipalType));
    out.set("DomainType", domainTypeOf(principal.mFormat));
    out.set("Caption", principal.mPrincipalName);
}

constexpr Library<QuotaPrincipal> library{
    .className = "QUARN_FSDomainIdentity",
    .select = [](const Query& query) { return principalsNamed(query.filer(), nullptr); },
    .find = _exists,
    .keys = getSinglePath,
    .properties = getSingleInstance,
    .notFound = "QUARN_FSDomainIdentity No such instance",
    .failedLookup = FailedLookup::CountsAsAbsent,
    .noObjects = NoObjects::NoArray,
};

// An association has to give a filter code, and none is an error.
constexpr Library<QuotaPrincipal> filtered = [] {
    Library<QuotaPrincipal> copy = library;
    copy.select = selectPrincipals;
    return copy;
}();

} // namespace

QUARN_INSTANCE_EXPORTS(library)
QUARN_ASSOCIATOR_EXPORTS(filtered)
