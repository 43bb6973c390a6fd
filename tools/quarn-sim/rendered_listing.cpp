#include "rendered_listing.h"

#include "wire.h"

#include <algorithm>

namespace quarn::sim {

RenderedListing::RenderedListing(const Listing& listing, const Tables& tables) : mContainer(listing.container)
{
    const auto render = [&](Record record) {
        if (listing.derive)
            listing.derive(tables, record);
        appendElement(mRecords.emplace_back(), listing.record, record);
    };
    if (listing.rows)
        std::ranges::for_each(listing.rows(tables), render);
    else
        std::ranges::for_each(tables[listing.table].records(), render);
}

// Text is escaped, so searching for the tag finds exactly the elements of that name, at any depth.
RenderedListing::Index RenderedListing::indexBy(const std::string& element) const
{
    const std::string tag = "<" + element + ">";
    Index index;
    for (size_t position = 0; position < mRecords.size(); ++position) {
        const std::string_view xml = mRecords[position];
        for (size_t at = xml.find(tag); at != xml.npos; at = xml.find(tag, at)) {
            at += tag.size();
            Positions& positions = index[xml.substr(at, xml.find('<', at) - at)];
            if (positions.empty() || positions.back() != position)
                positions.push_back(position);
        }
    }
    return index;
}

const RenderedListing::Positions& RenderedListing::passing(const std::string& element,
                                                           const Json& value) const
{
    static const Positions none;
    if (!value.is_string())
        throw Refusal(errors::invalidArgument, "The filter " + element + " must be one text");
    const Index& index = mIndexes.get(element, [&] { return indexBy(element); });
    const auto found = index.find(escape(toText(value)));
    return found == index.end() ? none : found->second;
}

RenderedListing::Positions RenderedListing::passingAll(const Record& filters) const
{
    std::vector<const Positions*> candidates;
    for (const auto& [element, value] : filters.items())
        candidates.push_back(&passing(element, value));

    // Starting from the fewest keeps a lookup by key cheap whatever other filters come with it.
    Positions selected =
        *std::ranges::min(candidates, {}, [](const Positions* each) { return each->size(); });
    for (const Positions* others : candidates)
        std::erase_if(selected,
                      [&](size_t position) { return !std::ranges::binary_search(*others, position); });
    return selected;
}

std::string RenderedListing::select(const Record& filters) const
{
    std::string xml = "<" + mContainer + ">";
    if (filters.empty()) {
        for (const std::string& record : mRecords)
            xml += record;
    } else {
        for (const size_t position : passingAll(filters))
            xml += mRecords[position];
    }
    xml += "</" + mContainer + ">";
    return xml;
}

} // namespace quarn::sim
