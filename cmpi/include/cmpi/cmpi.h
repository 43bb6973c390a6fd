// The CMPI 2.0 binary interface between a CIM server and its providers.
#pragma once

#include "cmpi/data.h"
#include "cmpi/tables.h"
