// The frame shared by the routines that read and write the program's files:
// a whole file read into memory, the messages of a failed read, the question
// before an existing file is replaced, and the atomic save.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "base/prompts.h"
#include "datafiles/byte_reader.h"

namespace kd {

enum class FileRead { kOk, kUnreadable, kTooLarge };

// Fills out with the content of the regular file at path when it holds at
// most maxBytes; out is left as it was otherwise.
FileRead ReadFileBytes(const std::string& path, size_t maxBytes, std::string& out);

// The file's bytes, or nothing when it is not a regular file that can be read.
std::optional<std::string> ReadFileBytes(const std::string& path);

// Like ReadFileBytes, but shows "Error opening file" when the file cannot be read.
std::optional<std::string> ReadFileOrReport(const std::string& path, Prompts& prompts);

// Shows the message for a read of path that failed: incompatibleText for a
// file the program cannot hold, the end-of-file report for one that ends early.
void ReportReadFailure(ReadOutcome outcome, const char* incompatibleText, std::string_view path,
                       Prompts& prompts);

// Replaces path with content; shows "File Save Error" when that fails.
bool SaveFileOrReport(const std::string& path, std::string_view content, Prompts& prompts);

// Asks "OverWrite file: " + path when the file exists; any answer but Yes
// ends with false and nothing written. Then saves as SaveFileOrReport does.
bool SaveWithOverwriteQuestion(const std::string& path, std::string_view content, Prompts& prompts);

}  // namespace kd
