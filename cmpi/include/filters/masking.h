// The association hints of the masking and mapping libraries. Hint 1 is the code; hint 2 is the text it
// names.
#pragma once

enum MMPC_FILTER {
    MMPC_FILTER_NONE,
    MMPC_FIILTER_INITIATOR,
    MMPC_FILTER_LUNPATH,
    MMPC_FILTER_PROTOCOL,
    MMPC_FILTER_PORTNAME,
    MMPC_FILTER_IGROUP,
};

/// The kind of target adapter. It needs no text.
enum ControllerType { CONTROLLER_TYPE_ISCSI = 1, CONTROLLER_TYPE_FC = 2 };

enum HardwareIDFilter {
    HARDWAREID_FILTER_NONE,
    HARDWAREID_FILTER_NAME,
    HARDWAREID_FILTER_OS,
    HARDWAREID_FILTER_IGROUP,
};
