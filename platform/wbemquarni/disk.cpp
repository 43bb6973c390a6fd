#include "wbemquarni/disk.h"

#include "listings.h"

using namespace quarn::storage;

int filerHasSpares(const Filer* filer)
{
    try {
        const auto ask = [&] {
            return list(filer, diskListing, {{"raid-state", "spare"}}).empty() ? "no" : "yes";
        };
        return remembered(serverOf(filer), "has spares", ask) == "yes";
    } catch (...) {
        return -1;
    }
}
