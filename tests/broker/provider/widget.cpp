// Enumerates one widget, and leaves its method to the test.
#include "cmpi/cmpi.h"

#pragma GCC visibility push(default)
extern "C" {
CMPIStatus (*widgetMethod)(const CMPIBroker*, const CMPIResult*, const CMPIArgs* in, CMPIArgs* out);
CMPIInstanceMI* TEST_Widget_Create_InstanceMI(const CMPIBroker*, const CMPIContext*, CMPIStatus*);
CMPIMethodMI* TEST_Widget_Create_MethodMI(const CMPIBroker*, const CMPIContext*, CMPIStatus*);
}
#pragma GCC visibility pop

namespace {

const CMPIBroker* gBroker;

CMPIStatus enumerateNames(CMPIInstanceMI*, const CMPIContext*, const CMPIResult* result,
                          const CMPIObjectPath* classPath)
{
    CMPIObjectPath* path = gBroker->eft->newObjectPath(gBroker, "", "TEST_Widget", nullptr);
    const CMPIValue slot{.uint16 = 1};
    path->ft->setNameSpaceFromObjectPath(path, classPath);
    path->ft->addKey(path, "Name", reinterpret_cast<const CMPIValue*>("a"), CMPI_chars);
    path->ft->addKey(path, "Slot", &slot, CMPI_uint16);
    result->ft->returnObjectPath(result, path);
    return result->ft->returnDone(result);
}

CMPIStatus invokeMethod(CMPIMethodMI*, const CMPIContext*, const CMPIResult* result, const CMPIObjectPath*,
                        const char*, const CMPIArgs* in, CMPIArgs* out)
{
    return widgetMethod(gBroker, result, in, out);
}

constexpr auto cleanup = [](auto...) { return CMPIStatus{}; };
constexpr CMPIInstanceMIFT instanceTable{.cleanup = cleanup, .enumerateInstanceNames = enumerateNames};
constexpr CMPIMethodMIFT methodTable{.cleanup = cleanup, .invokeMethod = invokeMethod};

} // namespace

CMPIInstanceMI* TEST_Widget_Create_InstanceMI(const CMPIBroker* broker, const CMPIContext*, CMPIStatus*)
{
    static CMPIInstanceMI mi{nullptr, &instanceTable};
    gBroker = broker;
    return &mi;
}

CMPIMethodMI* TEST_Widget_Create_MethodMI(const CMPIBroker* broker, const CMPIContext*, CMPIStatus*)
{
    static CMPIMethodMI mi{nullptr, &methodTable};
    gBroker = broker;
    return &mi;
}
