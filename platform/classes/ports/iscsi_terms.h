// The storage system's words for digests and authentication, as CIM numbers.
#pragma once

#include "support/builders.h"

namespace quarn {

/// Sets a digest property and, for a method that CIM has no number for, its "Other" twin.
inline void setDigest(InstanceBuilder& out, const std::string& property, const std::string& method)
{
    if (method == "none")
        return out.set(property.c_str(), IscsiDigest::None);
    if (method == "crc32c")
        return out.set(property.c_str(), IscsiDigest::Crc32c);
    out.set(property.c_str(), IscsiDigest::Other);
    out.set(("Other" + property).c_str(), method);
}

inline std::optional<IscsiAuthentication> authenticationOf(std::string_view method)
{
    constexpr std::pair<std::string_view, IscsiAuthentication> methods[] = {
        {"none", IscsiAuthentication::None},
        {"srp", IscsiAuthentication::Srp},
        {"chap", IscsiAuthentication::Chap},
        {"kerberos", IscsiAuthentication::Kerberos},
    };
    for (const auto& [name, number] : methods)
        if (name == method)
            return number;
    return std::nullopt;
}

} // namespace quarn
