// Putting jobs into the job service, as a library that starts an operation would.
#pragma once

#include "broker/broker.h"

namespace quarn::test {

struct TestJob {
    const char* parameter;
    const char* affectedKey = nullptr;
    const char* affectedClass = "QUARN_StorageVolume";
    const char* system = "alpha";
    const char* library = "libstoragevolumecore.so";
    unsigned long lifetime = 3600;
    bool deleteOnCompletion = false;
};

/// The path of the new job, which is described as "A test job". Throws when it is not accepted.
broker::Path addJob(broker::Broker& cim, const TestJob& job);

} // namespace quarn::test
