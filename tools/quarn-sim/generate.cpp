/*
 * Fills a lab with uniform made-up systems, numbered from 1. Each gets its access data, then an
 * aggregate with disks, volumes and LUNs, then a host group to which the first LUNs are mapped.
 * Names and paths follow from the indices alone, so the tables agree with one another.
 */
#include "generate.h"

#include <fmt/core.h>

namespace quarn::sim {
namespace {

enum class Kind { Aggregate = 1, Volume };

// Volume 10 of system 1 gives 00000001-0002-4000-8000-00000000000a, in hexadecimal. The kind keeps
// an aggregate and a volume of equal index apart.
std::string uuid(int system, Kind kind, int index)
{
    return fmt::format("{:08x}-{:04x}-4000-8000-{:012x}", system, static_cast<int>(kind), index);
}

// Deals the LUNs out to the volumes in turn: with 3 volumes, index 7 gives /vol/vol1/lun7. The
// number of volumes must not be 0.
std::string lunPath(const LabSize& size, int index)
{
    return fmt::format("/vol/vol{}/lun{}", index % size.volumes, index);
}

void addBlockStorage(Tables& tables, const LabSize& size, int system)
{
    tables["aggregates"].insert({{"name", "aggr0"}, {"uuid", uuid(system, Kind::Aggregate, 0)}});
    for (const char* name : {"0a.00", "0a.02", "0a.03"})
        tables["disks"].insert({{"name", name}, {"raid-group", "/aggr0/plex0/rg0"}});
    tables["disks"].insert({{"name", "0a.01"}, {"raid-state", "spare"}});
    for (int i = 0; i < size.volumes; ++i)
        tables["volumes"].insert({{"name", fmt::format("vol{}", i)},
                                  {"uuid", uuid(system, Kind::Volume, i)},
                                  {"containing-aggregate", "aggr0"},
                                  {"is-root", i == 0}});
    for (int i = 0; i < size.luns; ++i)
        tables["luns"].insert(
            {{"path", lunPath(size, i)}, {"serial-number", fmt::format("G{:03}{:08}", system, i)}});
}

void addMasking(Tables& tables, const LabSize& size)
{
    tables["igroups"].insert({{"initiator-group-name", "hosts"},
                              {"initiator-group-type", "fcp"},
                              {"initiators", Json::array({"10:00:00:00:5e:00:53:01"})}});
    // The number mapped must not exceed that of the LUNs, or maps would name paths that no LUN
    // has; readSize sees to that.
    for (int i = 0; i < size.mapped; ++i)
        tables["lun-maps"].insert(
            {{"initiator-group-name", "hosts"}, {"path", lunPath(size, i)}, {"lun-id", i}});
}

} // namespace

void generateSystems(const LabSize& size, LabSystems& systems)
{
    for (int i = 1; i <= size.systems; ++i) {
        LabSystem& system = systems.emplace_back();
        system.access.name = fmt::format("system{}", i);
        system.access.host = fmt::format("127.0.0.{}", 100 + i);
        system.access.https = size.https;
        system.tables["system-info"].insert({{"system-name", system.access.name},
                                             {"system-id", fmt::format("{:010}", i)},
                                             {"system-serial-number", fmt::format("{:012}", i)}});
        addBlockStorage(system.tables, size, i);
        addMasking(system.tables, size);
    }
}

} // namespace quarn::sim
