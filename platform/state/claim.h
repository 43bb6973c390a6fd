// The sole right, among all threads and processes, to one thing that the state names by a number. It is a
// lock on a byte of a file in the state directory, so that it ends with a process that dies.
#pragma once

#include <cstdint>

namespace quarn::state {

class Claim {
public:
    /// `file` is the lock file's name in the state directory. Without `wait`, a claim that someone else holds
    /// is not granted.
    Claim(const char* file, int64_t number, bool wait = false);
    Claim(const Claim&) = delete;
    Claim& operator=(const Claim&) = delete;
    ~Claim();

    explicit operator bool() const { return mGranted; }

private:
    int mFile;
    bool mGranted;
};

} // namespace quarn::state
