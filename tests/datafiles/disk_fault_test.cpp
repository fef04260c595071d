// Saving each of the program's files where the disk is full or the folder
// cannot be written: the save says so and the previous file stays intact.
#include <gtest/gtest.h>
#include <sys/mount.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "program_files.h"
#include "support/scripted_prompts.h"
#include "support/temp_dir.h"

namespace kd {
namespace {

using test::ProgramFile;
using test::ProgramState;
using test::ReadBytes;
using test::ScriptedPrompts;
using test::TempDir;

// The three ways a save is made to fail. Only kUnderARegularFile needs no mount, since its path
// runs through a plain file, so no folder can be opened there.
enum class Place { kFullDisk, kReadOnlyFolder, kUnderARegularFile };

// A 64 KiB file system of its own, so that it can be filled or made read-only.
class SmallDisk {
  public:
    // Mounts a tmpfs capped at 64k over the folder. When the mount fails, error_ holds the reason
    // and the constructor returns normally, so callers must check error() before relying on the
    // disk.
    explicit SmallDisk(const std::filesystem::path& at) : at_(at) {
        std::filesystem::create_directories(at_);
        if (::mount("tmpfs", at_.c_str(), "tmpfs", 0, "size=64k") != 0) {
            error_ = std::strerror(errno);
        }
    }
    // Unmounts only when the mount succeeded. MNT_DETACH detaches the mount even while files on it
    // are still open.
    ~SmallDisk() {
        if (error_.empty()) {
            ::umount2(at_.c_str(), MNT_DETACH);
        }
    }
    const std::string& error() const { return error_; }

    // Writes until the disk refuses another byte.
    void Fill() const {
        std::ofstream filler(at_ / "filler", std::ios::binary);
        const std::string block(1024, 'x');
        while (filler.write(block.data(), static_cast<std::streamsize>(block.size()))) {
            filler.flush();
        }
    }
    // Remounts the same tmpfs read-only in place. On false, errno still holds the reason given in
    // the skip message.
    bool MakeReadOnly() const {
        return ::mount(nullptr, at_.c_str(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr) == 0;
    }

  private:
    std::filesystem::path at_;
    std::string error_;
};

// Prints Place as its number in gtest messages.
void PrintTo(Place place, std::ostream* out) {
    *out << static_cast<int>(place);
}

class DiskFaultTest : public testing::TestWithParam<std::tuple<ProgramFile, Place>> {};

TEST_P(DiskFaultTest, FailedSaveSaysSoAndKeepsThePreviousFile) {
    const auto& [file, place] = GetParam();
    TempDir dir;
    ProgramState previous;
    test::FillState(previous, 1);
    ProgramState current;
    test::FillState(current, 2);

    std::string path;
    std::string before;
    // The disk is built for every place, but its error is checked only on the mount branch. That
    // lets kUnderARegularFile run on machines that refuse mounts.
    SmallDisk disk(dir.path() / "disk");
    if (place == Place::kUnderARegularFile) {
        test::WriteBytes(dir.File("plain"), "a file, not a folder");
        path = dir.File("plain") + "/" + file.name;
    } else {
        if (!disk.error().empty()) {
            GTEST_SKIP() << "cannot mount a small tmpfs here (" << disk.error()
                         << "); run as root in a container that allows mounts";
        }
        path = (dir.path() / "disk" / file.name).string();
        // The first save gets no scripted answers, and it must succeed so that there are earlier
        // bytes to compare against.
        ScriptedPrompts first;
        ASSERT_TRUE(file.write(path, previous, first));
        before = ReadBytes(path);
        ASSERT_FALSE(before.empty());
        // The disk is filled only after the earlier file exists, so that file keeps its space and
        // stays readable.
        if (place == Place::kFullDisk) {
            disk.Fill();
        } else if (!disk.MakeReadOnly()) {
            GTEST_SKIP() << "cannot remount the tmpfs read-only: " << std::strerror(errno);
        }
    }

    ScriptedPrompts prompts;
    prompts.answers = {true};  // Yes, overwrite the previous file
    // Taken before the save, so the last check can show that a failed save leaves the in-memory
    // state untouched.
    const std::string state = current.Snapshot();
    EXPECT_FALSE(file.write(path, current, prompts));
    // The configuration file's saveError is nullptr because its caller shows the message. So the
    // prompt check runs only for files that report their own error.
    if (file.saveError != nullptr) {
        ASSERT_FALSE(prompts.shown.empty());
        // The error must be the last thing shown, after the overwrite question answered above.
        EXPECT_EQ(prompts.shown.back(), file.saveError);
    }
    // Under a plain file nothing can exist at the path. Elsewhere the earlier file must survive
    // byte for byte.
    if (place == Place::kUnderARegularFile) {
        EXPECT_FALSE(std::filesystem::exists(path));
    } else {
        EXPECT_EQ(ReadBytes(path), before);
        // No half-written temporary is left beside it.
        for (const auto& entry : std::filesystem::directory_iterator(dir.path() / "disk")) {
            const std::string name = entry.path().filename().string();
            EXPECT_TRUE(name == file.name || name == "filler") << name;
        }
    }
    EXPECT_EQ(current.Snapshot(), state);
}

// Builds names such as "standard_FullDisk". kPlaces is indexed by the enum's value, so its order
// must match Place.
std::string NameOf(const testing::TestParamInfo<std::tuple<ProgramFile, Place>>& info) {
    static const char* const kPlaces[] = {"FullDisk", "ReadOnlyFolder", "UnderARegularFile"};
    return std::string(std::get<0>(info.param).name) + "_" +
           kPlaces[static_cast<int>(std::get<1>(info.param))];
}

// Every entry of ProgramFiles() is crossed with all three places.
INSTANTIATE_TEST_SUITE_P(EveryFile, DiskFaultTest,
                         testing::Combine(testing::ValuesIn(test::ProgramFiles()),
                                          testing::Values(Place::kFullDisk, Place::kReadOnlyFolder,
                                                          Place::kUnderARegularFile)),
                         NameOf);

}  // namespace
}  // namespace kd
