// The real program in a virtual X display: it opens its window, ends through
// File > Exit with its configuration written beside it, and keeps a run that
// it was killed over.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/configuration_file.h"
#include "app/recovery_file.h"
#include "datafiles/byte_reader.h"
#include "datafiles/standard_data_file.h"
#include "support/temp_dir.h"

namespace kd {
namespace {

namespace fs = std::filesystem;
using test::ReadBytes;
using test::TempDir;

bool Installed(const std::string& tool) {
    return std::system(("command -v " + tool + " >/dev/null 2>&1").c_str()) == 0;
}

class RealWindowTest : public testing::Test {
  protected:
    void SetUp() override {
        for (const char* tool : {"xvfb-run", "xdotool"}) {
            if (!Installed(tool)) {
                GTEST_SKIP() << tool << " is not installed; scripts/install-deps.sh installs it";
            }
        }
        // A copy of the program, so that its folder and configuration are the test's own.
        fs::copy_file(KD_PROGRAM, program);
    }

    // The exit status of SCRIPT driving the program on the simulated unit.
    int Drive(const std::string& script) const {
        const std::string command =
            "xvfb-run -a -s '-screen 0 1024x768x24' env -u QT_QPA_PLATFORM "
            "KELVO_DAVOD_UNIT=simulator '" +
            script + "' '" + program.string() + "'";
        const int status = std::system(command.c_str());
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    TempDir dir;
    fs::path program = dir.path() / "kelvo-davod";
};

TEST_F(RealWindowTest, OpensUnderXvfbAndWritesTheConfigurationWhenClosed) {
    EXPECT_EQ(Drive(KD_DRIVE_WINDOW), 0);

    const std::string config = ReadBytes((dir.path() / "default.verured").string());
    ASSERT_EQ(config.size(), kConfigFileSize);
    EXPECT_EQ(config.substr(0, kConfigMagic.size()), kConfigMagic);
    EXPECT_EQ(ByteReader(std::string_view(config).substr(19, 4)).Int32(),
              200);  // a first start's refractory period
    EXPECT_TRUE(fs::is_directory(dir.path() / "DATA"));
}

TEST_F(RealWindowTest, ARunKilledOverItsEndOfTestMessageIsOfferedAtTheNextStart) {
    EXPECT_EQ(Drive(KD_KILL_AT_END_OF_TEST), 0);

    StandardData kept;
    ASSERT_EQ(
        ParseStandardData(
            ReadBytes(RecoveryPath((dir.path() / "DATA").string(), DataFileKind::kStandard)), kept),
        ReadOutcome::kOk);
    EXPECT_EQ(kept.timeCount, 4);
}

}  // namespace
}  // namespace kd
