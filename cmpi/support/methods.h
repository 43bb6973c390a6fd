// Extrinsic methods of an implementation library.
#pragma once

#include "support/library.h"

#include <span>

namespace quarn {

/// One call of a method on the object that path() names.
class MethodCall : public Lookup {
public:
    MethodCall(const Call& call, Path path, const char* name, const CMPIArgs* in, CMPIArgs* out)
        : Lookup(call, path, Form::Names), mName(name ? name : ""), mIn(in), mOut(out)
    {
    }

    const char* name() const { return mName; }
    const CMPIArgs* arguments() const { return mIn; }
    Datum argument(const char* name) const { return argumentOf(mIn, name); }

    template <class T>
    void setOutput(const char* name, const T& value)
    {
        addArgument(mOut, name, toValue(broker(), value));
    }

private:
    const char* mName;
    const CMPIArgs* mIn;
    CMPIArgs* mOut;
};

/// Thrown by a method that fails the request and has a code all the same.
struct MethodError : Error {
    MethodError(uint32_t methodCode, const Error& error) : Error(error), returned(methodCode) {}

    uint32_t returned;
};

/// Runs a step of a method whose failure, whatever it is, has this code.
template <class Work>
auto failingWith(uint32_t code, Work work, const char* outOfMemory = "Insufficient memory")
{
    try {
        return work();
    } catch (const Error& error) {
        throw MethodError(code, error);
    } catch (const std::bad_alloc&) {
        throw MethodError(code, Error(outOfMemory));
    }
}

struct Method {
    const char* name;
    /// Returns the method's code. Without one, the method answers "not supported".
    uint32_t (*run)(MethodCall&) = nullptr;
    CMPIType codeType = CMPI_null; ///< Where it is not that of the class's other methods.
};

struct Methods {
    std::span<const Method> table;
    const char* notFound = nullptr;      ///< When the path names no object. By default the library's text.
    const char* unknownMethod = nullptr; ///< By default the name that the client sent.
    CMPIType codeType = CMPI_uint32;
    CMPIValueState withoutCode = CMPI_nullValue;
    CMPIType badValueType = CMPI_null; ///< The type that goes with CMPI_badValue.
};

/// Runs the method that the call names. Fails with code 17 when the table has none.
uint32_t dispatch(const Methods& methods, MethodCall& call);

/// `methods` with the code type of the one that is called.
Methods typedFor(Methods methods, const MethodCall& call);

CMPIData methodCodeAsData(const Methods& methods, std::optional<uint32_t> code);

/// Does the work of invokeMethodImpl. `run` returns the method's code.
template <class Run>
CMPIData runMethod(const Methods& methods, const CMPIBroker* broker, CMPIStatus* status,
                   const char* outOfMemory, Run run)
{
    std::optional<uint32_t> code;
    const auto work = [&] {
        try {
            code = run();
        } catch (const MethodError& error) {
            code = error.returned;
            throw;
        }
    };
    guarded(broker, status, work, outOfMemory);
    return methodCodeAsData(methods, code);
}

/// The usual order: the object must exist, and then the name must be known.
template <class Record>
uint32_t invokeOnObject(const Library<Record>& library, const Methods& methods, MethodCall& call)
{
    requireObject(library, call, methods.notFound);
    return dispatch(methods, call);
}

} // namespace quarn

/// `invoke` has the form of invokeOnObject.
#define QUARN_METHOD_EXPORT_WITH(library, methods, invoke)                                                   \
    QUARN_EXPORT CMPIData invokeMethodImpl(const CMPIBroker* pBrk, const CMPIContext* pCtx,                  \
                                           CMPIStatus* pStatus, quarn::Path pPath, const char* pMethod,      \
                                           const CMPIArgs* pIn, CMPIArgs* pOut)                              \
    {                                                                                                        \
        quarn::MethodCall call({pBrk, pCtx}, pPath, pMethod, pIn, pOut);                                     \
        return quarn::runMethod(quarn::typedFor(methods, call), pBrk, pStatus, (library).outOfMemory,        \
                                [&] { return invoke(library, methods, call); });                             \
    }

#define QUARN_METHOD_EXPORT(library, methods)                                                                \
    QUARN_METHOD_EXPORT_WITH(library, methods, quarn::invokeOnObject)
