#include "register_root.h"

#include "app/program_folders.h"

namespace kd::cli {

std::string InstalledRegisterRoot() {
    // No program folder of its own: the tool is never where the window runs from.
    return DeriveProgramFolders({}, DefaultPerUserFolder()).registerDataRoot;
}

std::string RootOptionHelp() {
    return "the register's folder, one folder a subject (default " + InstalledRegisterRoot() + ")";
}

}  // namespace kd::cli
