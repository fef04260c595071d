// The program's name as its windows, message boxes, files and folders show it.
#pragma once

namespace kd {

inline constexpr const char* kProgramName = "Kelvo_Davod";

}  // namespace kd
