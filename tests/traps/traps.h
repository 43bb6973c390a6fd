// What tests need to send traps to the listener and see what its subscribers are given.
#pragma once

#include "cmpikit/traps.h"
#include "fake_host.h"
#include "harness/matchers.h"
#include "traplistener/trap_list.h"

#include <arpa/inet.h>
#include <unistd.h>

#include <mutex>

namespace quarn::test {

/// What one subscriber was given, a line for each trap: number, address, and the strings.
class Inbox {
public:
    static int receive(long trap, const char* address, void* self, VRKList variables)
    {
        using namespace std::string_literals;
        std::string line = std::to_string(trap) + ' ' + address;
        for (VRKListIter at = VRKList_getFirst(variables); at; at = VRKList_getNext(variables, at)) {
            const auto& variable = *static_cast<const varListData*>(VRKList_getElement(at));
            EXPECT_EQ(variable.mDataType, 6656);
            line += " "s + variable.name + '=' + variable.data.mdata_chars;
        }
        Inbox& inbox = *static_cast<Inbox*>(self);
        const std::lock_guard lock(inbox.mMutex);
        inbox.mLines.push_back(line);
        return 0;
    }

    Texts take()
    {
        const std::lock_guard lock(mMutex);
        return std::exchange(mLines, {});
    }

private:
    std::mutex mMutex;
    Texts mLines;
};

inline void sendDatagram(const std::string& from, const std::string& bytes)
{
    const int client = socket(AF_INET, SOCK_DGRAM, 0);
    const sockaddr_in source{.sin_family = AF_INET, .sin_addr = {inet_addr(from.c_str())}};
    const sockaddr_in target{
        AF_INET, htons(static_cast<uint16_t>(gHost.boundPort)), {htonl(INADDR_LOOPBACK)}};
    EXPECT_EQ(bind(client, reinterpret_cast<const sockaddr*>(&source), sizeof source), 0);
    EXPECT_GE(sendto(client, bytes.data(), bytes.size(), 0, reinterpret_cast<const sockaddr*>(&target),
                     sizeof target),
              0);
    close(client);
}

/// A version 2 message about the trap 1.3.6.1.4.1.32473.0.`number`: 0xA7 a trap, 0xA8 a report, 0xA6 an
/// inform.
inline std::string message(char number, char command = '\xA7')
{
    using namespace std::string_literals;
    return "\x30\x32\x02\x01\x01\x04\x06public"s + command + "\x25\x02\x01\x01\x02\x01\x00\x02\x01\x00"s +
           "\x30\x1A\x30\x18\x06\x0A\x2B\x06\x01\x06\x03\x01\x01\x04\x01\x00"s +
           "\x06\x0A\x2B\x06\x01\x04\x01\x81\xFD\x59\x00"s + number;
}

} // namespace quarn::test
