// Who wants which trap.
#pragma once

#include "cmpikit/traps.h"

#include <mutex>
#include <string>
#include <vector>

namespace quarn::traps {

struct Trap {
    struct Variable {
        std::string name;
        std::string text;
    };

    long number;
    std::string address;
    std::vector<Variable> strings;
};

struct SNMPTrapSubscription {
    std::string mProvClassName;
    void* mCallbackData;
    long mTrapType;
    SNMP_TRAP_CBFPTR mCallbackFPtr;
    const CMPIBroker* mBroker;
};

/// A provider's broker dies when the provider is unloaded, so the log always goes through that of the oldest
/// subscription that is still here.
class Subscriptions {
public:
    ~Subscriptions();

    /// Of two for the same provider and trap, the first stays.
    void add(SNMPTrapSubscription subscription);
    void remove(const char* providerName, long trap);
    void handleNewTrap(const Trap& trap);

private:
    using List = std::vector<SNMPTrapSubscription>;

    List::iterator find(const char* providerName, long trap);

    std::mutex mMutex; ///< Held while callbacks run, so that none runs after its removal.
    List mList;
};

} // namespace quarn::traps
