#include "support/instance_provider.h"

namespace {
constexpr quarn::FrontEnd frontEnd{
    .library = "libexportedsharecapabilitiescore.so",
    .enumeration = quarn::Enumeration::SkipFailingSystems,
};
}
QUARN_INSTANCE_PROVIDER(QUARN_ExportedShareCapabilities, frontEnd)
