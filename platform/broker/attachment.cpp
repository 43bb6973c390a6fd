/*
 * Lets a thread that a provider started itself use the broker. An attached thread prepares a copy
 * of its context, the new thread attaches with it, which opens a Scope, and later detaches, which
 * closes the scope and releases the context. The state lives in one thread-local Attachment, whose
 * end reports and tidies up what the thread left behind.
 */
#include "broker/attachment.h"

#include "broker/objects.h"
#include "broker/server.h"

namespace quarn::broker {
namespace {

struct Attachment {
    std::optional<Scope> scope;
    const ContextObject* context = nullptr;
    std::vector<ObjectPool> lingering;

    ~Attachment() { end(); }

    // Needs an attached thread, since it dereferences the context. The scope ends before the
    // context it was opened for is released.
    void detach()
    {
        scope.reset();
        releaseLasting(*std::exchange(context, nullptr));
    }

    void end()
    {
        if (scope) {
            noteViolation("a thread ended without detachThread");
            detach();
        }
        // The second end, at the very exit of the thread, must not read a server that may be gone.
        if (lingering.empty())
            return;
        const Server* running = runningServer();
        if (running && running->options.dialect.freesEnumerationsTwiceAtThreadEnd &&
            std::ranges::any_of(lingering,
                                [](const ObjectPool& objects) { return objects.holds<EnumerationObject>(); }))
            noteViolation(
                "a thread ended holding an enumeration, which the server then frees with its array, "
                "and the array once more");
        lingering.clear();
    }
};

thread_local Attachment tAttachment;

} // namespace

CMPIContext* prepareAttachThread(const CMPIBroker*, const CMPIContext* context)
{
    return answer(__func__, nullptr, [&] {
        mayFail();
        Scope& caller = Scope::required();
        auto copy = std::make_unique<ContextObject>(ContextObject::of(context));
        // Both servers read each entry's name into a string of the calling thread's, which goes only with
        // its scope: a thread that prepares for each poll and lives on piles them up.
        for (const NamedValue& entry : copy->entries)
            caller.make<StringObject>(&entry.name.str());
        ContextObject* result = copy.get();
        result->prepared = true;
        // Ownership passes on here, so the plain pointer had to be taken before. The context then
        // lasts until a detach releases it.
        keepLasting(std::move(copy), "a context from prepareAttachThread");
        return result;
    });
}

CMPIStatus attachThread(const CMPIBroker*, const CMPIContext* handle)
{
    return perform(__func__, [&] {
        ContextObject& context = ContextObject::of(handle);
        if (Scope::current())
            throw Violation(CMPI_RC_ERR_FAILED, "the thread is already attached");
        if (!context.prepared)
            throw Violation(CMPI_RC_ERR_INVALID_HANDLE, "the context is not fresh from prepareAttachThread");
        mayFail();
        // Each prepared context is good for one attach; a second try with it fails the test above.
        context.prepared = false;
        tAttachment.context = &context;
        tAttachment.scope.emplace(context.provider);
    });
}

CMPIStatus detachThread(const CMPIBroker*, const CMPIContext* context)
{
    return perform(__func__, [&] {
        // The handle is only compared, not read, so a stale one does no harm. The last test
        // refuses a detach while another scope is open on top of this one.
        if (!tAttachment.scope || tAttachment.context != context || Scope::current() != &*tAttachment.scope)
            throw Violation(CMPI_RC_ERR_FAILED, "the thread is not attached with this context");
        // The objects must be taken out before detach destroys their scope. They then last until
        // the thread ends, and empty pools are left out because end() takes an empty list as
        // nothing to do.
        if (!dialect().freesAtDetach)
            if (ObjectPool objects = tAttachment.scope->takeObjects(); !objects.empty())
                tAttachment.lingering.push_back(std::move(objects));
        tAttachment.detach();
    });
}

void endAttachment()
{
    tAttachment.end();
}

} // namespace quarn::broker
