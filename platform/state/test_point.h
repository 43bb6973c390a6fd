// A place where a test may end the process, as a crash would: before each exchange with a storage system is
// sent and after its reply arrives, and around each write of the state. `what` names the request or the
// statement; `changes` is non-zero unless the request only reads. Only a test program defines the hook;
// elsewhere it is null and costs a test.
#pragma once

extern "C" [[gnu::weak, gnu::visibility("default")]] void quarnTestPoint(const char* where, const char* what,
                                                                         int changes);

namespace quarn::state {

inline void passTestPoint(const char* where, const char* what, bool changes = true)
{
    if (quarnTestPoint)
        quarnTestPoint(where, what, changes);
}

} // namespace quarn::state
