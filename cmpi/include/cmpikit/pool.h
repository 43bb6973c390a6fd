// Storage pools, and the goals that their methods take.
#pragma once

#include "cmpikit/kit.h"
#include "wbemquarni/volume.h"

/// Of the concrete pool that the path names. AGGREGATE_TYPE_UNKNOWN when there is none, and after a failure.
QUARN_API AggregateTypeEnum getPoolType(const CMPIBroker* broker, const CMPIObjectPath* pool,
                                        const Filer* filer, CMPIStatus* status);

/// The bytes that a volume takes from its aggregate.
QUARN_API uint64_t getVolumeTotalSpaceConsumed(const CMPIBroker* broker, const Filer* filer,
                                               const VolumeInfo* volume, QUARNStatus* status);

/// The redundancies that a method's argument Goal asks for, or without one the defaults of the capabilities
/// that the library serves. Code 4, with a text that `className` opens, unless Goal names a setting of that
/// class and storage system.
QUARN_API void getSettingsGoalParamOrDefault(const char* className, const CMPIBroker* broker,
                                             const CMPIContext* context, const CMPIObjectPath* path,
                                             const Filer* filer, const CMPIArgs* in, const char* settingClass,
                                             const char* capabilitiesLibrary, uint16_t* dataRedundancy,
                                             uint16_t* packageRedundancy, CMPIStatus* status);
