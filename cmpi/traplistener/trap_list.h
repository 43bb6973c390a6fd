// The storage systems' trap numbers, with the names of the events that raise them.
#pragma once

#include "export.h"

struct trap_info {
    int trap_num;
    const char* message_id;
};

/// In ascending order of the numbers, and ended by a row of zeros.
QUARN_EXPORT const trap_info trap_list[];
