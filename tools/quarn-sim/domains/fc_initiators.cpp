// The Fibre Channel ports through which a storage system reaches its own disks.
#include "domain.h"

namespace quarn::sim {
namespace {

const TableSchema ports{
    .name = "fc-initiators",
    .noun = "FC initiator port",
    .key = "port-name",
    .required = {"adapter"},
    .defaults = {{"state", "online"},
                 {"topology", "loop"},
                 {"speed", 4'000'000'000},
                 {"max-speed", 4'000'000'000},
                 {"max-frame-size", 2048}},
};

const Listing portListing{
    .request = "fc-initiator-list-info",
    .container = "fc-initiators",
    .record = "fc-initiator-info",
    .table = "fc-initiators",
};

const Registration registration({.tables = {ports}, .listings = {portListing}});

} // namespace
} // namespace quarn::sim
