#include "broker/tsv.h"

#include <fmt/format.h>

#include <fstream>
#include <sstream>

namespace quarn::broker {

std::string readFile(const std::string& file)
{
    const std::ifstream stream(file);
    if (!stream)
        throw std::runtime_error(fmt::format("{}: {}", file, std::generic_category().message(errno)));
    std::ostringstream text;
    text << stream.rdbuf();
    return text.str();
}

std::vector<Row> readRows(const std::string& file, size_t columnCount)
{
    std::vector<Row> rows;
    std::istringstream lines(readFile(file));
    std::string line;
    for (int number = 1; std::getline(lines, line); ++number) {
        if (line.empty() || line.starts_with('#'))
            continue;
        const auto columns = split(line, "\t");
        rows.push_back({fmt::format("{}:{}", file, number), {columns.begin(), columns.end()}});
        if (columns.size() != columnCount)
            throw std::runtime_error(fmt::format("{}: expected {} columns", rows.back().where, columnCount));
    }
    return rows;
}

std::vector<std::string_view> split(std::string_view text, std::string_view separator)
{
    std::vector<std::string_view> pieces;
    for (size_t start = 0; start < text.size();) {
        const size_t end = std::min(text.find(separator, start), text.size());
        if (end > start)
            pieces.push_back(text.substr(start, end - start));
        start = end + separator.size();
    }
    return pieces;
}

} // namespace quarn::broker
