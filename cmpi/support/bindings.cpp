#include "support/bindings.h"

#include "cmpikit/associations.h"

namespace quarn {

CMPIArray* InstanceLibrary::enumerate(const Call& call, Path path, const Filer* filer, Form form,
                                      PropertyList properties) const
{
    return checked([&](CMPIStatus* status) {
        if (form == Form::Names)
            return (*this)->mEnumInstNames(call.broker, call.context, status, path, filer);
        return (*this)->mEnumInstances(call.broker, call.context, status, path, filer, properties);
    });
}

CMPIArray* AssociatorLibrary::select(const Call& call, Path source, const Filer* filer, Hint hint1,
                                     Hint hint2, Form form, PropertyList properties) const
{
    return checked([&](CMPIStatus* status) {
        if (form == Form::Names)
            return (*this)->mGetPaths(call.broker, call.context, status, source, filer, hint1.value(),
                                      hint2.value());
        return (*this)->mGetInstances(call.broker, call.context, status, source, filer, hint1.value(),
                                      hint2.value(), properties);
    });
}

Verdict verify(const Call& call, Path path, const char* library)
{
    Verdict verdict;
    verdict.kind = checked([&](CMPIStatus* status) {
        return verifyObject(call.broker, call.context, path, library, verdict.filer.out(), status);
    });
    return verdict;
}

} // namespace quarn
