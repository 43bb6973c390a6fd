#include "wbemquarni/cache.h"

#include "failure.h"
#include "transport.h"

using namespace quarn::storage;

void FilerCache_renameIGroup(const Filer* filer, const char*, const char*, QUARNStatus* status)
{
    reporting(status, [&] { forgetFacts(serverOf(filer)); });
}

void updateCachedUnMappingInfo(const Filer* filer, int, const char*, VRKList, VRKList, QUARNStatus* status)
{
    reporting(status, [&] { forgetFacts(serverOf(filer)); });
}
