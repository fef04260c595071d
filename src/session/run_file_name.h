// Where a testing day puts the runs it saves into an athlete's folder, and
// where a repeated run goes so that the history and the ranking no longer
// read it.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>

namespace kd {

// The subfolder of an athlete's folder that holds the runs set aside. The
// history reads only the files directly in the athlete's folder.
inline constexpr const char* kSetAsideFolder = "set-aside";

// "2026-12-13_10-04-31 split.gate" in folder: the local date and time of the
// start and the test ("split", "shuttle", "special-shuttle", with its data
// file's extension). A name already taken gets " (2)", " (3)"... before the
// extension, so the path names no existing file. Nothing when no name can be
// checked (the folder cannot be read).
std::optional<std::filesystem::path> UniqueRunFilePath(const std::filesystem::path& folder,
                                                       int64_t startTime, int32_t testKind);

// Moves file into the set-aside subfolder of its folder, made when missing,
// under its own name or, when that is taken, a numbered one. The new path, or
// nothing when the file could not be moved (it is then where it was).
std::optional<std::filesystem::path> MoveToSetAside(const std::filesystem::path& file);

}  // namespace kd
