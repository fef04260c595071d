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

// Whether folder lies under /usr (which holds /usr/local) or /opt, where a
// package manager or an administrator installs programs for every user.
bool IsUnderSystemPrefix(const std::string& folder);

// programFolder is executableFolder when that folder can be written and is
// not under a system prefix (a build tree or a folder the user unpacked);
// otherwise perUserFolder: an installed program never writes beside itself,
// not even when run by root. The other folders keep their places relative to
// it.
ProgramFolders DeriveProgramFolders(const std::string& executableFolder,
                                    const std::string& perUserFolder);

// The per-user folder of an installed program: $HOME/Kelvo_Davod/App.
std::string DefaultPerUserFolder();

}  // namespace kd
