/*
 * Turns the settings into Filer records for the providers and turns failures into CMPI statuses.
 * Each lookup takes the settings in force once and works on that snapshot, so a change made
 * meanwhile does not mix into its result. Initialization remembers the broker for the calling
 * thread and then takes up unfinished jobs.
 */
#include "cmpikit/kit.h"

#include "job_store.h"
#include "managed.h"
#include "settings/settings.h"
#include "support/records.h"
#include "support/text.h"
#include "thread_broker.h"

#include <fmt/format.h>

#include <mutex>
#include <set>

using namespace quarn;

namespace {

// Each thread has its own, null until setThreadBroker is called on that thread.
thread_local const CMPIBroker* gThreadBroker;

Owned<Filer> filerOf(const settings::StorageSystem& system)
{
    // The record below only borrows its strings, so password must stay in scope until copyFiler
    // has run.
    const std::string password = system.password();
    const Filer filer{.mFilerID = system.id.c_str(),
                      .mHost = system.host.c_str(),
                      .mUserName = system.user.c_str(),
                      .mPwd = password.c_str(),
                      .mComType = system.https ? MX_HTTPS : MX_HTTP,
                      .mPort = system.port,
                      .mDevice = MX_FILER};
    return Owned(allocated(copyFiler(&filer)));
}

/// A copy that outlives any change of the settings.
const char* lasting(const std::string& name)
{
    static std::mutex mutex;
    static auto& names = *new std::set<std::string>;
    const std::lock_guard lock(mutex);
    // A set does not move its elements, so earlier pointers stay valid as names are added. Asking
    // for the same name again gives the same pointer, and memory grows only with the number of
    // different names.
    return names.insert(name).first->c_str();
}

} // namespace

const CMPIBroker* kit::threadBroker()
{
    return gThreadBroker;
}

Owned<Filer> kit::filerWithId(const std::string& id)
{
    // Holds the snapshot through the loop, as system refers into it. An id that is not configured
    // gives an empty result, not an error.
    const auto inForce = settings::current();
    for (const settings::StorageSystem& system : inForce->systems)
        if (equalsIgnoringCase(system.id, id))
            return filerOf(system);
    return {};
}

void initCMPIKit(const CMPIBroker* broker)
{
    setThreadBroker(broker);
    // No provider lists the job of a file system's deletion, so after a restart nothing else would ask for
    // it.
    kit::resumeJobs(broker);
}

void setThreadBroker(const CMPIBroker* broker)
{
    gThreadBroker = broker;
}

void raiseCMPIError(const CMPIBroker* broker, CMPIStatus* status, CMPIrc code, const char* text)
{
    // Without a status the failure is dropped; without a broker or a text the code is still set,
    // with no message.
    if (status)
        *status = {code, broker && text ? broker->eft->newString(broker, text, nullptr) : nullptr};
}

void raiseFormattedError(const CMPIBroker* broker, CMPIStatus* status, CMPIrc code, const char* format,
                         const char* first, const char* second)
{
    // Always ends in the throw, which guarded turns into the status.
    guarded(broker, status, [&] {
        std::string text = format;
        size_t at = 0;
        for (const char* argument : {first, second}) {
            if ((at = text.find("%s", at)) == text.npos)
                break;
            const std::string_view replacement = argument ? argument : "";
            text.replace(at, 2, replacement);
            // Steps past the inserted text, so a "%s" inside the first argument is not taken for
            // the second place. "%s: %s" with "50%s" and "x" gives "50%s: x". A null argument is
            // inserted as nothing, and text without a place left ends the loop.
            at += replacement.size();
        }
        throw Error(code, text);
    });
}

void raiseCMPIErrorQUARN(const CMPIBroker* broker, CMPIStatus* status, const QUARNStatus* failure)
{
    // A status without a failure leaves the CMPI status untouched.
    if (checkStatus(failure))
        raiseCMPIError(broker, status, CMPI_RC_ERR_FAILED, failure->mErrString);
}

void logDebugStatus(const CMPIBroker* broker, const char* className, const char* text)
{
    broker->eft->logMessage(broker, CMPI_DEV_DEBUG, className, text, nullptr);
}

VRKList getFilers(CMPIStatus* status, const CMPIBroker* broker, const CMPIContext*, const CMPIObjectPath*)
{
    return guarded(broker, status, [] {
        const auto inForce = settings::current();
        Records<Filer> filers;
        for (const settings::StorageSystem& system : inForce->systems)
            filers.add(filerOf(system));
        return std::move(filers).release();
    });
}

Filer* getFilerByName(CMPIStatus* status, const CMPIBroker* broker, const CMPIContext*, const CMPIObjectPath*,
                      const char* name, unsigned port)
{
    // Port 0 fits every system; any other must equal the configured one as well as the name
    // matching. If several systems fit, the first in the settings wins.
    return guarded(broker, status, [&] {
        const auto inForce = settings::current();
        // Identifiers first: one system's identifier may be another's host.
        for (const auto member : {&settings::StorageSystem::id, &settings::StorageSystem::host})
            for (const settings::StorageSystem& system : inForce->systems)
                if (equalsIgnoringCase((system.*member).c_str(), name) && (port == 0 || port == system.port))
                    return filerOf(system).release();
        throw Error(CMPI_RC_ERR_NOT_FOUND,
                    fmt::format("No storage system \"{}\" is managed", name ? name : ""));
    });
}

const char* getQUARNNamespace(const CMPIBroker* broker, CMPIStatus* status)
{
    // The pointer comes from lasting(), so it outlives the snapshot it was read from and must not
    // be freed.
    return guarded(broker, status, [] { return lasting(settings::current()->productNamespace); });
}

const char* getINTEROPNamespace(const CMPIBroker* broker, CMPIStatus* status)
{
    return guarded(broker, status, [] { return lasting(settings::current()->interopNamespace); });
}

char* getSMISAgentVersionString(const CMPIBroker* broker, CMPIStatus* status)
{
    return guarded(broker, status, [] { return newText(QUARN_VERSION); });
}
