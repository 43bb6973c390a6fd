// Enumerates one widget, and leaves its method to the test.
#include "cmpi/cmpi.h"

#pragma GCC visibility push(default)
extern "C" {
// Starts out null, and invokeMethod calls it unconditionally, so a test has to set it before it
// invokes a method.
CMPIStatus (*widgetMethod)(const CMPIBroker*, const CMPIResult*, const CMPIArgs* in, CMPIArgs* out);
// The definitions further down take their C linkage and default visibility from these
// declarations.
CMPIInstanceMI* TEST_Widget_Create_InstanceMI(const CMPIBroker*, const CMPIContext*, CMPIStatus*);
CMPIMethodMI* TEST_Widget_Create_MethodMI(const CMPIBroker*, const CMPIContext*, CMPIStatus*);
}
#pragma GCC visibility pop

namespace {

// Stored by both factories, because the handlers below are not passed a broker.
const CMPIBroker* gBroker;

CMPIStatus enumerateNames(CMPIInstanceMI*, const CMPIContext*, const CMPIResult* result,
                          const CMPIObjectPath* classPath)
{
    // Created without a namespace; the next step copies it from the class path, so the widget
    // appears in the namespace that was asked for.
    CMPIObjectPath* path = gBroker->eft->newObjectPath(gBroker, "", "TEST_Widget", nullptr);
    const CMPIValue slot{.uint16 = 1};
    path->ft->setNameSpaceFromObjectPath(path, classPath);
    // For CMPI_chars the text pointer itself is passed as the value, while the slot needs the
    // address of a CMPIValue.
    path->ft->addKey(path, "Name", reinterpret_cast<const CMPIValue*>("a"), CMPI_chars);
    path->ft->addKey(path, "Slot", &slot, CMPI_uint16);
    result->ft->returnObjectPath(result, path);
    return result->ft->returnDone(result);
}

/// The one widget, with an array whose middle element has no value.
CMPIStatus enumerate(CMPIInstanceMI*, const CMPIContext*, const CMPIResult* result,
                     const CMPIObjectPath* classPath, const char**)
{
    // The keys must match those in enumerateNames, since both describe the same widget.
    CMPIObjectPath* path = gBroker->eft->newObjectPath(gBroker, "", "TEST_Widget", nullptr);
    const CMPIValue slot{.uint16 = 1};
    path->ft->setNameSpaceFromObjectPath(path, classPath);
    path->ft->addKey(path, "Name", reinterpret_cast<const CMPIValue*>("a"), CMPI_chars);
    path->ft->addKey(path, "Slot", &slot, CMPI_uint16);
    CMPIInstance* widget = gBroker->eft->newInstance(gBroker, path, nullptr);
    // Only elements 0 and 2 are set, giving 5, no value, 7. The dialect tests depend on this gap.
    CMPIArray* limits = gBroker->eft->newArray(gBroker, 3, CMPI_uint64, nullptr);
    const CMPIValue first{.uint64 = 5};
    const CMPIValue last{.uint64 = 7};
    limits->ft->setElementAt(limits, 0, &first, CMPI_uint64);
    limits->ft->setElementAt(limits, 2, &last, CMPI_uint64);
    const CMPIValue value{.array = limits};
    widget->ft->setProperty(widget, "Limits", &value, CMPI_uint64A);
    result->ft->returnInstance(result, widget);
    return result->ft->returnDone(result);
}

CMPIStatus invokeMethod(CMPIMethodMI*, const CMPIContext*, const CMPIResult* result, const CMPIObjectPath*,
                        const char*, const CMPIArgs* in, CMPIArgs* out)
{
    // The method name is not passed on, so one function answers for every method.
    return widgetMethod(gBroker, result, in, out);
}

// Being generic, the lambda converts to the cleanup signature of either table. It has nothing to
// free, as both MIs are static.
constexpr auto cleanup = [](auto...) { return CMPIStatus{}; };
// Entries not named here are zero or null.
constexpr CMPIInstanceMIFT instanceTable{
    .cleanup = cleanup, .enumerateInstanceNames = enumerateNames, .enumerateInstances = enumerate};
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
