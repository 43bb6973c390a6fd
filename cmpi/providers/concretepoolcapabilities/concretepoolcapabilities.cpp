#include "support/association_provider.h"

#include "filters/block.h"

using namespace quarn;

namespace {

CMPIArray* fromConcretePool(const Traversal& from)
{
    return from.ask(from.nameInInstanceId());
}

CMPIArray* fromConcreteCapabilities(const Traversal& from)
{
    return from.ask(CONCRETEPOOL_FILTER_NAME, from.nameInInstanceId());
}

constexpr Association association{
    .a = {"QUARN_ConcretePool", "ManagedElement", "libconcretepoolcore.so", fromConcretePool},
    .b = {"QUARN_ConcretePoolStorageCapabilities", "Capabilities",
          "libconcretepoolstoragecapabilitiescore.so", fromConcreteCapabilities},
};

} // namespace

QUARN_ASSOCIATION_PROVIDER(QUARN_ConcretePoolCapabilities, association)
