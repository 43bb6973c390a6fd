#include "selection.h"

#include <algorithm>

namespace quarn::storage {
namespace {

/// A request reads a few listings, and a few of each; past this many, a listing is read again.
constexpr size_t mostRemembered = 64;

size_t filtersIn(Arguments filters)
{
    return static_cast<size_t>(
        std::ranges::count_if(filters, [](const Argument& filter) { return filter.text; }));
}

} // namespace

Rows Selection::select(Arguments filters) const
{
    std::vector<std::span<const size_t>> passed;
    for (const Argument& filter : filters)
        if (filter.text)
            passed.push_back(passing(filter));
    if (passed.empty())
        return mRows;

    // Starting from the fewest keeps a lookup by key cheap whatever other filters come with it.
    Rows rows{mRows.reply};
    for (const size_t position : std::ranges::min(passed, {}, std::ranges::size))
        if (std::ranges::all_of(passed,
                                [&](auto each) { return std::ranges::binary_search(each, position); }))
            rows.nodes.push_back(mRows.nodes[position]);
    return rows;
}

std::span<const size_t> Selection::passing(const Argument& filter) const
{
    const std::lock_guard lock(mMutex);
    auto index = mIndexes.find(filter.name);
    if (index == mIndexes.end())
        index = mIndexes.emplace(filter.name, indexBy(filter.name)).first;
    const auto found = index->second.find(filter.text);
    return found == index->second.end() ? std::span<const size_t>() : found->second;
}

Selection::Index Selection::indexBy(std::string_view element) const
{
    Index index;
    for (size_t position = 0; position < mRows.nodes.size(); ++position) {
        mRows.nodes[position].visitDescendants([&](const char* name, const char* text) {
            if (name == element) {
                std::vector<size_t>& positions = index[text];
                if (positions.empty() || positions.back() != position)
                    positions.push_back(position);
            }
        });
    }
    return index;
}

std::optional<Rows> RequestListings::read(const Listing& listing, Arguments filters) const
{
    const size_t asked = filtersIn(filters);
    for (const Read& read : mRead) {
        if (read.request != listing.request || read.container != listing.container ||
            read.filters.size() > asked)
            continue;
        const auto matches = [](const auto& filter, const Argument& argument) {
            return argument.text && filter.first == argument.name && filter.second == argument.text;
        };
        const bool covers = std::ranges::all_of(read.filters, [&](const auto& filter) {
            return std::ranges::any_of(filters,
                                       [&](const Argument& argument) { return matches(filter, argument); });
        });
        if (!covers)
            continue;
        // The same listing again is its reply as it came.
        const bool isSame = std::ranges::all_of(filters, [&](const Argument& argument) {
            return !argument.text || std::ranges::any_of(read.filters, [&](const auto& filter) {
                return matches(filter, argument);
            });
        });
        return isSame ? read.selection->rows() : read.selection->select(filters);
    }
    return std::nullopt;
}

void RequestListings::remember(const Listing& listing, Arguments filters, const Rows& rows)
{
    if (mRead.size() >= mostRemembered)
        return;
    Read& read = mRead.emplace_back(
        Read{listing.request, listing.container, {}, std::make_shared<const Selection>(rows)});
    for (const Argument& filter : filters)
        if (filter.text)
            read.filters.emplace_back(filter.name, filter.text);
}

} // namespace quarn::storage
