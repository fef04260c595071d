// Replaces a file only once its new content is completely on disk, so that a
// failed save never destroys the previous file.
#pragma once

#include <string>
#include <string_view>

namespace kd {

// Writes content to a temporary file beside path, flushes it and renames it
// over path. False when any step fails; path is then untouched.
bool WriteFileAtomically(const std::string& path, std::string_view content);

}  // namespace kd
