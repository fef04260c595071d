/*
 * Builds the end-of-file message from the last component of a path, and uses a fixed phrase when
 * that component is empty, as for a path ending in a separator or an empty path.
 */
#include "datafiles/file_messages.h"

#include <filesystem>

namespace kd {

std::string EndOfFileReport(std::string_view path) {
    std::string name = std::filesystem::path(path).filename().string();
    if (name.empty()) {
        name = "an unnamed file";
    }
    return "An attempt was made to access " + name + " past its end.";
}

}  // namespace kd
