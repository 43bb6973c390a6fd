// This program takes the place of the C library's services database and interface list, and keeps the
// listener on a free loopback port.
#pragma once

#include <string>
#include <vector>

namespace quarn::test {

struct FakeHost {
    /// In the order of the interface list. One that starts with 127 is a loopback interface.
    std::vector<std::string> addresses = {"10.0.0.5", "192.168.1.7", "127.0.0.1"};
    bool interfacesReadable = true;
    bool hasServicesEntry = true;
    bool portTaken = false;

    static constexpr int servicePort = 1162;
    int askedPort = 0;
    int boundPort = 0;
};

extern FakeHost gHost;

} // namespace quarn::test
