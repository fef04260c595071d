/*
 * Checks WriteFileAtomically, which replaces a file's content as a whole and must leave no
 * temporary file beside the target, whether it succeeds or fails.
 */
#include "datafiles/atomic_file.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "support/temp_dir.h"

namespace kd {
namespace {

using test::ReadBytes;
using test::TempDir;

TEST(AtomicFile, ReplacesTheFileAndLeavesNoTemporary) {
    TempDir dir;
    const std::string path = dir.File("run.gate");
    test::WriteBytes(path, "old");

    // The content holds a NUL, so it must be written as bytes, not as a C string.
    ASSERT_TRUE(WriteFileAtomically(path, std::string("new\0bytes", 9)));

    EXPECT_EQ(ReadBytes(path), std::string("new\0bytes", 9));
    // One entry in the folder means the target alone, with no temporary left over.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1);
}

TEST(AtomicFile, FailedRenameLeavesTargetAndNoTemporary) {
    TempDir dir;
    // A folder in the way cannot be replaced by a file, whoever runs the test.
    const std::string path = dir.File("run.gate");
    std::filesystem::create_directory(path);
    test::WriteBytes(path + "/inside", "old");

    EXPECT_FALSE(WriteFileAtomically(path, "new"));

    // A failed replacement leaves the folder and its contents untouched.
    EXPECT_EQ(ReadBytes(path + "/inside"), "old");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1);
}

TEST(AtomicFile, MissingFolderFails) {
    // Without the folder no file can be created, so the call reports failure.
    EXPECT_FALSE(WriteFileAtomically("/nonexistent-folder/run.gate", "x"));
}

}  // namespace
}  // namespace kd
