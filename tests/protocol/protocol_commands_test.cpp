#include "protocol/protocol_commands.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "app/app_state.h"
#include "datafiles/protocol_file.h"
#include "support/scripted_file_dialogs.h"
#include "support/scripted_prompts.h"
#include "support/temp_dir.h"

namespace kd {
namespace {

class ScriptedProtocolDialog : public ProtocolDialog {
  public:
    void Run(ProtocolEditor& editor) override { script(editor); }
    std::function<void(ProtocolEditor&)> script = [](ProtocolEditor&) {};
};

class CountingView : public ViewRequests {
  public:
    void ResetView() override { ++resets; }
    void RepaintNow() override {}
    int resets = 0;
};

class ProtocolCommandsTest : public ::testing::Test {
  protected:
    ProtocolCommandsTest() {
        state->folders.programFolder = dir.path().string();
        Protocol& protocol = state->currentProtocol;
        protocol.protocolName = "Team";
        protocol.protocolDistance = 20.0f;
        protocol.playerCount = 2;
        protocol.playerNames[0] = "Ann";
        protocol.playerNames[1] = "Bob";
        state->store.playerNamesValid = 1;
    }

    test::TempDir dir;
    std::unique_ptr<AppState> state = std::make_unique<AppState>();
    test::ScriptedPrompts prompts;
    test::ScriptedFileDialogs dialogs;
    CountingView view;
    ProtocolCommandPorts ports{prompts, dialogs, view};
    ScriptedProtocolDialog dialog;
};

TEST_F(ProtocolCommandsTest, CreateShowsAnEmptyProtocolAndCancelKeepsTheOldOne) {
    dialog.script = [](ProtocolEditor& editor) {
        EXPECT_EQ(editor.PlayerCount(), 0);
        EXPECT_EQ(editor.protocolNameField, "");
        EXPECT_EQ(editor.distanceField, "0");
    };

    CreateProtocol(state->Protocols(), dialog, ports);

    EXPECT_EQ(state->currentProtocol.protocolName, "Team");
    EXPECT_EQ(state->currentProtocol.playerCount, 2);
    EXPECT_EQ(view.resets, 1);
}

TEST_F(ProtocolCommandsTest, CreateThenOkReplacesTheProtocolButDoesNotMarkItLoaded) {
    state->store.playerNamesValid = 0;
    dialog.script = [](ProtocolEditor& editor) {
        editor.protocolNameField = "New";
        editor.distanceField = "40";
        editor.playerNameField = "Cid";
        editor.Add();
        EXPECT_TRUE(editor.Ok());
    };

    CreateProtocol(state->Protocols(), dialog, ports);

    EXPECT_EQ(state->currentProtocol.protocolName, "New");
    EXPECT_EQ(state->currentProtocol.playerCount, 1);
    EXPECT_EQ(state->currentProtocol.playerNames[0], "Cid");
    EXPECT_EQ(state->currentProtocol.playerNames[1], "Bob");  // the spare slot
    EXPECT_EQ(state->store.playerNamesValid, 0);
}

TEST_F(ProtocolCommandsTest, SaveAndOpenGoThroughTheirOwnFileDialogs) {
    const std::string path = dir.File("team.zoradoru");
    dialogs.answers = {path};
    SaveProtocol(state->Protocols(), ports);
    state->currentProtocol = Protocol{};
    state->store.playerNamesValid = 0;
    dialogs.answers = {path};

    OpenProtocol(state->Protocols(), ports);

    EXPECT_EQ(state->currentProtocol.playerNames[1], "Bob");
    EXPECT_EQ(state->store.playerNamesValid, 1);
    EXPECT_EQ(view.resets, 1);
    ASSERT_EQ(dialogs.asked.size(), 2u);
    EXPECT_EQ(dialogs.asked[0].request.filter, "Torvane CFG Files (*.zoradoru)|*.zoradoru||");
    EXPECT_EQ(dialogs.asked[1].request.filter, "Ziziv Protocol Files (*.zoradoru)|*.zoradoru||");
    EXPECT_EQ(dialogs.asked[1].request.initialFolder, dir.path().string());
    EXPECT_EQ(dialogs.asked[1].request.defaultExtension, ".zoradoru");
}

TEST_F(ProtocolCommandsTest, AFileThatIsNoProtocolKeepsTheViewAndTheProtocol) {
    const std::string path = dir.File("other.zoradoru");
    test::WriteBytes(path, "\x18Tarvenic_VivedOzoro_V2.1");
    dialogs.answers = {path};

    OpenProtocol(state->Protocols(), ports);

    EXPECT_EQ(prompts.shown, std::vector<std::string>{"Incompatible protocol"});
    EXPECT_EQ(state->currentProtocol.protocolName, "Team");
    EXPECT_EQ(view.resets, 0);
}

}  // namespace
}  // namespace kd
