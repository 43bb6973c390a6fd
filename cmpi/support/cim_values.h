// Names for the numbers of the CIM schema.
#pragma once

#include <stdint.h>

namespace quarn {

// Any managed element

enum class HealthState : uint16_t {
    // Lowest of all, so it does not rank as bad: the greatest of Unknown (0) and Ok (5) is Ok, and
    // a state summed up that way hides the Unknown.
    Unknown = 0,
    Ok = 5,
    Degraded = 10,
    MinorFailure = 15,
    MajorFailure = 20,
    CriticalFailure = 25,
    NonRecoverableError = 30,
};

// Unlike those of HealthState, these numbers are no scale of severity: Completed (17) is greater
// than Error (6). Test for equality, not for order.
enum class OperationalStatus : uint16_t {
    Unknown = 0,
    Other = 1,
    Ok = 2,
    Degraded = 3,
    Stressed = 4,
    PredictiveFailure = 5,
    Error = 6,
    NonRecoverableError = 7,
    Starting = 8,
    Stopping = 9,
    Stopped = 10,
    InService = 11,
    NoContact = 12,
    LostCommunication = 13,
    Aborted = 14,
    Dormant = 15,
    SupportingEntityInError = 16,
    Completed = 17,
};

/// Also for EnabledDefault.
enum class EnabledState : uint16_t {
    Unknown = 0,
    Enabled = 2,
    Disabled = 3,
    NotApplicable = 5,
    EnabledButOffline = 6
};
// NoChange shares the number 5 with EnabledState::NotApplicable, while NotApplicable is 12 here.
// Both are scoped enums, so mixing them up without a cast does not compile.
enum class RequestedState : uint16_t { NoChange = 5, NotApplicable = 12 };

/// The codes that most extrinsic methods share.
enum MethodCode : uint32_t {
    MethodCompleted = 0,
    MethodNotSupported = 1,
    MethodFailed = 4,
    MethodInvalidParameter = 5,
    MethodInUse = 6,
    // Nonzero, yet not a failure: a job has taken over the work. A caller that takes whatever
    // differs from MethodCompleted for an error gets this one wrong.
    MethodJobStarted = 4096,
};

// Systems, software and profiles

enum class AdapterType : uint16_t { Other = 1 };
enum class Dedicated : uint16_t { Storage = 3, BlockServer = 15, FileServer = 16 };
enum class PackageType : uint16_t { Chassis = 3 };
enum class RemovalConditions : uint16_t { NotApplicable = 2 };
enum class SoftwareClassification : uint16_t { Instrumentation = 5 };
enum class RegisteredOrganization : uint16_t { Other = 1, Snia = 11 };
enum class AdvertiseType : uint16_t { NotAdvertised = 2, Slp = 3 };
enum class AccessInfoFormat : uint16_t { Url = 200 };
enum class RedundancyStatus : uint16_t { FullyRedundant = 2, Lost = 4 };
enum class TypeOfSet : uint16_t { NPlusOne = 2 };
// Unknown is 2, so a zero-initialised BatteryStatus names none of these. Nor do the numbers follow
// the charge: Charging (6) comes after Critical (5).
enum class BatteryStatus : uint16_t { Unknown = 2, FullyCharged = 3, Low = 4, Critical = 5, Charging = 6 };

// Block storage

enum class ExtentStatus : uint16_t {
    Unknown = 1,
    None = 2,
    Broken = 3,
    Readying = 10,
    Rebuild = 11,
    SpareInUse = 13,
    VerifyInProgress = 14,
    InBandAccessGranted = 15,
    Exported = 17,
};
enum class ExtentNameFormat : uint16_t { Other = 1, T10VendorId = 11 };
enum class ExtentNameNamespace : uint16_t { Vpd83Type1 = 4, OsDeviceNamespace = 8 };
enum class SyncType : uint16_t { Snapshot = 7 };
enum class SyncAspectStatus : uint16_t { Completed = 4 };

// Pools and their settings

enum class PoolUsage : uint16_t { Other = 1, Unrestricted = 2, ReservedForSparing = 8 };
enum class PoolElementType : uint16_t { StoragePool = 2 }; ///< As GetSupportedSizes takes it.
// The same kind of element, a storage pool, is 2 in PoolElementType and 5 here; neither may be
// cast to the other.
enum class CapabilitiesElementType : uint16_t { StoragePool = 5 };
enum class ParityLayout : uint16_t { NonRotated = 1 };
// Zero is a real answer here, so a missing value has to go out as a null Value or an empty
// optional, not as 0.
enum class SettingChangeableType : uint16_t { Fixed = 0 };
enum class SynchronizationType : uint16_t { UnSyncAssocDelta = 5 };
// Its 2 is free in MethodCode, which goes from 1 to 4, so one uint32_t return value can hold codes
// of both enums. Being unscoped, both convert to it without a cast.
enum PoolMethodCode : uint32_t { UseGetSupportedSizesInstead = 2 };

// Masking and mapping

enum class ControllerNameFormat : uint16_t { Other = 1, IscsiName = 3 };
/// As clients of QUARN_ProtocolControllerForUnit know them: the standard's numbers are one higher.
enum class DeviceAccess : uint16_t { Unknown = 0, ReadWrite = 1, ReadOnly = 2 };

// Hardware IDs and privileges

enum class HardwareIDType : uint16_t { Other = 1, PortWwn = 2, IscsiName = 5 };
// Numbers, not bits: 5 | 6 is 7, which is neither. Reading and writing together take two array
// elements.
enum class PrivilegeActivity : uint16_t { Read = 5, Write = 6 };
enum class PortsPerView : uint16_t { AllPortsShareTheSameView = 4 };
enum class ClientType : uint16_t {
    Other = 1,
    Standard = 2,
    Solaris = 3,
    HpUx = 4,
    Aix = 9,
    Linux = 14,
    Windows = 15,
};

// Target ports

enum class LinkTechnology : uint16_t { Ethernet = 2, FibreChannel = 4 };
enum class UsageRestriction : uint16_t { FrontEndOnly = 2, BackEndOnly = 3 };
enum class FCPortType : uint16_t { Unknown = 0, N = 10, NL = 11 };
enum class FC4Type : uint16_t { ScsiFcp = 8 };
enum class ProtocolIFType : uint16_t {
    Other = 1,
    Ethernet = 6,
    FibreChannel = 56,
    IPv4 = 4096,
    Tcp = 4111,
    Nfs = 4200,
    Cifs = 4201
};
// FibreChannel is 2 here, 4 in LinkTechnology and 56 in ProtocolIFType; going from one to another
// takes a mapping by name.
enum class ConnectionType : uint16_t { FibreChannel = 2, Iscsi = 7 };
enum class ScsiRole : uint16_t { Target = 3 };
enum class Directionality : uint16_t { Bidirectional = 2 };
enum class SourceOrSink : uint16_t { NotApplicable = 4 };
enum class IscsiSessionType : uint16_t { Unknown = 0, Discovery = 2, Normal = 3 };
enum class IscsiDigest : uint16_t { Other = 1, None = 2, Crc32c = 3 };
enum class IscsiAuthentication : uint16_t { None = 2, Srp = 3, Chap = 4, Kerberos = 5 };

// File services

enum class ActualFileSystemType : uint16_t { Native = 14 };
enum class FilenameCase : uint16_t { Sensitive = 1, IndifferentAndPreserved = 5 };
enum class FileSystemPersistence : uint16_t { Persistent = 2 };
enum class FileSystemProperty : uint16_t { FilenameCaseAttributes = 4 };
enum class FileSystemMethod : uint16_t { Create = 2, Delete = 3, Modify = 4 };
enum class FileSystemAvailability : uint16_t { Mounted = 3 };
enum class BlockStorageCreation : uint16_t { StorageExtentsOnly = 3 };
enum class DirectoryServerParameter : uint16_t { NotUsed = 5 };
enum class LocalAccessibility : uint16_t { RequiredAndDefaulted = 4 };
enum class InUseOptions : uint16_t { DoNotDelete = 2, WaitThenDelete = 3, QuiesceThenDelete = 4 };

// Not numbered like FileSystemMethod, although Create is 2 in both: 3 is Modify here and Delete
// there, 4 is Release here and Modify there.
enum class FileExportMethod : uint16_t { Create = 2, Modify = 3, Release = 4 };
enum class FileExportProperty : uint16_t { DefaultReadWrite = 2 };
enum class PropertyPolicy : uint16_t { Independent = 0 };
enum class ValueRange : uint16_t { Point = 0 };
enum class ValueRole : uint16_t { Supported = 3 };

enum class PrincipalType : uint16_t { Unknown = 0, User = 2, Group = 3 };
enum class DomainType : uint16_t { Unknown = 0, Unix = 2, Windows = 3 };
enum class QuotaResource : uint16_t { Bytes = 2, FilesAndDirectories = 5 };
enum class QuotaKind : uint16_t {
    Unknown = 0,
    User = 2,
    Group = 3,
    Tree = 4,
    // A kind of its own, not Tree combined with User: 4 | 2 would be 6, which is GroupInTree.
    UserInTree = 5,
    GroupInTree = 6
};

// Statistics

enum class StatisticsElementType : uint16_t {
    FrontEndSystem = 3,
    BackEndSystem = 5,
    FrontEndPort = 6,
    Volume = 8,
    Extent = 9,
    DiskDrive = 10,
};
enum class StatisticsMethod : uint16_t { GetStatisticsCollection = 4 };
enum class LoginFailureType : uint16_t {
    // Other is 1 here as in SessionFailureType, but 0 names no login failure, while there it is
    // Unknown.
    Other = 1,
    Negotiation = 2,
    Authentication = 3,
    Authorization = 4,
    Redirect = 5,
};
enum class SessionFailureType : uint16_t {
    Unknown = 0,
    Other = 1,
    DigestError = 2,
    ConnectionTimeout = 3,
    FormatError = 4,
};

} // namespace quarn
