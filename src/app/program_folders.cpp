#include "app/program_folders.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>

namespace kd {

namespace {

std::string WithoutTrailingSeparator(std::string folder) {
    while (folder.size() > 1 && folder.back() == '/') {
        folder.pop_back();
    }
    return folder;
}

bool CanWrite(const std::string& folder) {
    return !folder.empty() && ::access(folder.c_str(), W_OK | X_OK) == 0;
}

}  // namespace

ProgramFolders DeriveProgramFolders(const std::string& executableFolder,
                                    const std::string& perUserFolder) {
    namespace fs = std::filesystem;
    ProgramFolders folders;
    folders.programFolder =
        WithoutTrailingSeparator(CanWrite(executableFolder) ? executableFolder : perUserFolder);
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
    const std::filesystem::path base = home != nullptr && *home != '\0' ? home : "/tmp";
    return (base / "Kelvo_Davod" / "App").string();
}

}  // namespace kd
