// One path of a class alone for each class that a request asks for, rather than one for each instance.
#include "cmpikit/objects.h"

#include "support/cim.h"
#include "wbemquarni/request.h"

#include <cstring>
#include <string_view>

using namespace quarn;

namespace {

/// Names that do not fit are not kept, and get a path each time.
struct ClassOnlyPath {
    uint64_t request;
    const CMPIBroker* broker;
    bool hasNamespace;
    char namespaceName[64];
    char className[64];
    CMPIObjectPath* path;
};

constexpr size_t pathsKept = 8;

// Plain values: a thread-local with a destructor would keep the library loaded after the server unloads it.
thread_local ClassOnlyPath tPaths[pathsKept];
thread_local size_t tNext;

bool fits(std::string_view name, const char (&room)[64])
{
    return name.size() < sizeof room;
}

} // namespace

CMPIObjectPath* getClassOnlyPath(const CMPIBroker* broker, CMPIStatus* status, const char* namespaceName,
                                 const char* className)
{
    return guarded(broker, status, [&] {
        const uint64_t request = currentQUARNRequest();
        // Every instance of a request asks, so the texts are compared as they are, without measuring them.
        for (const ClassOnlyPath& kept : tPaths)
            if (request && kept.request == request && kept.broker == broker &&
                kept.hasNamespace == (namespaceName != nullptr) &&
                std::strcmp(className ? className : "", kept.className) == 0 &&
                std::strcmp(namespaceName ? namespaceName : "", kept.namespaceName) == 0)
                return kept.path;
        const std::string_view space = namespaceName ? namespaceName : "";
        const std::string_view name = className ? className : "";

        CMPIObjectPath* path = newPath(broker, namespaceName, className);
        if (request && fits(space, ClassOnlyPath{}.namespaceName) && fits(name, ClassOnlyPath{}.className)) {
            ClassOnlyPath& kept = tPaths[tNext++ % pathsKept];
            kept = {request, broker, namespaceName != nullptr, {}, {}, path};
            space.copy(kept.namespaceName, space.size());
            name.copy(kept.className, name.size());
        }
        return path;
    });
}
