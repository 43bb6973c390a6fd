// The hardware-ID management service of the lab's system alpha.
#pragma once

#include "harness/model_test.h"

#include <nlohmann/json.hpp>

namespace quarn::test {

// Messages of the service begin with this class name, so tests put it before the text they expect.
inline const std::string serviceClass = "QUARN_StorageHardwareIDManagementService";
constexpr uint16_t fc = 2;
constexpr uint16_t iscsi = 5;

using Answer = Response<broker::MethodResult>;

/// The method's code, or NULL.
inline std::string codeOf(const Answer& answer)
{
    return toText(answer.value.returned);
}

// The collection methods take their references as an array of strings, unlike
// DeleteStorageHardwareID, which takes the path itself.
inline Value pathTexts(const std::vector<Path>& paths)
{
    std::vector<Value> elements;
    for (const Path& path : paths)
        elements.emplace_back(toText(path));
    return Value::array(CMPI_string, elements);
}

// Calls go straight to the service's library with alpha as the object. IDs, settings and
// collections are looked up on each call, so a path reflects the state of the lab at that moment.
class HardwareIdTest : public ModelTest {
protected:
    Answer invoke(const std::string& method, const NamedValues& in)
    {
        return service.invoke(alpha, method, in);
    }

    Path create(uint16_t type, const std::string& storageId, const std::string& os = {})
    {
        NamedValues in{{"IDType", type}, {"StorageID", storageId}};
        // Without an OS the argument is left out altogether, and a group made from such an ID is
        // created without an OS type.
        if (!os.empty())
            in.set("Setting", setting(os));
        return must(invoke("CreateStorageHardwareID", in)).out["HardwareID"].path();
    }

    Answer collect(const std::string& name, const std::vector<Path>& ids)
    {
        return invoke("CreateHardwareIDCollection", {{"ElementName", name}, {"HardwareIDs", pathTexts(ids)}});
    }

    Answer addTo(const std::string& group, const std::vector<Path>& ids)
    {
        return invoke("AddHardwareIDsToCollection",
                      {{"Collection", collection(group)}, {"HardwareIDs", pathTexts(ids)}});
    }

    // Takes the ID as clients see it: an FCP name is 16 upper-case digits without colons, such as
    // 200000005E0053AA.
    Path id(const std::string& storageId)
    {
        return find("QUARN_StorageHardwareID", "StorageID", storageId).path;
    }
    Path setting(const std::string& os) { return named("libstorageclientsettingdatacore.so", os); }
    Path collection(const std::string& group) { return named("libhardwareidcollectioncore.so", group); }

    Json group(const std::string& name)
    {
        // Throws when no group has this name, because the list read is then empty.
        return lab.read("alpha", "igroups", {{"initiator-group-name", name}}).at(0);
    }

    /// The names in the hardware-ID cache, oldest first.
    static Texts cached();

    /// The requests that change something, each with the initiator it names.
    Texts changes() const;

    const ImplementationLibrary service = library("libstoragehardwareidmanagementservicecore.so");
    // Must stay below service, which its initializer uses: members are initialized in the order of
    // their declaration.
    const Path alpha = must(service.names("alpha")).at(0);

private:
    Path named(const std::string& file, const std::string& elementName);
};

} // namespace quarn::test
