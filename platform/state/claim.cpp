/*
 * Locks the byte at offset `number` of a file in the state directory and holds it for the object's
 * lifetime; without `wait`, a refusal is recorded in mGranted, not thrown.
 */
#include "state/claim.h"

#include "settings/settings.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <system_error>

namespace quarn::state {

Claim::Claim(const char* file, int64_t number, bool wait)
{
    const std::string name = settings::current()->stateDirectory + "/" + file;
    mFile = open(name.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (mFile < 0)
        throw std::system_error(errno, std::generic_category(), name);

    // Unlike a process's lock, that of an open file also keeps out the other threads.
    struct flock64 byte {
        .l_type = F_WRLCK, .l_whence = SEEK_SET, .l_start = number, .l_len = 1
    };
    int result = 0;
    do
        result = fcntl64(mFile, wait ? F_OFD_SETLKW : F_OFD_SETLK, &byte);
    while (result != 0 && errno == EINTR);
    mGranted = result == 0;
    // EAGAIN and EACCES mean that someone else holds the byte. errno is saved first, since close
    // may change it.
    if (const int error = errno; !mGranted && (wait || (error != EAGAIN && error != EACCES))) {
        close(mFile);
        throw std::system_error(error, std::generic_category(), name);
    }
}

Claim::~Claim()
{
    close(mFile);
}

} // namespace quarn::state
