// Reading the small text files that describe an installation.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace quarn::broker {

struct Row {
    std::string where; ///< file:line
    std::vector<std::string> columns;
};

/// Throws std::runtime_error, as does readRows.
std::string readFile(const std::string& file);

/// The rows of a tab-separated file, without its comments and empty lines.
std::vector<Row> readRows(const std::string& file, size_t columnCount);

/// The pieces between separators, without the empty ones.
std::vector<std::string_view> split(std::string_view text, std::string_view separator);

} // namespace quarn::broker
