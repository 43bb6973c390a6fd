// CMPI's scalars, constants and records. The function tables are in tables.h.
#pragma once

#include <stdint.h>

using CMPIBoolean = uint8_t;
using CMPIChar16 = uint16_t;
using CMPIUint8 = uint8_t;
using CMPIUint16 = uint16_t;
using CMPIUint32 = uint32_t;
using CMPIUint64 = unsigned long long;
using CMPISint8 = int8_t;
using CMPISint16 = int16_t;
using CMPISint32 = int32_t;
using CMPISint64 = long long;
using CMPIReal32 = float;
using CMPIReal64 = double;
using CMPICount = uint32_t;

using CMPIVersion = int32_t;
constexpr CMPIVersion CMPIVersion100 = 100;
constexpr CMPIVersion CMPIVersion200 = 200;

/// The codes share bits: apart from CMPI_ARRAY, compare them whole.
using CMPIType = uint16_t;
constexpr CMPIType CMPI_null = 0x0000;
constexpr CMPIType CMPI_boolean = 0x0002;
constexpr CMPIType CMPI_char16 = 0x0003;
constexpr CMPIType CMPI_real32 = 0x0008;
constexpr CMPIType CMPI_real64 = 0x000C;
constexpr CMPIType CMPI_uint8 = 0x0080;
constexpr CMPIType CMPI_uint16 = 0x0090;
constexpr CMPIType CMPI_uint32 = 0x00A0;
constexpr CMPIType CMPI_uint64 = 0x00B0;
constexpr CMPIType CMPI_sint8 = 0x00C0;
constexpr CMPIType CMPI_sint16 = 0x00D0;
constexpr CMPIType CMPI_sint32 = 0x00E0;
constexpr CMPIType CMPI_sint64 = 0x00F0;
constexpr CMPIType CMPI_instance = 0x1000;
constexpr CMPIType CMPI_ref = 0x1100;
constexpr CMPIType CMPI_args = 0x1200;
constexpr CMPIType CMPI_class = 0x1300;
constexpr CMPIType CMPI_filter = 0x1400;
constexpr CMPIType CMPI_enumeration = 0x1500;
constexpr CMPIType CMPI_string = 0x1600;
constexpr CMPIType CMPI_chars = 0x1700;
constexpr CMPIType CMPI_dateTime = 0x1800;
constexpr CMPIType CMPI_ptr = 0x1900;
constexpr CMPIType CMPI_charsptr = 0x1A00;

constexpr CMPIType CMPI_ARRAY = 0x2000;
constexpr CMPIType CMPI_booleanA = CMPI_boolean | CMPI_ARRAY;
constexpr CMPIType CMPI_char16A = CMPI_char16 | CMPI_ARRAY;
constexpr CMPIType CMPI_real32A = CMPI_real32 | CMPI_ARRAY;
constexpr CMPIType CMPI_real64A = CMPI_real64 | CMPI_ARRAY;
constexpr CMPIType CMPI_uint8A = CMPI_uint8 | CMPI_ARRAY;
constexpr CMPIType CMPI_uint16A = CMPI_uint16 | CMPI_ARRAY;
constexpr CMPIType CMPI_uint32A = CMPI_uint32 | CMPI_ARRAY;
constexpr CMPIType CMPI_uint64A = CMPI_uint64 | CMPI_ARRAY;
constexpr CMPIType CMPI_sint8A = CMPI_sint8 | CMPI_ARRAY;
constexpr CMPIType CMPI_sint16A = CMPI_sint16 | CMPI_ARRAY;
constexpr CMPIType CMPI_sint32A = CMPI_sint32 | CMPI_ARRAY;
constexpr CMPIType CMPI_sint64A = CMPI_sint64 | CMPI_ARRAY;
constexpr CMPIType CMPI_instanceA = CMPI_instance | CMPI_ARRAY;
constexpr CMPIType CMPI_refA = CMPI_ref | CMPI_ARRAY;
constexpr CMPIType CMPI_stringA = CMPI_string | CMPI_ARRAY;
constexpr CMPIType CMPI_charsA = CMPI_chars | CMPI_ARRAY;
constexpr CMPIType CMPI_dateTimeA = CMPI_dateTime | CMPI_ARRAY;

using CMPIValueState = uint16_t;
constexpr CMPIValueState CMPI_goodValue = 0;
constexpr CMPIValueState CMPI_nullValue = 0x0100;
constexpr CMPIValueState CMPI_keyValue = 0x0200;
constexpr CMPIValueState CMPI_notFound = 0x0400;
constexpr CMPIValueState CMPI_badValue = 0x8000;

enum CMPIrc : int32_t {
    CMPI_RC_OK = 0,
    CMPI_RC_ERR_FAILED = 1,
    CMPI_RC_ERR_ACCESS_DENIED = 2,
    CMPI_RC_ERR_INVALID_NAMESPACE = 3,
    CMPI_RC_ERR_INVALID_PARAMETER = 4,
    CMPI_RC_ERR_INVALID_CLASS = 5,
    CMPI_RC_ERR_NOT_FOUND = 6,
    CMPI_RC_ERR_NOT_SUPPORTED = 7,
    CMPI_RC_ERR_CLASS_HAS_CHILDREN = 8,
    CMPI_RC_ERR_CLASS_HAS_INSTANCES = 9,
    CMPI_RC_ERR_INVALID_SUPERCLASS = 10,
    CMPI_RC_ERR_ALREADY_EXISTS = 11,
    CMPI_RC_ERR_NO_SUCH_PROPERTY = 12,
    CMPI_RC_ERR_TYPE_MISMATCH = 13,
    CMPI_RC_ERR_QUERY_LANGUAGE_NOT_SUPPORTED = 14,
    CMPI_RC_ERR_INVALID_QUERY = 15,
    CMPI_RC_ERR_METHOD_NOT_AVAILABLE = 16,
    CMPI_RC_ERR_METHOD_NOT_FOUND = 17,
    CMPI_RC_NO_MORE_ELEMENTS = 18,
    CMPI_RC_DO_NOT_UNLOAD = 50,
    CMPI_RC_NEVER_UNLOAD = 51,
    CMPI_RC_ERR_INVALID_HANDLE = 60,
    CMPI_RC_ERR_INVALID_DATA_TYPE = 61,
    CMPI_RC_ERROR_SYSTEM = 100,
    CMPI_RC_ERROR = 200,
};

// Plain integers rather than enumerations, because callers also pass 0, which has no name.
using CMPISeverity = int32_t;
constexpr CMPISeverity CMPI_SEV_ERROR = 1;
constexpr CMPISeverity CMPI_SEV_INFO = 2;
constexpr CMPISeverity CMPI_SEV_WARNING = 3;
constexpr CMPISeverity CMPI_DEV_DEBUG = 4;

using CMPILevel = int32_t;
constexpr CMPILevel CMPI_LEV_INFO = 1;
constexpr CMPILevel CMPI_LEV_WARNING = 2;
constexpr CMPILevel CMPI_LEV_VERBOSE = 3;

using CMPIFlags = uint32_t;
constexpr CMPIFlags CMPI_FLAG_LocalOnly = 1;
constexpr CMPIFlags CMPI_FLAG_DeepInheritance = 2;
constexpr CMPIFlags CMPI_FLAG_IncludeQualifiers = 4;
constexpr CMPIFlags CMPI_FLAG_IncludeClassOrigin = 8;

// What a broker announces in brokerCapabilities.
constexpr uint32_t CMPI_MB_BasicRead = 0x0001;
constexpr uint32_t CMPI_MB_BasicWrite = 0x0003;
constexpr uint32_t CMPI_MB_InstanceManipulation = 0x0007;
constexpr uint32_t CMPI_MB_AssociationTraversal = 0x0009;
constexpr uint32_t CMPI_MB_QueryExecution = 0x0011;
constexpr uint32_t CMPI_MB_QueryNormalization = 0x0031;
constexpr uint32_t CMPI_MB_BasicQualifierSupport = 0x0047;
constexpr uint32_t CMPI_MB_Indications = 0x0081;
constexpr uint32_t CMPI_MB_OSEncapsulationSupport = 0x0100;

// The names of a context's entries.
constexpr const char* CMPIInvocationFlags = "CMPIInvocationFlags";
constexpr const char* CMPIInitNameSpace = "CMPIInitNameSpace";
constexpr const char* CMPIPrincipal = "CMPIPrincipal";
constexpr const char* CMPIRole = "CMPIRole";
constexpr const char* CMPIAcceptLanguage = "CMPIAcceptLanguage";
constexpr const char* CMPIContentLanguage = "CMPIContentLanguage";

using CMPIThreadHandle = void*;
using CMPIMutexHandle = void*;
using CMPIConditionHandle = void*;
using CMPIMsgFileHandle = void*;
using CMPIThreadKey = unsigned int;
using CMPIGcStat = void;

struct CMPISelectCond;
struct CMPIError;

struct CMPIBroker {
    void* hdl;
    const struct CMPIBrokerFT* bft;
    const struct CMPIBrokerEncFT* eft;
    const struct CMPIBrokerExtFT* xft;
    const struct CMPIBrokerMemFT* mft; ///< Null on some servers.
};

// The server's objects are larger than these two words: never copy, free or imitate one.

struct CMPIContext {
    void* hdl;
    const struct CMPIContextFT* ft;
};

struct CMPIResult {
    void* hdl;
    const struct CMPIResultFT* ft;
};

struct CMPIInstance {
    void* hdl;
    const struct CMPIInstanceFT* ft;
};

struct CMPIObjectPath {
    void* hdl;
    const struct CMPIObjectPathFT* ft;
};

struct CMPIArgs {
    void* hdl;
    const struct CMPIArgsFT* ft;
};

struct CMPIString {
    void* hdl;
    const struct CMPIStringFT* ft;
};

struct CMPIArray {
    void* hdl;
    const struct CMPIArrayFT* ft;
};

struct CMPIEnumeration {
    void* hdl;
    const struct CMPIEnumerationFT* ft;
};

struct CMPIDateTime {
    void* hdl;
    const struct CMPIDateTimeFT* ft;
};

struct CMPISelectExp {
    void* hdl;
    const struct CMPISelectExpFT* ft;
};

// What a provider's factories return. Here hdl is the provider's own.

struct CMPIInstanceMI {
    void* hdl;
    const struct CMPIInstanceMIFT* ft;
};

struct CMPIAssociationMI {
    void* hdl;
    const struct CMPIAssociationMIFT* ft;
};

struct CMPIMethodMI {
    void* hdl;
    const struct CMPIMethodMIFT* ft;
};

struct CMPIIndicationMI {
    void* hdl;
    const struct CMPIIndicationMIFT* ft;
};

struct CMPIValuePtr {
    void* ptr;
    CMPICount length;
};

/// With CMPI_chars a call takes the text pointer itself in place of the address of a CMPIValue.
union CMPIValue {
    CMPIValuePtr dataPtr; ///< First, as the largest member, so that `CMPIValue{}` clears them all.
    CMPIBoolean boolean;
    CMPIChar16 char16;
    CMPIUint8 uint8;
    CMPIUint16 uint16;
    CMPIUint32 uint32;
    CMPIUint64 uint64;
    CMPISint8 sint8;
    CMPISint16 sint16;
    CMPISint32 sint32;
    CMPISint64 sint64;
    CMPIReal32 real32;
    CMPIReal64 real64;
    CMPIInstance* inst;
    CMPIObjectPath* ref;
    CMPIArgs* args;
    CMPISelectExp* filter;
    CMPIEnumeration* Enum;
    CMPIArray* array;
    CMPIString* string;
    CMPIDateTime* dateTime;
    char* chars;
};

// These two are returned by value, so a constructor or destructor would change the calling convention.

struct CMPIData {
    CMPIType type;
    CMPIValueState state;
    CMPIValue value;
};

struct CMPIStatus {
    CMPIrc rc;
    CMPIString* msg; ///< Null, or a string made by the broker.
};
