// Asking the CIM server for the objects of another provider.
#pragma once

#include "support/cim.h"

namespace quarn {

/// A path without keys that has the host of `hostPath`, if that has one.
Path classPathOnHost(const CMPIBroker* broker, Path hostPath, const char* namespaceName,
                     const char* className);

/// The array may be null.
CMPIArray* enumerateOnServer(const Call& call, Path classPath, Form form, PropertyList properties = nullptr);

} // namespace quarn
