// Asking the CIM server for the objects of another provider.
#pragma once

#include "support/cim.h"

#include <functional>

namespace quarn {

/// A path without keys that has the host of `hostPath`, if that has one.
Path classPathOnHost(const CMPIBroker* broker, Path hostPath, const char* namespaceName,
                     const char* className);

/// The array may be null. It lasts as long as the request, and so only in a thread that the server started.
CMPIArray* enumerateOnServer(const Call& call, Path classPath, Form form, PropertyList properties = nullptr);

/// For a thread of our own: each object lasts only for its call of `visit`.
void forEachOnServer(const Call& call, Path classPath, Form form,
                     const std::function<void(const Datum&)>& visit, PropertyList properties = nullptr);

} // namespace quarn
