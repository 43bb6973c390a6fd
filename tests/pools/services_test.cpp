/*
 * Checks through PoolTest that the pool services and capabilities refuse the methods they declare
 * and promise no actions. Both tests start from the first listed instance of a class.
 */
#include "pools.h"

namespace quarn::test {
namespace {

using PoolServices = PoolTest;

TEST_F(PoolServices, EveryDeclaredMethodSaysItIsNotSupported)
{
    for (const char* className :
         {"QUARN_StorageConfigurationService", "QUARN_PrimordialPoolCapabilities", "QUARN_ConcretePool"}) {
        const Path path = names(className).at(0);
        // Climbing through the superclasses brings in inherited methods too, invoked on the same
        // path. The answer must be 1 and carry the declared return type, so the right number in
        // the wrong type fails.
        for (const broker::Class* type = cim.schema().find(className); type; type = type->superclass)
            for (const broker::Method& method : type->ownMethods) {
                const Value code = must(cim.invoke(path, method.name.str())).returned;
                EXPECT_EQ(code, 1) << method.name.str();
                EXPECT_EQ(code.type(), method.returnType) << method.name.str();
            }
    }
}

TEST_F(PoolServices, CapabilitiesPromiseNoAction)
{
    EXPECT_THAT(associators(names("QUARN_StorageConfigurationService").at(0), "CIM_ElementCapabilities"),
                testing::AllOf(SizeIs(2), Each(HasProperties({{"SupportedSynchronousActions", "{}"},
                                                              {"SupportedAsynchronousActions", "{}"}}))));
}

} // namespace
} // namespace quarn::test
