/*
 * Ties storage systems to protocol controllers through a table alone, leaving all requests to
 * libcmpikit's generic routines.
 */
#include "support/association_provider.h"

namespace {
constexpr quarn::Association association{
    .a = {"QUARN_StorageSystem", "GroupComponent", "libstoragesystemcore.so"},
    .b = {"QUARN_ProtocolController", "PartComponent", "libprotocolcontrollercore.so"},
};
}
QUARN_ASSOCIATION_PROVIDER(QUARN_StorageSystemController, association)
