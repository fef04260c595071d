/*
 * Checks and writes the files named on the command line, and turns system errors into messages
 * that carry the command and the path. CheckOutput runs before the command's work and refuses an
 * output that is the input file or cannot be written. WriteOutput later writes the result, to
 * standard output for "-" and otherwise through WriteFileAtomically. ReadProblem and WriteProblem
 * make real system calls on a path to name a cause, and FilePrompts sends the data-file routines'
 * messages and questions to standard error.
 */
#include "command_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <ostream>
#include <vector>

#include "datafiles/atomic_file.h"
#include "datafiles/file_messages.h"

namespace kd::cli {

namespace {

std::string SystemText(int error) {
    return std::strerror(error);
}

}  // namespace

std::string CommandPrefix(std::string_view command) {
    return "kelvo-davod-cli " + std::string(command) + ": ";
}

std::string ReadProblem(const std::string& path) {
    // Opening a folder read-only succeeds, so fstat is needed to tell a folder apart and report
    // EISDIR for it.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        return SystemText(errno);
    }
    struct stat status {};
    const bool folder = ::fstat(fd, &status) == 0 && S_ISDIR(status.st_mode);
    ::close(fd);
    return folder ? SystemText(EISDIR) : std::string();
}

std::string WriteProblem(const std::string& path) {
    struct stat status {};
    if (::stat(path.c_str(), &status) == 0 && S_ISDIR(status.st_mode)) {
        return SystemText(EISDIR);
    }
    // The file is written beside itself and renamed, so the folder decides.
    std::string pattern = path + ".XXXXXX";
    // mkstemp needs a writable, null-terminated buffer and replaces the X's in place. The probe
    // file is closed and unlinked at once, so a successful check leaves no file.
    std::vector<char> probe(pattern.begin(), pattern.end());
    probe.push_back('\0');
    const int fd = ::mkstemp(probe.data());
    if (fd < 0) {
        return SystemText(errno);
    }
    ::close(fd);
    ::unlink(probe.data());
    return {};
}

bool SameFile(const std::string& a, const std::string& b) {
    struct stat first {};
    struct stat second {};
    // Equal device and inode numbers mean one file, whatever links or folders lead to it. If
    // either stat fails, as for an output that does not exist yet, the result is false.
    return ::stat(a.c_str(), &first) == 0 && ::stat(b.c_str(), &second) == 0 &&
           first.st_dev == second.st_dev && first.st_ino == second.st_ino;
}

void FilePrompts::ShowMessage(const std::string& text, MessageIcon) {
    err_ << CommandPrefix(command_) << path_ << ": " << text;
    // Only the open error gets a cause, which comes from asking the system again why the path
    // cannot be read.
    if (text == kErrorOpeningFile) {
        if (const std::string cause = ReadProblem(path_); !cause.empty()) {
            err_ << " (" << cause << ")";
        }
    }
    err_ << "\n";
}

bool FilePrompts::AskYesNo(const std::string& question) {
    // The fixed answer is printed after the question, so the log shows what was decided on the
    // user's behalf.
    err_ << CommandPrefix(command_) << path_ << ": " << question << (answer_ ? " Yes" : " No")
         << "\n";
    return answer_;
}

bool CheckOutput(std::string_view command, const std::string& input, const std::string& out,
                 std::ostream& err) {
    if (out == kStandardOutput) {
        return true;
    }
    if (SameFile(input, out)) {
        err << CommandPrefix(command) << out << ": is the input file " << input
            << "; refusing to write over it\n";
        return false;
    }
    if (const std::string problem = WriteProblem(out); !problem.empty()) {
        err << CommandPrefix(command) << out << ": " << kFileSaveError << " (" << problem << ")\n";
        return false;
    }
    return true;
}

bool WriteOutput(std::string_view command, const std::string& out, std::string_view content,
                 Streams streams) {
    if (out == kStandardOutput) {
        streams.out.write(content.data(), static_cast<std::streamsize>(content.size()));
        return true;  // a failed standard output is reported once, at the end
    }
    // errno is cleared so that a failure that sets none shows no stale cause. The folder's problem
    // from WriteProblem is preferred, then the text for errno, then no cause at all.
    errno = 0;
    if (WriteFileAtomically(out, content)) {
        return true;
    }
    const int error = errno;
    const std::string problem = WriteProblem(out);
    const std::string cause = !problem.empty() ? problem : error != 0 ? SystemText(error) : "";
    streams.err << CommandPrefix(command) << out << ": " << kFileSaveError
                << (cause.empty() ? "" : " (" + cause + ")") << "\n";
    return false;
}

}  // namespace kd::cli
