#pragma once

#include <string>

namespace quarn::sim {

/// The VOLUME of /vol/VOLUME/NAME; empty for a path of another form.
inline std::string volumeOf(const std::string& lunPath)
{
    constexpr std::string_view prefix = "/vol/";
    const size_t end = lunPath.find('/', prefix.size());
    if (!lunPath.starts_with(prefix) || end == std::string::npos)
        return {};
    return lunPath.substr(prefix.size(), end - prefix.size());
}

} // namespace quarn::sim
