#pragma once

#include <chrono>
#include <thread>

namespace quarn::test {

/// Waits for what a thread outside the broker's virtual time brings about. False if it never comes.
template <class Condition>
bool eventually(Condition holds)
{
    using namespace std::chrono;
    for (const auto end = steady_clock::now() + seconds(60); steady_clock::now() < end;) {
        if (holds())
            return true;
        std::this_thread::sleep_for(milliseconds(2));
    }
    return false;
}

} // namespace quarn::test
