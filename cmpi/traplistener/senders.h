// The addresses from which traps are believed: those of the managed storage systems.
#pragma once

#include "wbemquarni/filer.h"

#include <netinet/in.h>

#include <condition_variable>
#include <map>
#include <set>
#include <string>
#include <thread>

namespace quarn::traps {

/// Names and interfaces change, so a thread looks them up again: now and then, and soon after a stranger.
class Senders {
public:
    /// Throws when the interfaces cannot be read. The host's own address counts even then.
    void add(const Filer& filer);
    void remove(const Filer& filer);

    /// Never waits for the network.
    bool admits(in_addr sender);

private:
    using Addresses = std::set<in_addr_t>;
    struct System {
        Addresses ofHost;
        Addresses ofInterfaces;
    };

    void lookUp(const Filer& filer);
    void store(const Filer& filer, Addresses System::*kind, Addresses addresses);
    void keepFresh(const std::stop_token& stop);

    std::mutex mMutex;
    std::map<std::string, System> mSystems;
    bool mSawStranger = false;
    std::condition_variable_any mWake;
    std::jthread mRefresher{[this](const std::stop_token& stop) { keepFresh(stop); }};
};

} // namespace quarn::traps
