#pragma once

#include "access.h"
#include "table.h"

namespace quarn::sim {

struct LabSystem {
    Access access;
    Tables tables;
};

/// Not a vector, which would copy the tables as it grows.
using LabSystems = std::deque<LabSystem>;

std::string readLabText(const std::string& file);
/// The systems in the order of the file. A mistake throws, with file and line in the message.
LabSystems readLab(const std::string& file);
/// The same from the file's text, read before.
LabSystems readLab(const std::string& text, const std::string& file);

} // namespace quarn::sim
