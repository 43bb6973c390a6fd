// A service that each storage system has once, and that cannot be stopped.
#pragma once

#include "support/library.h"

inline void describeService(quarn::InstanceBuilder& out, const char* elementName)
{
    out.set("ElementName", elementName);
    out.set("Started", true);
    out.setArray("OperationalStatus", {quarn::OperationalStatus::Ok});
    out.setNotSwitchable();
}
