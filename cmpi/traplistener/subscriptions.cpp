/*
 * Keeps the subscriptions in order of arrival and calls those whose number equals that of a trap.
 * Changes to the list also point the log at the broker of its first entry. Callbacks run with
 * mMutex held, so they must not add or remove subscriptions themselves: that would lock the mutex
 * a second time.
 */
#include "subscriptions.h"

#include "log.h"
#include "support/records.h"
#include "support/text.h"

#include <algorithm>

namespace quarn::traps {
namespace {

Owned<varListData> alloc_varList(const Trap::Variable& variable)
{
    Owned element(static_cast<varListData*>(allocated(vrkcalloc(1, sizeof(varListData)))));
    element->name = newText(variable.name);
    element->data.mdata_chars = newText(variable.text);
    element->mDataType = CMPI_charsptr;
    element->free_node_data = vrkfree;
    return element;
}

// Builds a new list for each subscriber, so none sees what another did to it. The list and the
// address last only for the call, and a callback must copy what it keeps.
void deliver(const Trap& trap, const SNMPTrapSubscription& subscription)
{
    Records<varListData> variables;
    for (const Trap::Variable& variable : trap.strings)
        variables.add(alloc_varList(variable));
    const OwnedList<varListData> list(std::move(variables).release());
    subscription.mCallbackFPtr(trap.number, trap.address.c_str(), subscription.mCallbackData, list.get());
}

} // namespace

Subscriptions::~Subscriptions()
{
    logThrough(nullptr);
}

Subscriptions::List::iterator Subscriptions::find(const char* providerName, long trap)
{
    return std::ranges::find_if(mList, [&](const SNMPTrapSubscription& subscription) {
        // Provider names match whatever their case, but the number must match too.
        return subscription.mTrapType == trap &&
               equalsIgnoringCase(subscription.mProvClassName.c_str(), providerName);
    });
}

void Subscriptions::add(SNMPTrapSubscription subscription)
{
    const std::lock_guard lock(mMutex);
    if (find(subscription.mProvClassName.c_str(), subscription.mTrapType) == mList.end())
        mList.push_back(std::move(subscription));
    // The list cannot be empty here: either the subscription was found or it has just been added.
    logThrough(mList.front().mBroker);
}

void Subscriptions::remove(const char* providerName, long trap)
{
    const std::lock_guard lock(mMutex);
    if (const auto found = find(providerName, trap); found != mList.end())
        mList.erase(found);
    // If the first of two subscriptions goes, the log moves to the second one's broker; after the
    // last, logging stops.
    logThrough(mList.empty() ? nullptr : mList.front().mBroker);
}

void Subscriptions::handleNewTrap(const Trap& trap)
{
    const std::lock_guard lock(mMutex);
    for (const SNMPTrapSubscription& subscription : mList)
        if (subscription.mTrapType == trap.number && subscription.mCallbackFPtr)
            guarded(nullptr, [&] { deliver(trap, subscription); }); // One that fails is only passed over.
}

} // namespace quarn::traps
