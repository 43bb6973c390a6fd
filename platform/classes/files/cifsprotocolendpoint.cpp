// QUARN_CIFSProtocolEndpoint: one for each storage system on which CIFS is enabled.
#include "support/files.h"

using namespace quarn;

namespace {

constexpr const char* className = "QUARN_CIFSProtocolEndpoint";
constexpr TCPTarget cifs{"CIFS", "445", ProtocolIFType::Cifs};

constexpr Library<TCPTarget> library{
    .className = className,
    .select = [](const Query& query) { return getTCPTargets(query.filer(), cifs, nullptr); },
    .keys = fileEndpointKeys,
    .properties = [](InstanceBuilder& out,
                     const TCPTarget& endpoint) { describeFileEndpoint(out, endpoint, className); },
};

} // namespace

QUARN_IMPLEMENTATION_LIBRARY(library)
