/*
 * Describes a storage system for CIM: its operational and health status, its identifying
 * properties and the numbers of its version. getQUARNStorageSystem returns a structure that owns
 * the system information inside it, and freeQUARNStorageSystem releases both.
 */
#include "cmpikit/system.h"

#include "support/cim_values.h"
#include "support/systems.h"

#include <arpa/inet.h>

#include <algorithm>
#include <charconv>

using namespace quarn;

namespace {

const char* descriptionOf(const char* host)
{
    // Large enough for both kinds of address, so one buffer serves both calls.
    in6_addr address{};
    if (inet_pton(AF_INET, host, &address) == 1)
        return "Ipv4 Address";
    // Whatever is not a numeric address counts as a domain name, even a short one such as
    // "filer1". No name is looked up.
    return inet_pton(AF_INET6, host, &address) == 1 ? "Ipv6 Address" : "Fully Qualified Domain Name";
}

} // namespace

void freeQUARNStorageSystem(QUARNStorageSystem* system)
{
    // The information must be freed before the structure that points to it. Null is accepted.
    if (system)
        freeQUARNSysInfo(system->mSysInfo);
    delete system;
}

void freeQUARNStorageSystems(VRKList systems)
{
    VRKList_free(systems,
                 [](void* system) { freeQUARNStorageSystem(static_cast<QUARNStorageSystem*>(system)); });
}

QUARNStorageSystem* getQUARNStorageSystem(const CMPIBroker* broker, CMPIStatus* status, const Filer* filer,
                                          int, int)
{
    return guarded(broker, status, [&] {
        Owned<QUARNSysInfo> info = readSystemInfo(*filer);
        auto condition = std::pair(OperationalStatus::Ok, HealthState::Ok);
        // Being offline is tested first, so a system that is both offline and degraded reports the
        // critical failure.
        if (!info->mOnline)
            condition = {OperationalStatus::Error, HealthState::CriticalFailure};
        else if (info->mDegraded)
            condition = {OperationalStatus::Degraded, HealthState::Degraded};
        // release hands the information over to the new structure; until then info would free it
        // if something threw.
        return new QUARNStorageSystem{info.release(), static_cast<uint16_t>(condition.first),
                                      static_cast<uint16_t>(condition.second)};
    });
}

void setOtherIdentifyingInfo(const CMPIBroker* broker, const Filer* filer, CMPIInstance* instance,
                             CMPIStatus* status)
{
    guarded(broker, status, [&] {
        setProperty(instance, "OtherIdentifyingInfo", toValue(broker, std::vector{filer->mHost}));
        // The two arrays belong together by position: the first description tells what kind of
        // name the first identifier is.
        setProperty(instance, "IdentifyingDescriptions",
                    toValue(broker, std::vector{descriptionOf(filer->mHost)}));
    });
}

void setDedicated(const CMPIBroker* broker, CMPIInstance* instance, CMPIStatus* status)
{
    guarded(broker, status, [&] {
        const std::vector purposes{Dedicated::Storage, Dedicated::BlockServer, Dedicated::FileServer};
        setProperty(instance, "Dedicated", toValue(broker, purposes));
    });
}

void getQUARNVersion(const char* version, unsigned* major, unsigned* minor, unsigned* micro)
{
    const std::string_view text = version ? version : "";
    // Skips any words before the first digit. Without a digit this is the end of the text, and all
    // three numbers keep the caller's values.
    const char* next = text.data() + std::min(text.find_first_of("0123456789"), text.size());
    for (unsigned* number : {major, minor, micro}) {
        const auto [stop, error] = std::from_chars(next, text.data() + text.size(), *number);
        // A number is stored before the character after it is examined. "Release 9.1.2: x" gives
        // 9, 1 and 2; "8.2" gives 8 and 2 and leaves micro alone, so callers must set the numbers
        // beforehand.
        if (error != std::errc() || *stop != '.')
            return;
        next = stop + 1;
    }
}
