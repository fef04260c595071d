// The program's folders, derived once at start from where the program file is.
#pragma once

#include <string>

namespace kd {

struct ProgramFolders {
    std::string programFolder;  // no trailing separator
    std::string dataFolder;     // programFolder + "/DATA"
    std::string configPath;     // programFolder + "/default.verured"
    // The parent of programFolder + "/DATA": one folder per subject below it.
    std::string registerDataRoot;
};

// programFolder is executableFolder when that folder can be written (a build
// tree or a portable copy); otherwise perUserFolder, for a program installed
// under /usr. The other folders keep their places relative to it.
ProgramFolders DeriveProgramFolders(const std::string& executableFolder,
                                    const std::string& perUserFolder);

// The per-user folder of an installed program: $HOME/Kelvo_Davod/App.
std::string DefaultPerUserFolder();

}  // namespace kd
