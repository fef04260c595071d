#include "register_root.h"

#include <filesystem>
#include <ostream>
#include <system_error>

#include "app/program_folders.h"
#include "command_files.h"

namespace kd::cli {

std::string InstalledRegisterRoot() {
    // No program folder of its own: the tool is never where the window runs from.
    return DeriveProgramFolders({}, DefaultPerUserFolder()).registerDataRoot;
}

std::string RootOptionHelp() {
    return "the register's folder, one folder a subject (default " + InstalledRegisterRoot() + ")";
}

bool CheckRegisterRoot(std::string_view command, const std::string& root, std::ostream& err) {
    std::error_code ec;
    if (std::filesystem::is_directory(root, ec)) {
        return true;
    }
    const std::string cause = ReadProblem(root);
    err << CommandPrefix(command) << root << ": the register folder does not exist"
        << (cause.empty() ? "" : " (" + cause + ")") << "\n";
    return false;
}

}  // namespace kd::cli
