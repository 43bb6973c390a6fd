#pragma once

#include "support/library.h"

/// Nothing is sampled ahead of time: a collection's members are read when they are asked for.
inline void describeCollection(quarn::InstanceBuilder& out, const char* elementName)
{
    out.set("ElementName", elementName);
    out.set("SampleInterval", quarn::DateTime::interval(0));
    out.set("TimeLastSampled", quarn::DateTime::now());
}
