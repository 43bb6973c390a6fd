#include "support/instance_provider.h"

namespace {
constexpr quarn::FrontEnd frontEnd{.library = "libcapacityutilizationcollectioncore.so"};
}
QUARN_INSTANCE_PROVIDER(QUARN_CapacityUtilizationCollection, frontEnd)
