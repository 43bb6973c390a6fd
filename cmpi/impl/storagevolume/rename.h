#pragma once

#include "support/library.h"

/// Moves the LUN within its volume. `elementName` is its new name there, or its whole new path. False when
/// that is the path it has.
bool renameLun(const quarn::Scope& scope, const std::string& path, const std::string& elementName);
