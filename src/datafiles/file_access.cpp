/*
 * Reads whole files into memory with a size limit, refusing anything but a regular file, and saves
 * through the atomic write. The report functions turn each failure into the message shown through
 * Prompts, and the overwrite question gates a save over an existing file.
 */
#include "datafiles/file_access.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <limits>

#include "datafiles/atomic_file.h"
#include "datafiles/file_messages.h"

namespace kd {

FileRead ReadFileBytes(const std::string& path, size_t maxBytes, std::string& out) {
    // Non-blocking, so that a FIFO in place of the file cannot hang the open.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        return FileRead::kUnreadable;
    }
    // Starts as unreadable, so a failed fstat or a file that is not regular, such as a folder or
    // FIFO, ends with kUnreadable.
    FileRead result = FileRead::kUnreadable;
    struct stat status {};
    if (::fstat(fd, &status) == 0 && S_ISREG(status.st_mode)) {
        std::string content;
        // The reservation is capped by maxBytes, so a huge reported size never reserves more than
        // the limit.
        content.reserve(std::min(static_cast<size_t>(status.st_size), maxBytes));
        char chunk[64 * 1024];
        // Runs while the result stays kOk: passing maxBytes or a real error ends it, and a read
        // interrupted by a signal is retried.
        for (result = FileRead::kOk; result == FileRead::kOk;) {
            const ssize_t count = ::read(fd, chunk, sizeof chunk);
            if (count > 0) {
                content.append(chunk, static_cast<size_t>(count));
                // Checked after each chunk, so up to one chunk beyond the limit is read before
                // stopping; a file of exactly maxBytes is accepted.
                if (content.size() > maxBytes) {
                    result = FileRead::kTooLarge;
                }
            } else if (count == 0) {
                break;
            } else if (errno != EINTR) {
                result = FileRead::kUnreadable;
            }
        }
        // out changes only on success, so a failed or too large read leaves it as it was.
        if (result == FileRead::kOk) {
            out = std::move(content);
        }
    }
    ::close(fd);
    return result;
}

std::optional<std::string> ReadFileBytes(const std::string& path) {
    std::string content;
    // With no size limit kTooLarge cannot occur, so only an unreadable file gives nothing.
    if (ReadFileBytes(path, std::numeric_limits<size_t>::max(), content) != FileRead::kOk) {
        return std::nullopt;
    }
    return content;
}

std::optional<std::string> ReadFileOrReport(const std::string& path, Prompts& prompts) {
    std::optional<std::string> content = ReadFileBytes(path);
    if (!content) {
        prompts.ShowMessage(kErrorOpeningFile);
    }
    return content;
}

void ReportReadFailure(ReadOutcome outcome, const char* incompatibleText, std::string_view path,
                       Prompts& prompts) {
    // Any other outcome, kOk included, shows nothing.
    if (outcome == ReadOutcome::kEndOfFile) {
        prompts.ShowMessage(EndOfFileReport(path), MessageIcon::kStop);
    } else if (outcome == ReadOutcome::kIncompatible) {
        prompts.ShowMessage(incompatibleText);
    }
}

bool SaveFileOrReport(const std::string& path, std::string_view content, Prompts& prompts) {
    if (!WriteFileAtomically(path, content)) {
        prompts.ShowMessage(kFileSaveError);
        return false;
    }
    return true;
}

bool SaveWithOverwriteQuestion(const std::string& path, std::string_view content,
                               Prompts& prompts) {
    std::error_code ignored;
    // An error while checking existence counts as no file, so the save goes ahead without asking.
    if (std::filesystem::exists(path, ignored) &&
        !prompts.AskYesNo(std::string(kOverwriteQuestion) + path)) {
        return false;
    }
    return SaveFileOrReport(path, content, prompts);
}

}  // namespace kd
