// Where the register commands look when no --root is given: the register of
// the installed program, as the window derives it for an installed copy.
#pragma once

#include <string>

namespace kd::cli {

// ~/Kelvo_Davod/DATA
std::string InstalledRegisterRoot();
// The --root option's help, naming that folder.
std::string RootOptionHelp();

}  // namespace kd::cli
