/*
 * Saves a file by writing a temporary sibling, flushing it and renaming it over the target, with a
 * write loop that copes with partial and interrupted writes.
 */
#include "datafiles/atomic_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <vector>

namespace kd {

namespace {

// write may take fewer bytes than asked; the loop sends the rest and retries a call interrupted by
// a signal.
bool WriteAll(int fd, std::string_view content) {
    while (!content.empty()) {
        const ssize_t written = ::write(fd, content.data(), content.size());
        if (written < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        content.remove_prefix(static_cast<size_t>(written));
    }
    return true;
}

}  // namespace

bool WriteFileAtomically(const std::string& path, std::string_view content) {
    // mkstemp replaces the six X's in place, so it needs a writable NUL-terminated buffer; the
    // temporary sits in the target's folder so that rename replaces it there.
    std::string pattern = path + ".XXXXXX";
    std::vector<char> temporary(pattern.begin(), pattern.end());
    temporary.push_back('\0');
    const int fd = ::mkstemp(temporary.data());
    if (fd < 0) {
        return false;
    }
    // mkstemp creates the file private to its owner; give it the usual rights.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    ::fchmod(fd, 0666 & ~mask);

    const bool written = WriteAll(fd, content) && ::fsync(fd) == 0;
    const bool closed = ::close(fd) == 0;
    // On any failure the temporary file is removed and the target keeps its old content.
    if (!written || !closed || std::rename(temporary.data(), path.c_str()) != 0) {
        std::remove(temporary.data());
        return false;
    }
    return true;
}

}  // namespace kd
