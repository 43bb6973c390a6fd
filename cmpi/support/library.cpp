#include "support/library.h"

namespace quarn {

const Filer& Lookup::useSystemName(const char* keyName)
{
    std::string systemName = key(keyName);
    useSystem(hostInSystemName(broker(), systemName));
    mSystemName = std::move(systemName); // The instance repeats it as the client wrote it.
    return filer();
}

std::string Lookup::useInstanceId(const char* keyName)
{
    InstanceId id = splitInstanceId(key(keyName));
    useSystem(id.host, id.port);
    return std::move(id.name);
}

const Filer& Lookup::useSystem(const std::string& host, unsigned port)
{
    mOwnedFiler = managedSystem(call(), path(), host, port);
    mFiler = mOwnedFiler.get();
    return filer();
}

Filer* Lookup::releaseFiler()
{
    mFiler = nullptr;
    return mOwnedFiler.release();
}

Query Lookup::enumerationOfOwnSystem()
{
    if (keyOf(path(), "InstanceID").isMissing())
        useSystemName();
    else
        useInstanceId();
    return {*this, mForm};
}

bool Lookup::names(Path candidate) const
{
    for (const Key& wanted : keysOf(candidate)) {
        const Datum given = keyOf(path(), wanted.name);
        if (!equalsIgnoringCase(given.text(), wanted.value.text()) || given.number() != wanted.value.number())
            return false;
    }
    return true;
}

Records<QUARNSysInfo> onePerSystem(const Query& query)
{
    return readSystemInfo(query.filer());
}

Records<QUARNSysInfo> systemNamedIn(Lookup& lookup, const char* keyName, const char* QUARNSysInfo::*field)
{
    const std::string name = lookup.useInstanceId(keyName);
    Records<QUARNSysInfo> found = readSystemInfo(lookup.filer());
    found.keepIf([&](const QUARNSysInfo& system) { return equalsIgnoringCase(name, system.*field); });
    return found;
}

} // namespace quarn
