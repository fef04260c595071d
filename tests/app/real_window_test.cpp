// The real program in a virtual X display: it opens its window, and ends
// through File > Exit with its configuration written beside it.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/configuration_file.h"
#include "datafiles/byte_reader.h"
#include "support/temp_dir.h"

namespace kd {
namespace {

namespace fs = std::filesystem;
using test::ReadBytes;
using test::TempDir;

bool Installed(const std::string& tool) {
    return std::system(("command -v " + tool + " >/dev/null 2>&1").c_str()) == 0;
}

TEST(RealWindowTest, OpensUnderXvfbAndWritesTheConfigurationWhenClosed) {
    for (const char* tool : {"xvfb-run", "xdotool"}) {
        if (!Installed(tool)) {
            GTEST_SKIP() << tool << " is not installed; scripts/install-deps.sh installs it";
        }
    }
    // A copy of the program, so that its folder and configuration are the test's own.
    TempDir dir;
    const fs::path program = dir.path() / "kelvo-davod";
    fs::copy_file(KD_PROGRAM, program);

    const std::string command =
        "xvfb-run -a -s '-screen 0 1024x768x24' env -u QT_QPA_PLATFORM "
        "KELVO_DAVOD_UNIT=simulator '" KD_DRIVE_WINDOW "' '" +
        program.string() + "'";
    const int status = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);

    const std::string config = ReadBytes((dir.path() / "default.verured").string());
    ASSERT_EQ(config.size(), kConfigFileSize);
    EXPECT_EQ(config.substr(0, kConfigMagic.size()), kConfigMagic);
    EXPECT_EQ(ByteReader(std::string_view(config).substr(19, 4)).Int32(),
              200);  // a first start's refractory period
    EXPECT_TRUE(fs::is_directory(dir.path() / "DATA"));
}

}  // namespace
}  // namespace kd
