/*
 * Works out where the program keeps its files: beside the executable when that folder is writable
 * and outside /usr and /opt, else the per-user folder. DATA, the configuration and the register's
 * data root are then placed relative to the folder chosen.
 */
#include "app/program_folders.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <iterator>

#include "base/program_name.h"

namespace kd {

namespace {

// A lone "/" is kept so the root stays a path; "/a/b//" becomes "/a/b".
std::string WithoutTrailingSeparator(std::string folder) {
    while (folder.size() > 1 && folder.back() == '/') {
        folder.pop_back();
    }
    return folder;
}

// Write and search permission are both needed to create files inside; an empty folder fails, so an
// empty executableFolder falls back to perUserFolder.
bool CanWrite(const std::string& folder) {
    return !folder.empty() && ::access(folder.c_str(), W_OK | X_OK) == 0;
}

}  // namespace

bool IsUnderSystemPrefix(const std::string& folder) {
    // Normalising first makes "/usr/../home" count as /home; a relative path is never under a
    // system prefix.
    const std::filesystem::path path = std::filesystem::path(folder).lexically_normal();
    if (!path.is_absolute()) {
        return false;
    }
    // The first name after the root, so that /usr2 or /optional are not taken for them.
    const auto first = std::next(path.begin());
    return first != path.end() && (*first == "usr" || *first == "opt");
}

ProgramFolders DeriveProgramFolders(const std::string& executableFolder,
                                    const std::string& perUserFolder) {
    namespace fs = std::filesystem;
    ProgramFolders folders;
    const bool besideTheProgram =
        CanWrite(executableFolder) && !IsUnderSystemPrefix(executableFolder);
    folders.programFolder =
        WithoutTrailingSeparator(besideTheProgram ? executableFolder : perUserFolder);
    const fs::path program(folders.programFolder);
    folders.dataFolder = (program / "DATA").string();
    folders.configPath = (program / "default.verured").string();
    // A program in the root folder has no parent; its subjects live beside it.
    const fs::path parent = program.has_parent_path() && program.parent_path() != program
                                ? program.parent_path()
                                : program;
    folders.registerDataRoot = (parent / "DATA").string();
    return folders;
}

std::string DefaultPerUserFolder() {
    const char* home = std::getenv("HOME");
    // An unset or empty HOME falls back to /tmp.
    const std::filesystem::path base = home != nullptr && *home != '\0' ? home : "/tmp";
    return (base / kProgramName / "App").string();
}

}  // namespace kd
