// Where the CIM servers in the field differ. The broker imitates one at a time, and is as strict as both.
#pragma once

#include "cmpi/data.h"

namespace quarn::broker {

struct Dialect {
    const char* name;
    uint32_t capabilities;
    CMPIVersion brokerVersion;
    CMPIVersion tableVersion;

    // Slots that may be null.
    bool hasThreadControl; ///< joinThread, exitThread, cancelThread, threadSleep and signalCondition.
    bool hasMemoryTable;
    bool hasVersion2Slots; ///< Message files, errors and setPropertyWithOrigin.
    /// newThread and joinThread find the broker through the calling thread's attachment, and crash without
    /// one.
    bool threadsNeedAttachment;
    /// threadSleep runs to its end even while the provider is being cleaned up, and the server gives the
    /// cleanups of a process a limited time, after which it ends the process under the provider's threads.
    bool sleepsUncut;

    // Reading.
    CMPIValueState missingState;
    CMPIValueState missingEntryState;
    CMPIrc missingArgumentCode;
    CMPIValueState keyState;
    CMPIValueState emptyKeyState;
    CMPIType integerKeyType;
    bool widensOwnKeys; ///< integerKeyType holds for a provider's own paths too, not only for a request's.
    CMPIValueState nextElementState;
    bool failsPastTheEnd;    ///< Of an array or enumeration. Otherwise only the state tells.
    bool toArrayGivesItsOwn; ///< toArray hands out the enumeration's own array, which goes with it.
    bool absentTextIsNull;   ///< A String without a text stands for no host, no user or newString(nullptr).
    bool emptyArrayIsNull;
    bool keepsArrayTypeAsGiven;
    bool losesQuotedReferences; ///< In arguments, if a key has a quote in it.

    // Instances.
    bool copiesKeysToProperties; ///< And a key property set later changes the path.
    bool appliesPropertyFilter;
    bool takesWrongTypes; ///< And sends them on, where the other server refuses them.
    /// Of an instance that is sent on. Otherwise such an element becomes 0, or an empty text.
    bool dropsMissingElements;

    // Requests.
    bool repeatsFactoryCalls;
    bool completesRequests; ///< With the host, the repository's spelling of the class and CMPIInitNameSpace.
    bool passesNullArguments;
    bool namesAssociationClass; ///< The provider's own class replaces the client's filter.
    bool skipsUnsupportedSubclass;
    bool swapsQueryAndLanguage;

    // Indications.
    bool authorizesFilters;
    bool disablesWhenUnused; ///< Otherwise only at shutdown.
    bool refusesWhileDisabled;
    bool freesAtDetach; ///< Otherwise a thread's objects last until it ends.
    /// What a thread of a provider's still holds when it ends is freed then, and an enumeration's array
    /// twice.
    bool freesEnumerationsTwiceAtThreadEnd;
    /// The providers of a process are handed one filter. One that refuses it after another took it makes the
    /// process drop every filter that it holds, and the end of a filter reaches only the first that took it.
    bool sharesFilters;
};

inline constexpr Dialect openPegasus{
    .name = "OpenPegasus",
    .capabilities = 0x81FF,
    .brokerVersion = CMPIVersion200,
    .tableVersion = CMPIVersion200,
    .hasThreadControl = true,
    .hasVersion2Slots = true,
    .threadsNeedAttachment = true,
    .sleepsUncut = true,
    .missingState = CMPI_notFound | CMPI_nullValue,
    .missingEntryState = CMPI_notFound | CMPI_nullValue,
    .missingArgumentCode = CMPI_RC_ERR_NO_SUCH_PROPERTY,
    .keyState = CMPI_keyValue,
    .emptyKeyState = CMPI_keyValue | CMPI_nullValue,
    .integerKeyType = CMPI_sint64,
    .widensOwnKeys = true,
    .nextElementState = CMPI_nullValue,
    .failsPastTheEnd = true,
    .emptyArrayIsNull = true,
    .keepsArrayTypeAsGiven = true,
    .completesRequests = true,
    .passesNullArguments = true,
    .namesAssociationClass = true,
    .skipsUnsupportedSubclass = true,
    .swapsQueryAndLanguage = true,
    .disablesWhenUnused = true,
    .refusesWhileDisabled = true,
    .freesAtDetach = true,
};

inline constexpr Dialect sfcb{
    .name = "sfcb",
    .capabilities = 0x1BF,
    .brokerVersion = 0,
    .tableVersion = 1,
    .hasMemoryTable = true,
    .missingState = CMPI_notFound,
    .missingEntryState = CMPI_nullValue,
    .missingArgumentCode = CMPI_RC_ERR_NOT_FOUND,
    .keyState = CMPI_goodValue,
    .emptyKeyState = CMPI_goodValue,
    .integerKeyType = CMPI_uint64,
    .nextElementState = CMPI_goodValue,
    .toArrayGivesItsOwn = true,
    .absentTextIsNull = true,
    .losesQuotedReferences = true,
    .copiesKeysToProperties = true,
    .appliesPropertyFilter = true,
    .takesWrongTypes = true,
    .dropsMissingElements = true,
    .repeatsFactoryCalls = true,
    .authorizesFilters = true,
    .freesEnumerationsTwiceAtThreadEnd = true,
    .sharesFilters = true,
};

} // namespace quarn::broker
