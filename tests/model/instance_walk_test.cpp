/*
 * Checks an instance provider through the broker: names and instances must agree, property lists
 * must be kept to, and what is listed must read back the same. Creating and querying must be
 * refused as not supported. Objects of subclasses are taken out of the listings first, so the
 * checks cover only the class being walked.
 */
#include "walk.h"

namespace quarn::test {
namespace {

class InstanceWalk : public Walk {
protected:
    /// Without the subclasses that have providers, and walks, of their own.
    std::vector<Instance> ownInstances(const PropertyList& properties = {})
    {
        std::vector<Instance> objects = instances(className, properties);
        std::erase_if(objects, [&](const Instance& object) { return isOfSubclass(object.path); });
        return objects;
    }

    std::vector<Path> ownNames()
    {
        std::vector<Path> paths = names(className);
        std::erase_if(paths, [&](const Path& path) { return isOfSubclass(path); });
        return paths;
    }

    bool isOfSubclass(const Path& path) const
    {
        // The class itself has to be ruled out by name, since isA also holds for a class and
        // itself.
        return !broker::sameName(path.className, className) && cim.schema().isA(path.className, className);
    }

    const std::string className = GetParam().name;
};

TEST_P(InstanceWalk, Holds)
{
    const std::vector<Instance> objects = ownInstances();
    expectListingsAgree(className, ownNames(), objects);
    expectPropertyListHonoured([&](const PropertyList& properties) { return ownInstances(properties); });

    if (!objects.empty() && !isExcused(className, Excuse::NoReadBack)) {
        for (const Instance& object : objects)
            expectSameObject(get(object.path), object);
        // Reads only the first object, put in a vector because the check works on lists.
        expectPropertyListHonoured([&](const PropertyList& properties) {
            return std::vector{get(objects.front().path, properties)};
        });
    }

    // With nothing listed, a bare class name stands in, so the refusal to create is tested for
    // empty classes too.
    const Instance specimen = objects.empty() ? Instance{{.className = className}} : objects.front();
    EXPECT_THAT(cim.create(specimen), FailsWith(CMPI_RC_ERR_NOT_SUPPORTED));
    EXPECT_THAT(cim.query(className, "SELECT * FROM " + className), FailsWith(CMPI_RC_ERR_NOT_SUPPORTED));
}

INSTANTIATE_TEST_SUITE_P(Model, InstanceWalk, testing::ValuesIn(providersOffering(broker::Kind::Instance)),
                         testName);

} // namespace
} // namespace quarn::test
