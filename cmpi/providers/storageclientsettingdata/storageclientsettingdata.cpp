/*
 * Ties the QUARN_StorageClientSettingData instance provider to libstorageclientsettingdatacore.so
 * and sets no other option.
 */
#include "support/instance_provider.h"

namespace {
constexpr quarn::FrontEnd frontEnd{.library = "libstorageclientsettingdatacore.so"};
}
QUARN_INSTANCE_PROVIDER(QUARN_StorageClientSettingData, frontEnd)
