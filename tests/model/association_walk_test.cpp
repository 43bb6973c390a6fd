/*
 * Walks an association class from both ends and checks that the ways of finding its objects agree.
 * The test first gathers the known links from the enumeration and from the objects at either end.
 * It then goes from near to far and back, comparing the links found in each direction with the
 * known ones, and finally compares the enumeration. Links are compared as sets of texts, so order
 * and repeats do not matter there. Classes listed in the excuses may skip or narrow a direction.
 */
#include "walk.h"

#include <set>

namespace quarn::test {
namespace {

using broker::Member;

/// Association objects by their ends. Their own namespace is left out, as it is that of the request.
using Links = std::set<std::string>;

// The set drops repeats, which matters because allLinks can give one link up to three times: from
// the enumeration and from each end.
void addTo(Links& links, const std::vector<Path>& paths)
{
    for (const Path& path : paths)
        links.insert(toText(Path{"", path.className, path.keys}));
}

class AssociationWalk : public Walk {
protected:
    // True if an instance provider in that namespace is registered for the class or for a subclass
    // of it. Other methods use it to tell whether a path can be enumerated or read at all.
    bool isServed(const std::string& className, const std::string& nameSpace) const
    {
        return std::ranges::any_of(cim.providers(), [&](const broker::Registration& provider) {
            return provider.offers(broker::Kind::Instance) && provider.serves(nameSpace) &&
                   cim.schema().isA(provider.className, className);
        });
    }

    std::vector<Path> namesEverywhere(const std::string& className)
    {
        std::vector<Path> paths;
        // A namespace without a provider for the class is left out, so must() is not given an
        // enumeration that nobody serves.
        for (const std::string& nameSpace : {cim.namespaces().product, cim.namespaces().interop})
            if (isServed(className, nameSpace))
                std::ranges::move(must(cim.enumerateNames(className, nameSpace)), std::back_inserter(paths));
        return paths;
    }

    /// Checks the four traversals from one object against each other, and gives its association objects.
    std::vector<Path> traverse(const Path& source, const Member& near, const Member& far)
    {
        SCOPED_TRACE("from " + toText(source));
        const AssociationFilter toLinks{.resultClass = association, .role = near.name.str()};
        std::vector<Path> links = must(cim.referenceNames(source, toLinks));
        EXPECT_EQ(sortedTexts(pathsOf(must(cim.references(source, toLinks)))), sortedTexts(links));

        std::vector<Path> ends;
        for (const Path& link : links) {
            // A link has to carry the source itself in its near role. What it holds in the far
            // role is the end that the associator calls must return.
            EXPECT_EQ(link[near.name], source);
            ends.push_back(link[far.name].path());
        }
        const AssociationFilter toEnds{
            .assocClass = association, .role = near.name.str(), .resultRole = far.name.str()};
        const std::vector<Instance> objects = must(cim.associators(source, toEnds));
        EXPECT_EQ(sortedTexts(must(cim.associatorNames(source, toEnds))), sortedTexts(ends));
        EXPECT_EQ(sortedTexts(pathsOf(objects)), sortedTexts(ends));
        // Reading back is tried only for classes with an instance provider. The others can be seen
        // through the association alone.
        for (const Instance& object : objects)
            if (isServed(object.path.className, object.path.nameSpace) &&
                !isExcused(object.path.className, Excuse::NoReadBack))
                expectSameObject(object, get(object.path));
        return links;
    }

    // Needs a link that exists, because the checks for a positive result look for its far end
    // among the objects reached from its near end.
    void expectFiltersHonoured(const Path& link, const Member& near, const Member& far)
    {
        const Path& source = link[near.name].path();
        const Path& end = link[far.name].path();
        SCOPED_TRACE("from " + toText(source));
        // Takes the filter by value and sets the association class itself, so a caller names only
        // the part that it is testing.
        const auto reached = [&](AssociationFilter filter) {
            filter.assocClass = association;
            return must(cim.associatorNames(source, filter));
        };
        EXPECT_THAT(reached({}), Contains(end));
        EXPECT_THAT(reached({.resultClass = end.className}), Contains(end));
        // A class at the root of the schema has no superclass to ask for.
        if (const broker::Class* parent = classNamed(end.className).superclass) {
            EXPECT_THAT(reached({.resultClass = parent->name}), Contains(end));
        }
        // From here on the filters can match nothing: an indication class is never the end of an
        // association, the two roles do not exist, and the near role cannot be its own far end.
        EXPECT_THAT(reached({.resultClass = "CIM_InstCreation"}), IsEmpty());
        EXPECT_THAT(reached({.role = "NoSuchRole"}), IsEmpty());
        EXPECT_THAT(reached({.resultRole = "NoSuchRole"}), IsEmpty());
        EXPECT_THAT(reached({.role = near.name.str(), .resultRole = near.name.str()}), IsEmpty());
        EXPECT_THAT(must(cim.referenceNames(source, {.resultClass = association, .role = "NoSuchRole"})),
                    IsEmpty());

        // A client that names an ancestor of the association, or none, gets this one among the others.
        EXPECT_THAT(must(cim.associatorNames(source)), Contains(end));
        EXPECT_THAT(must(cim.associatorNames(source, {.assocClass = classNamed(association).superclassName})),
                    Contains(end));

        expectPropertyListHonoured([&](const PropertyList& properties) {
            return must(cim.associators(source, {.assocClass = association}, properties));
        });
        expectPropertyListHonoured([&](const PropertyList& properties) {
            return must(cim.references(source, {.resultClass = association}, properties));
        });
    }

    /// Every association object that is found by starting from an object in the near role.
    Links walkFrom(const Member& near, const Member& far, const std::vector<Path>& known)
    {
        // An end whose class has no provider of its own can be reached only through the association.
        std::vector<Path> sources = namesEverywhere(near.className);
        // Ends that the enumeration did not list are added as sources. This is accepted only if
        // their class has no instance provider. A served class that leaves out an end has a link
        // to an object that does not exist, and the test fails.
        for (const Path& link : known) {
            const Path& end = link[near.name].path();
            if (std::ranges::find(sources, end) != sources.end())
                continue;
            EXPECT_FALSE(isServed(end.className, end.nameSpace)) << end << " does not exist";
            // Added to the list that is searched above, so a further link with the same end does
            // not add it again.
            sources.push_back(end);
        }

        Links found;
        for (const Path& source : sources) {
            const std::vector<Path> links = traverse(source, near, far);
            // The filters are checked once per direction, on the first source that has a link, as
            // found is no longer empty after that.
            if (found.empty() && !links.empty())
                expectFiltersHonoured(links.front(), near, far);
            addTo(found, links);
        }
        return found;
    }

    /// The enumeration if there is one, with whatever either end knows of.
    std::vector<Path> allLinks()
    {
        // An association that cannot be enumerated starts with an empty list here and is known
        // only by what its ends lead to.
        std::vector<Path> links = namesEverywhere(association);
        for (const Member* end : classNamed(association).references)
            for (const Path& source : namesEverywhere(end->className))
                std::ranges::move(must(cim.referenceNames(source, {.resultClass = association})),
                                  std::back_inserter(links));
        return links;
    }

    const std::string association = GetParam().name;
};

TEST_P(AssociationWalk, LeadsFromEitherEndToTheOther)
{
    const std::vector<const Member*>& ends = classNamed(association).references;
    // Has to stop the test, since both ends are indexed below.
    ASSERT_THAT(ends, SizeIs(2));
    const std::vector<Path> known = allLinks();
    EXPECT_TRUE(!known.empty() || isExcused(association, Excuse::NoInstances))
        << "the lab has no " << association;
    Links expected;
    addTo(expected, known);
    // Normally the enumeration must give all known links. With FewerFrom it must give just those
    // found from the excused role: for QUARN_PrimordialPoolSATC these are the links from
    // Antecedent, while the other direction still has to lead to all of them.
    Links toEnumerate = expected;

    for (const auto& [near, far] : {std::pair(ends[0], ends[1]), std::pair(ends[1], ends[0])}) {
        if (isExcused(association, Excuse::FewerFrom, near->name)) {
            toEnumerate = walkFrom(*near, *far, known);
            EXPECT_THAT(toEnumerate, Not(IsEmpty())) << "from " << near->name.str();
        } else if (!isExcused(association, Excuse::NoTraversalFrom, near->name)) {
            EXPECT_EQ(walkFrom(*near, *far, known), expected) << "from " << near->name.str();
        }
    }

    Links enumerated;
    addTo(enumerated, namesEverywhere(association));
    // An empty enumeration is not compared, since an association may be reachable through its ends
    // alone.
    if (!enumerated.empty()) {
        EXPECT_EQ(enumerated, toEnumerate);
    }
}

INSTANTIATE_TEST_SUITE_P(Model, AssociationWalk,
                         testing::ValuesIn(providersOffering(broker::Kind::Association)), testName);

} // namespace
} // namespace quarn::test
