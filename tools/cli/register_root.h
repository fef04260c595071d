// Where the register commands look when no --root is given: the register of
// the installed program, as the window derives it for an installed copy.
#pragma once

#include <iosfwd>
#include <string>
#include <string_view>

namespace kd::cli {

// ~/Kelvo_Davod/DATA
std::string InstalledRegisterRoot();
// The --root option's help, naming that folder.
std::string RootOptionHelp();

// The register's folder must exist: a mistyped --root would otherwise give an
// empty answer that looks right. False, after saying so, when it does not.
bool CheckRegisterRoot(std::string_view command, const std::string& root, std::ostream& err);

}  // namespace kd::cli
