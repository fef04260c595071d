/*
 * Runs the XML and CSV export commands against scripted prompts, file dialogs, a recording status
 * line and a recording opener. XML goes to noname.xml in the data folder and is then opened with
 * the default program. CSV goes wherever the save dialog answers. A failed write shows the "File
 * Save Error" prompt and nothing more; a successful one puts "Exported to" and the path on the
 * status line. The fixture holds one 10 m split of 1850 ticks with its digital report filled in.
 */
#include "reports/export_commands.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/app_state.h"
#include "reports/report_fill.h"
#include "support/recording_status_line.h"
#include "support/scripted_file_dialogs.h"
#include "support/scripted_prompts.h"
#include "support/temp_dir.h"

namespace kd {
namespace {

// Records each path it is asked to open and answers with `handled`, so a test can act as if no
// program accepted the file.
class RecordingOpener : public FileOpener {
  public:
    bool OpenWithDefaultProgram(const std::string& path) override {
        opened.push_back(path);
        return handled;
    }
    bool handled = true;
    std::vector<std::string> opened;
};

class ExportCommandsTest : public ::testing::Test {
  protected:
    // The data folder is created here because the XML export writes into it; the single split must
    // be in the store before the digital report is filled.
    ExportCommandsTest() {
        state->folders.dataFolder = dir.File("DATA");
        std::filesystem::create_directory(state->folders.dataFolder);
        state->store.timeCount = 1;
        state->store.segmentTicks[0] = 1850;
        state->store.segmentDistance[0] = 10.0f;
        state->store.RecomputeElapsed(1);
        FillDigitalReport(state->report, state->store, state->currentProtocol, "");
    }

    test::TempDir dir;
    std::unique_ptr<AppState> state = std::make_unique<AppState>();
    test::ScriptedPrompts prompts;
    test::ScriptedFileDialogs dialogs;
    RecordingOpener opener;
    test::RecordingStatusLine status;
};

TEST_F(ExportCommandsTest, ExportXmlWritesNonameInTheDataFolderAndOpensIt) {
    const std::string path = dir.File("DATA/noname.xml");
    // An earlier export already exists there; it is overwritten without asking, since no prompt is
    // expected.
    test::WriteBytes(path, "an earlier export");

    ExportXml(state->Reports(), state->folders.dataFolder, prompts, opener, status);

    EXPECT_EQ(opener.opened, std::vector<std::string>{path});
    // The 1850 ticks appear as a numeric cell with three decimals.
    EXPECT_NE(test::ReadBytes(path).find("<ss:Data ss:Type=\"Number\">1.850</ss:Data>"),
              std::string::npos);
    EXPECT_TRUE(prompts.shown.empty());
    EXPECT_EQ(status.shown, std::vector<std::string>{"Exported to " + path});
}

TEST_F(ExportCommandsTest, AnExportThatCannotBeWrittenOpensNothing) {
    // A data folder that was never created makes the write fail.
    state->folders.dataFolder = dir.File("missing");

    ExportXml(state->Reports(), state->folders.dataFolder, prompts, opener, status);

    EXPECT_EQ(prompts.shown, std::vector<std::string>{"File Save Error"});
    EXPECT_TRUE(opener.opened.empty());
    EXPECT_TRUE(status.shown.empty());
}

TEST_F(ExportCommandsTest, SaysSoWhenNoProgramOpensTheExport) {
    // The opener refuses, so a prompt must name the file while the status line still reports it as
    // exported.
    opener.handled = false;

    ExportXml(state->Reports(), state->folders.dataFolder, prompts, opener, status);

    ASSERT_EQ(prompts.shown.size(), 1u);
    EXPECT_NE(prompts.shown[0].find(dir.File("DATA/noname.xml")), std::string::npos);
    // The file was written all the same.
    EXPECT_EQ(status.shown, std::vector<std::string>{"Exported to " + dir.File("DATA/noname.xml")});
}

TEST_F(ExportCommandsTest, ExportCsvWritesTheReportWhereTheUserChoosesAndSaysWhere) {
    const std::string path = dir.File("report.csv");
    // The dialog answers in turn: a writable path, a cancel, and a path inside a folder that does
    // not exist.
    dialogs.answers = {path, std::nullopt, dir.File("missing/report.csv")};

    EXPECT_TRUE(ExportCsv(state->Reports(), state->folders.dataFolder, prompts, dialogs, status));
    // A cancel returns false without a prompt; the later check finds only the save error's prompt.
    EXPECT_FALSE(ExportCsv(state->Reports(), state->folders.dataFolder, prompts, dialogs, status));

    const std::string written = test::ReadBytes(path);
    // The CSV header row ends in CR LF.
    EXPECT_TRUE(written.starts_with("Name,Sex,Age (y),Height (cm),Weight (kg),Test,Start,Date\r\n"))
        << written;
    EXPECT_NE(written.find("1.850"), std::string::npos);
    EXPECT_EQ(dialogs.asked.at(0).request.defaultExtension, ".csv");
    EXPECT_EQ(dialogs.asked.at(0).request.initialFolder, state->folders.dataFolder);
    EXPECT_EQ(status.shown, std::vector<std::string>{"Exported to " + path});

    // A file that cannot be written keeps its error and says nothing more.
    EXPECT_FALSE(ExportCsv(state->Reports(), state->folders.dataFolder, prompts, dialogs, status));
    EXPECT_EQ(prompts.shown, std::vector<std::string>{"File Save Error"});
    // The status line still holds only the first export's message.
    EXPECT_EQ(status.shown.size(), 1u);
}

}  // namespace
}  // namespace kd
