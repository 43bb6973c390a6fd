// The network addresses that a storage system says it has.
#pragma once

#include "support/kuri.h"
#include "support/records.h"
#include "wbemquarni/network.h"

namespace quarn {

/// `failure` is the message when no connection can be opened.
inline Records<QUARNIPInfo> readAddresses(const Filer& filer, const char* failure = nullptr)
{
    const kuri::Connection connection(filer, failure);
    return checked([&](QUARNStatus* status) {
        return Records<QUARNIPInfo>::adopt(getIPInfoCLI(status, connection.get(), nullptr, 1, 0));
    });
}

} // namespace quarn
