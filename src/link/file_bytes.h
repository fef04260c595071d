// Reads a whole input file of bounded size, as every file the link reads is untrusted.
#pragma once

#include <cstddef>
#include <string>

namespace kd {

enum class FileRead { kOk, kUnreadable, kTooLarge };

// Fills out with the content of the regular file at path when it holds at most maxBytes.
FileRead ReadFileBytes(const std::string& path, size_t maxBytes, std::string& out);

}  // namespace kd
