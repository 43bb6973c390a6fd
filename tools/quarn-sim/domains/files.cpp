// File sharing services, shares and quotas.
#include "domain.h"

#include <fmt/core.h>
#include <strings.h>

#include <algorithm>
#include <sstream>

namespace quarn::sim {
namespace {

void requireOneOf(const Record& record, const std::string& element, const std::vector<std::string>& values)
{
    if (std::ranges::find(values, text(record, element)) == values.end())
        throw Refusal(errors::invalidArgument, fmt::format("Unknown {}: {}", element, text(record, element)));
}

void checkProtocol(const Tables&, const Record& record)
{
    requireOneOf(record, "protocol", {"NFS", "CIFS"});
}

/// Null when there is none. Paths do not tell volumes apart by case.
const Record* volumeHolding(const Tables& tables, const std::string& mount)
{
    const Table& volumes = tables["volumes"];
    if (!mount.starts_with("/vol/")) {
        const auto roots = volumes.where("is-root", "true");
        return roots.empty() ? nullptr : roots.front();
    }
    const size_t start = std::min(mount.find_first_not_of('/', 4), mount.size());
    const std::string name = mount.substr(start, mount.find('/', start) - start);
    if (const Record* exact = volumes.find(name))
        return exact;
    for (const Record& volume : volumes.records())
        if (strcasecmp(text(volume, "name").c_str(), name.c_str()) == 0)
            return &volume;
    return nullptr;
}

void checkShare(const Tables& tables, const Record& share)
{
    checkProtocol(tables, share);
    if (!volumeHolding(tables, text(share, "mount-point")))
        throw Refusal(errors::noSuchObject, "No volume holds " + text(share, "mount-point"));
    if (share.contains("share-name") != (text(share, "protocol") == "CIFS"))
        throw Refusal(errors::invalidArgument, "A CIFS share has a share-name, and an NFS export has none");
}

void deriveShare(const Tables& tables, Record& share)
{
    const std::string mount = text(share, "mount-point");
    share.emplace("share-name", mount);
    if (const Record* volume = volumeHolding(tables, mount))
        share["volume-uuid"] = volume->at("uuid");
}

bool isTreeQuota(const Record& quota)
{
    return text(quota, "quota-type") == "tree";
}

void checkQuota(const Tables& tables, const Record& quota)
{
    requireOneOf(quota, "quota-type", {"user", "group", "tree"});
    tables["volumes"].get(text(quota, "volume"));
    requiredText(quota, isTreeQuota(quota) ? "tree" : "quota-target");
}

const char* formatOf(const std::string& principal)
{
    return principal == "*" ? "default" : principal.find('\\') != std::string::npos ? "windows" : "unix";
}

void deriveQuota(const Tables&, Record& quota)
{
    Json principals = Json::array();
    if (isTreeQuota(quota)) {
        quota["quota-target"] = fmt::format("/vol/{}/{}", text(quota, "volume"), text(quota, "tree"));
    } else {
        std::istringstream names(text(quota, "quota-target"));
        for (std::string name; std::getline(names, name, ',');)
            principals.push_back({{"principal-name", name}, {"principal-format", formatOf(name)}});
    }
    quota["principals"] = {{"principal", std::move(principals)}};
}

const TableSchema services{
    .name = "file-services",
    .noun = "file service",
    .key = "protocol",
    .defaults = {{"enabled", true}, {"versions", "3"}},
    .check = checkProtocol,
};

const TableSchema shares{
    .name = "shares",
    .required = {"protocol", "mount-point"},
    .optional = {"share-name"},
    .check = checkShare,
};

const TableSchema quotas{
    .name = "quotas",
    .required = {"quota-type", "volume"},
    .optional = {"quota-target", "tree", "disk-limit", "file-limit", "soft-disk-limit", "soft-file-limit"},
    .defaults = {{"disk-used", 0}, {"files-used", 0}},
    .check = checkQuota,
};

const Listing serviceListing{
    .request = "file-service-list-info",
    .container = "file-services",
    .record = "file-service-info",
    .table = "file-services",
};

const Listing shareListing{
    .request = "share-list-info",
    .container = "shares",
    .record = "share-info",
    .table = "shares",
    .derive = deriveShare,
};

const Listing quotaListing{
    .request = "quota-list-info",
    .container = "quotas",
    .record = "quota-info",
    .table = "quotas",
    .derive = deriveQuota,
};

const Registration registration({
    .tables = {services, shares, quotas},
    .listings = {serviceListing, shareListing, quotaListing},
});

} // namespace
} // namespace quarn::sim
