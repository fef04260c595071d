/*
 * Checks which executable folders count as system installs and how the program, data and
 * configuration paths follow from the executable folder. A per-user folder takes over whenever the
 * executable's folder is a system one or does not exist.
 */
#include "app/program_folders.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "support/temp_dir.h"

namespace kd {
namespace {

namespace fs = std::filesystem;
using test::TempDir;

// Matching is by whole path components of the folder with ".." resolved: /usr2 and /optional do
// not match /usr and /opt, a ".." that leaves /usr does not count, and relative, root and empty
// folders are never system prefixes.
TEST(ProgramFoldersTest, KnowsTheSystemPrefixes) {
    const struct {
        const char* folder;
        bool system;
    } cases[] = {
        {"/usr/bin", true},
        {"/usr/local/bin", true},
        {"/usr", true},
        {"/opt/kelvo-davod/bin", true},
        {"/usr/../home/coach/kelvo-davod", false},  // the folder, not its spelling
        {"/usr2/bin", false},
        {"/optional/bin", false},
        {"/home/coach/Kelvo_Davod", false},
        {"/work/main/build/default/src/app", false},
        {"usr/bin", false},  // relative: not a place of its own
        {"/", false},
        {"", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(IsUnderSystemPrefix(c.folder), c.system) << c.folder;
    }
}

TEST(ProgramFoldersTest, WritesBesideTheProgramOnlyInAFolderOfTheUsersOwn) {
    TempDir dir;
    const std::string unpacked = (dir.path() / "Kelvo_Davod").string();
    fs::create_directory(unpacked);
    const std::string perUser = (dir.path() / "home" / "Kelvo_Davod" / "App").string();
    const struct {
        std::string executableFolder;
        std::string programFolder;
    } cases[] = {
        {unpacked, unpacked},
        {unpacked + "/", unpacked},
        {(dir.path() / "missing").string(), perUser},
        // Also when root may write there: a package's files are not the user's.
        {"/usr/bin", perUser},
        {"/usr/local/bin", perUser},
        {"/opt", perUser},
    };
    // Whichever folder wins, a trailing slash is dropped, DATA and default.verured sit inside it,
    // and the register's DATA sits beside it in the parent folder.
    for (const auto& c : cases) {
        const ProgramFolders folders = DeriveProgramFolders(c.executableFolder, perUser);
        EXPECT_EQ(folders.programFolder, c.programFolder) << c.executableFolder;
        EXPECT_EQ(folders.dataFolder, c.programFolder + "/DATA");
        EXPECT_EQ(folders.configPath, c.programFolder + "/default.verured");
        EXPECT_EQ(folders.registerDataRoot,
                  (fs::path(c.programFolder).parent_path() / "DATA").string());
    }
}

}  // namespace
}  // namespace kd
