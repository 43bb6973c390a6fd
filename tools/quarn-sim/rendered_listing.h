#pragma once

#include "domain.h"

namespace quarn::sim {

/// The records of a listing as XML, so that a request costs only the copying of those it selects.
class RenderedListing {
public:
    RenderedListing(const Listing& listing, const Tables& tables);

    /// The container, holding the records that pass every filter.
    std::string select(const Record& filters) const;

private:
    using Positions = std::vector<size_t>; ///< Ascending.
    using Index = std::unordered_map<std::string_view, Positions>;

    Index indexBy(const std::string& element) const;
    const Positions& passing(const std::string& element, const Json& value) const;
    Positions passingAll(const Record& filters) const;

    const std::string& mContainer;
    std::vector<std::string> mRecords;
    LazyMap<Index> mIndexes;
};

} // namespace quarn::sim
