// The association hint of the capacity utilization library.
#pragma once

/// The kind of element that an object describes, and what existsImpl answers for it.
enum CapacityUtilizationType {
    CAPACITY_UTILIZATION_TYPE_UNKNOWN,
    CAPACITY_UTILIZATION_TYPE_CLUSTER, ///< A node.
    CAPACITY_UTILIZATION_TYPE_STORAGESYSTEM,
    CAPACITY_UTILIZATION_TYPE_CONCRETEPOOL,
    CAPACITY_UTILIZATION_TYPE_CONCRETEEXTENT,
    CAPACITY_UTILIZATION_TYPE_VARNVOLEXTENT,
    CAPACITY_UTILIZATION_TYPE_ALL,
};

/// Hint 1 is its address. It lasts only as long as the call.
struct CapacityUtilizationFilter {
    CapacityUtilizationType mType;
    const char* mKeyValue; ///< The element's key, as its path has it.
    int mDrilldown;
};
