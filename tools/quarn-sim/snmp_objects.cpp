#include "snmp_objects.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <span>

namespace quarn::sim {
namespace {

bool startsWith(std::span<const uint32_t> oid, const Oid& prefix)
{
    return std::ranges::mismatch(prefix, oid).in1 == prefix.end();
}

} // namespace

Oid parseOid(std::string_view dotted)
{
    Oid oid;
    const char* next = dotted.data() + (dotted.starts_with('.') ? 1 : 0);
    const char* end = dotted.data() + dotted.size();
    for (;;) {
        const auto [stop, error] = std::from_chars(next, end, oid.emplace_back());
        if (error != std::errc{} || (stop != end && *stop != '.'))
            throw Refusal(errors::invalidArgument, fmt::format("Invalid object-id: {}", dotted));
        if (stop == end)
            return oid;
        next = stop + 1;
    }
}

void SnmpObjects::set(std::string_view oid, const Json& value)
{
    mValues[parseOid(oid)] = toText(value);
}

Record SnmpObjects::get(const std::string& oid) const
{
    const auto found = mValues.find(parseOid(oid));
    if (found == mValues.end())
        throw Refusal(errors::noSuchObject, "No such SNMP object: " + oid);
    return {{"value", found->second}};
}

Record SnmpObjects::subtree(const std::string& root, const std::string& row) const
{
    const Oid prefix = parseOid(root);
    const Oid index = row.empty() ? Oid() : parseOid(row);
    const auto isInRow = [&](std::span<const uint32_t> oid) {
        return index.empty() ||
               (oid.size() > prefix.size() && startsWith(oid.subspan(prefix.size() + 1), index));
    };
    Json objects = Json::array();
    for (auto at = mValues.lower_bound(prefix); at != mValues.end() && startsWith(at->first, prefix); ++at)
        if (isInRow(at->first))
            objects.push_back(
                {{"object-id", fmt::format("{}", fmt::join(at->first, "."))}, {"value", at->second}});
    return {{"objects", {{"object", std::move(objects)}}}};
}

} // namespace quarn::sim
