/*
 * Reads a file in 64 KiB blocks. Anything other than a regular file is refused, and reading stops
 * as soon as the content passes maxBytes.
 */
#include "link/file_bytes.h"

#include <filesystem>
#include <fstream>

namespace kd {

FileRead ReadFileBytes(const std::string& path, size_t maxBytes, std::string& out) {
    std::error_code ignored;
    if (!std::filesystem::is_regular_file(path, ignored)) {
        return FileRead::kUnreadable;
    }
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        return FileRead::kUnreadable;
    }
    std::string content;
    char buffer[64 * 1024];
    while (file) {
        file.read(buffer, sizeof buffer);
        content.append(buffer, static_cast<size_t>(file.gcount()));
        // The size is checked after each block, so at most one block beyond maxBytes is ever held.
        if (content.size() > maxBytes) {
            return FileRead::kTooLarge;
        }
    }
    // A read error also ends the loop; only reaching end of file counts as success, and out is
    // left unchanged on any failure.
    if (!file.eof()) {
        return FileRead::kUnreadable;
    }
    out = std::move(content);
    return FileRead::kOk;
}

}  // namespace kd
