#include "wbemquarni/performance.h"

#include "exchange.h"
#include "record.h"

#include <fmt/format.h>

#include <charconv>
#include <cstring>
#include <initializer_list>
#include <string_view>

using namespace quarn::storage;

QUARN_DEFINE_RECORD(IOCounters, freeIOCounters, freeIOCountersList)

namespace {

constexpr Listing counterListing{"perf-get-counters", "instances", Caching::Never};
constexpr const char* objectNames[] = {"frontend", "backend", "aggregate", "plex", "volume"};

struct Counter {
    const char* object;
    const char* instance;
    const char* name;
    const char* serialNumber = nullptr;
};

/// Cuts between characters, since the text goes to the client.
void copyCut(const char* text, char* buffer, size_t size)
{
    if (size == 0)
        return;
    size_t length = std::min(std::strlen(text), size - 1);
    while (length > 0 && (text[length] & 0xC0) == 0x80)
        --length;
    std::memcpy(buffer, text, length);
    buffer[length] = '\0';
}

int readCounter(const KURIServer& server, const Counter& counter, uint64_t* value, uint64_t* sampleTime,
                char* error, size_t errorSize)
{
    try {
        const auto reply = exchange(server, counterListing.request,
                                    {{"object", counter.object},
                                     {"instance", counter.instance},
                                     {"serial-number", counter.serialNumber},
                                     {"counter", counter.name}});
        const std::vector<Node> rows = reply->records(counterListing.container);
        if (rows.empty())
            reply->results().fail(fmt::format("the {} {} has no counters", counter.object, counter.instance));
        *value = rows.front().number(counter.name);
        if (sampleTime)
            *sampleTime = rows.front().number("timestamp");
        return 1;
    } catch (const Failure& failure) {
        copyCut(failure.what(), error, errorSize);
    } catch (...) {
        copyCut("Insufficient memory", error, errorSize);
    }
    return 0;
}

/// The leading numbers of a text such as "8.1.2" or "7.0P1"; false when it starts with none. Unlike %u, a
/// sign or a number out of range is not taken for a version.
bool readVersion(std::string_view text, std::initializer_list<unsigned*> numbers)
{
    const char* next = text.data();
    const char* end = text.data() + text.size();
    bool readAny = false;
    for (unsigned* number : numbers) {
        const auto [stop, error] = std::from_chars(next, end, *number);
        if (error != std::errc())
            break;
        readAny = true;
        if (stop == end || *stop != '.')
            break;
        next = stop + 1;
    }
    return readAny;
}

} // namespace

int perfGetObjectInstanceLUN(KURIServer* server, const char* path, const char* serialNumber,
                             const char* counter, uint64_t* value, uint64_t* sampleTime, char* error,
                             size_t errorSize, unsigned /*major*/, unsigned /*minor*/)
{
    return readCounter(*server, {"lun", path, counter, serialNumber}, value, sampleTime, error, errorSize);
}

int perfGetObjectInstanceVOL(KURIServer* server, const char* counter, const char* volumeName, uint64_t* value,
                             uint64_t* sampleTime, char* error, size_t errorSize)
{
    return readCounter(*server, {"volume", volumeName, counter}, value, sampleTime, error, errorSize);
}

int perfGetObjectInstanceDisk(KURIServer* server, const char* counter, const char* diskUID, uint64_t* value,
                              uint64_t* sampleTime, char* error, size_t errorSize)
{
    return readCounter(*server, {"disk", diskUID, counter}, value, sampleTime, error, errorSize);
}

void getIOCounters(QUARNStatus* status, const Filer* filer, PerfObjectEnum object, const char* name,
                   VRKList counters)
{
    reporting(status, [&] {
        for (const Node& row :
             list(filer, counterListing, {{"object", objectNames[object]}, {"instance", name}})) {
            auto record = newRecord<IOCounters>();
            record->mName = record->keep(row.text("name"));
            record->mSampleTime = row.number("timestamp");
            record->mTotalOps = row.number("total_ops");
            record->mReadOps = row.number("read_ops");
            record->mWriteOps = row.number("write_ops");
            record->mBytesRead = row.number("read_data");
            record->mBytesWritten = row.number("write_data");
            if (object == PERF_OBJECT_FRONTEND) {
                record->mReadHits = row.number("read_hits");
                record->mWriteHits = row.number("write_hits");
            }
            append(counters, std::move(record));
        }
    });
}

void getSystemVersion(const Filer* filer, QUARNStatus* status, unsigned* major, unsigned* minor,
                      unsigned* micro)
{
    *major = *minor = *micro = 0;
    reporting(status, [&] {
        const KURIServer server = serverOf(filer);
        const std::string version = remembered(server, "version", [&]() -> std::string {
            return exchange(server, "system-get-version")->results().text("version");
        });
        if (!readVersion(version, {major, minor, micro}))
            throw Failure(fmt::format("{} gives \"{}\" as its version", filer->mHost, version));
    });
}
