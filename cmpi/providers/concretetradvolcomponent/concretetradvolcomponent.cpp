#include "support/association_provider.h"

#include "filters/block.h"

using namespace quarn;

namespace {

CMPIArray* fromConcretePool(const Traversal& from)
{
    return from.ask(DEVICENAME_CONCRETEPOOL, from.nameInInstanceId());
}

CMPIArray* fromExtent(const Traversal& from)
{
    return from.ask(CONCRETEPOOL_FILTER_CONCRETEEXTENT, from.key("DeviceID"));
}

constexpr Association association{
    .a = {"QUARN_ConcretePool", "GroupComponent", "libconcretepoolcore.so", fromConcretePool},
    .b = {"QUARN_ConcreteExtent", "PartComponent", "libconcreteextentcore.so", fromExtent},
};

} // namespace

QUARN_ASSOCIATION_PROVIDER(QUARN_ConcreteTradVolComponent, association)
