// Folder names for subjects: readable, derived from the name, and safe on any
// file system whatever the name holds.
#pragma once

#include <string>
#include <string_view>

namespace kd {

// The name's letters and digits of any script, with every other run of
// characters (spaces, punctuation, separators, controls, malformed bytes)
// turned into one "_"; at most kMaxFolderStemBytes bytes, "subject" when
// nothing is left. Never holds a path separator, a dot, a "-" (the suffix
// has it) or a control character.
std::string SubjectFolderStem(std::string_view name);
inline constexpr size_t kMaxFolderStemBytes = 60;

// The n-th candidate for a new subject's folder: stem, "-" and n (n >= 1).
std::string SubjectFolderCandidate(const std::string& stem, int n);

}  // namespace kd
