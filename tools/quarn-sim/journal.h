#pragma once

#include "wire.h"

#include <atomic>
#include <mutex>

namespace quarn::sim {

/// What the storage systems were asked. Requests are kept only on demand, since a lab may run for days.
class Journal {
public:
    void keepRequests() { mKeeping = true; }
    void noteConnection() { ++mConnections; }
    int connections() const { return mConnections; }

    void noteRequest(const std::string& system, const Request& request)
    {
        if (!mKeeping)
            return;
        Json entry{{"system", system}, {"name", request.name}, {"arguments", request.arguments}};
        const std::lock_guard lock(mMutex);
        mRequests.push_back(std::move(entry));
    }

    Json requests() const
    {
        const std::lock_guard lock(mMutex);
        return mRequests;
    }

    void clear()
    {
        const std::lock_guard lock(mMutex);
        mRequests.clear();
        mConnections = 0;
    }

private:
    std::atomic<bool> mKeeping = false;
    std::atomic<int> mConnections = 0;
    mutable std::mutex mMutex;
    Json mRequests = Json::array();
};

} // namespace quarn::sim
