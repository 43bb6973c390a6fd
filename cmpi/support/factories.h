// The factories by which a CIM server obtains a provider's MIs. quarn_provider (cmake/Deliverables.cmake)
// writes one for each kind that the provider's line in its CMakeLists.txt names, so no source states them.
#pragma once

#include "cmpi/cmpi.h"
#include "export.h"

namespace quarn {

CMPIInstanceMI* createInstanceMI(const CMPIBroker* broker, CMPIStatus* status);
CMPIAssociationMI* createAssociationMI(const CMPIBroker* broker, CMPIStatus* status);
CMPIMethodMI* createMethodMI(const CMPIBroker* broker, CMPIStatus* status);
CMPIIndicationMI* createIndicationMI(const CMPIBroker* broker, CMPIStatus* status);

} // namespace quarn

/// Exports the factory of one kind of MI: Instance, Association, Method or Indication.
#define QUARN_FACTORY(Class, Kind)                                                                           \
    QUARN_EXPORT CMPI##Kind##MI* Class##_Create_##Kind##MI(const CMPIBroker* broker, const CMPIContext*,     \
                                                           CMPIStatus* status)                               \
    {                                                                                                        \
        return quarn::create##Kind##MI(broker, status);                                                      \
    }
