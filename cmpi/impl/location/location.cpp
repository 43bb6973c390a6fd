// QUARN_Location: where a storage system says it stands.
#include "support/kuri.h"
#include "support/library.h"

using namespace quarn;

namespace {

struct Location {
    std::string name;
    std::string position;
};

constexpr EmptyCMPIProperty empties[] = {
    {CMPI_string, "InstanceID"},
    {CMPI_uint64, "Generation"},
    {CMPI_string, "Caption"},
    {CMPI_string, "Description"},
    {CMPI_string, "ElementName"},
    {CMPI_string, "Address"},
    {},
};

Records<Location> selectLocation(const Query& query)
{
    const kuri::Connection connection(query.filer(), "QUARN_LocationFailed to create connection to server.");
    const kuri::Element request("snmp-status", "QUARN_LocationFailed to create 'snmp-status' API.");
    const kuri::Reply reply = kuri::call(connection.get(), request);
    const std::string position = reply.text("location") ? reply.text("location") : "Empty";
    return Location{"QUARN:" + std::string(query.filer().mFilerID) + ":" + position, position};
}

/// The key holds everything there is to know, so the storage system is not asked.
Records<Location> _exists(Lookup& lookup)
{
    const char* key = keyOf(lookup.path(), "Name").text();
    if (!key)
        throw Error("QUARN_LocationFailed to get the key Name");

    Location location{key};
    const size_t first = location.name.find(':');
    if (first == std::string::npos || first + 1 == location.name.size())
        throw Error("QUARN_LocationFailed to extract serial number in Name");
    const size_t second = location.name.find(':', first + 1);
    lookup.useSystem(location.name.substr(first + 1, second - first - 1));
    if (second != std::string::npos)
        location.position = location.name.substr(second + 1);
    return location;
}

void getObjectPath(PathBuilder& out, const Location& location)
{
    out.key("Name", location.name);
    out.key("PhysicalPosition", location.position);
}

constexpr Library<Location> library{
    .className = "QUARN_Location",
    .select = selectLocation,
    .find = _exists,
    .keys = getObjectPath,
    .empties = empties,
    .notFound = "QUARN_LocationNo such instance.",
    .outOfMemory = "QUARN_LocationInsufficient memory.",
    .failedLookup = FailedLookup::CountsAsAbsent,
};

} // namespace

QUARN_IMPLEMENTATION_LIBRARY(library)
