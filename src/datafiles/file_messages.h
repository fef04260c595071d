// The texts the file routines show.
#pragma once

namespace kd {

inline constexpr const char* kErrorOpeningFile = "Error opening file";
inline constexpr const char* kIncompatibleData = "Incompatible data";
inline constexpr const char* kFileSaveError = "File Save Error";
inline constexpr const char* kSaveFileError = "Save File Error";  // the configuration at exit
inline constexpr const char* kOverwriteQuestion = "OverWrite file: ";
inline constexpr const char* kDataNotSaved = "Data not saved. Save?";
inline constexpr const char* kEndOfFileReport =
    "An attempt was made to access an unnamed file past its end.";

}  // namespace kd
