// The texts the file routines show.
#pragma once

#include <string>
#include <string_view>

namespace kd {

inline constexpr const char* kErrorOpeningFile = "Error opening file";
inline constexpr const char* kIncompatibleData = "Incompatible data";
inline constexpr const char* kFileSaveError = "File Save Error";
inline constexpr const char* kSaveFileError = "Save File Error";  // the configuration at exit
inline constexpr const char* kOverwriteQuestion = "OverWrite file: ";
inline constexpr const char* kDataNotSaved = "Data not saved. Save?";

// "An attempt was made to access sprint.gate past its end." for any path to
// sprint.gate: the name alone, so that the message stays short ("an unnamed
// file" for bytes that came from no file).
std::string EndOfFileReport(std::string_view path);

}  // namespace kd
