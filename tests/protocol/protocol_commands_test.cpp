/*
 * Tests the protocol commands (create, edit, save, open and reloading the remembered file) against
 * an app state holding a two-player protocol. A scripted protocol dialog runs the editor from a
 * test lambda instead of a window. The scripted file dialogs hand out queued answers and record
 * every request, and a counting view records view resets. The tests also check what the settings
 * keep between runs: the last committed distance and the last protocol file.
 */
#include "protocol/protocol_commands.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "app/app_state.h"
#include "datafiles/protocol_file.h"
#include "protocol/remembered_protocol.h"
#include "support/scripted_file_dialogs.h"
#include "support/scripted_prompts.h"
#include "support/temp_dir.h"

namespace kd {
namespace {

TEST(RememberedDistance, IsTwentyUntilADistanceTheEditorTakesWasKept) {
    // Falls back to 20 for empty text, non-numbers, 0 and 200.5, which lie outside the editor's
    // 0.1-to-200 range. Kept values inside it, down to 0.1, are used as they are.
    const std::pair<const char*, float> cases[] = {
        {"", 20.0f}, {"x", 20.0f}, {"0", 20.0f}, {"200.5", 20.0f}, {"12.5", 12.5f}, {"0.1", 0.1f},
    };
    for (const auto& [kept, distance] : cases) {
        MemorySettings settings;
        settings.SetValue(kLastDistanceKey, kept);
        EXPECT_EQ(RememberedDistance(settings), distance) << kept;
    }
    MemorySettings settings;
    RememberDistance(settings, 33.3f);
    EXPECT_EQ(RememberedDistance(settings), 33.3f);
}

class ScriptedProtocolDialog : public ProtocolDialog {
  public:
    // Runs the script on the editor the command built. The default script does nothing, which
    // leaves the dialog like a Cancel.
    void Run(ProtocolEditor& editor) override { script(editor); }
    std::function<void(ProtocolEditor&)> script = [](ProtocolEditor&) {};
};

class CountingView : public ViewRequests {
  public:
    // Counts every reset; RepaintNow is ignored.
    void ResetView() override { ++resets; }
    void RepaintNow() override {}
    int resets = 0;
};

class ProtocolCommandsTest : public ::testing::Test {
  protected:
    ProtocolCommandsTest() {
        // The program folder is the temp directory, which the open dialog is later expected to
        // offer as its first folder.
        state->folders.programFolder = dir.path().string();
        Protocol& protocol = state->currentProtocol;
        protocol.protocolName = "Team";
        protocol.protocolDistance = 20.0f;
        protocol.playerCount = 2;
        protocol.playerNames[0] = "Ann";
        protocol.playerNames[1] = "Bob";
        // Marked valid as though the protocol had been loaded from a file.
        state->store.playerNamesValid = true;
    }

    test::TempDir dir;
    std::unique_ptr<AppState> state = std::make_unique<AppState>();
    test::ScriptedPrompts prompts;
    test::ScriptedFileDialogs dialogs;
    CountingView view;
    // Holds references to prompts, dialogs and view. Members are built in declaration order, so
    // these three must stay declared above it.
    ProtocolCommandPorts ports{prompts, dialogs, view};
    ScriptedProtocolDialog dialog;
};

TEST_F(ProtocolCommandsTest, CreateShowsAnEmptyProtocolAndCancelKeepsTheOldOne) {
    // No distance has been committed yet, so the empty protocol shows the default 20. The script
    // ends without Ok, which works as Cancel.
    dialog.script = [](ProtocolEditor& editor) {
        EXPECT_EQ(editor.PlayerCount(), 0);
        EXPECT_EQ(editor.protocolNameField, "");
        EXPECT_EQ(editor.distanceField, "20");  // none committed yet
    };

    CreateProtocol(state->Protocols(), dialog, ports);

    EXPECT_EQ(state->currentProtocol.protocolName, "Team");
    EXPECT_EQ(state->currentProtocol.playerCount, 2);
    // The view is reset once even though the protocol was kept.
    EXPECT_EQ(view.resets, 1);
}

TEST_F(ProtocolCommandsTest, CreateThenOkReplacesTheProtocolButDoesNotMarkItLoaded) {
    // Cleared first, to show that Ok alone does not mark the new protocol as loaded.
    state->store.playerNamesValid = false;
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
    // Slots past playerCount keep their old names.
    EXPECT_EQ(state->currentProtocol.playerNames[1], "Bob");  // the spare slot
    EXPECT_FALSE(state->store.playerNamesValid);
}

TEST_F(ProtocolCommandsTest, TheEditorStartsWithTheDistanceLastCommittedSoTheFirstAddWorks) {
    // A default protocol has distance 0, which the editor refuses. Editing it shows the remembered
    // 20 instead, so the first Add goes through without a prompt.
    state->currentProtocol = Protocol{};  // as at the first start
    const auto firstAdd = [](const char* shownDistance) {
        return [shownDistance](ProtocolEditor& editor) {
            EXPECT_EQ(editor.distanceField, shownDistance);
            editor.playerNameField = "Cid";
            editor.Add();
            EXPECT_EQ(editor.PlayerCount(), 1);
            editor.distanceField = "40";
            EXPECT_TRUE(editor.Ok());
        };
    };
    dialog.script = firstAdd("20");
    EditProtocol(state->Protocols(), dialog, ports);
    // After Ok committed 40, the next editor opens on 40, the value also saved under
    // kLastDistanceKey.
    dialog.script = firstAdd("40");
    CreateProtocol(state->Protocols(), dialog, ports);

    EXPECT_TRUE(prompts.shown.empty());
    EXPECT_EQ(state->settings->Value(kLastDistanceKey), "40");
}

TEST_F(ProtocolCommandsTest, SaveAndOpenGoThroughTheirOwnFileDialogs) {
    const std::string path = dir.File("team.zoradoru");
    dialogs.answers = {path};
    // Save takes the first queued answer. The protocol is then cleared and a second answer queued
    // for Open.
    SaveProtocol(state->Protocols(), ports);
    state->currentProtocol = Protocol{};
    state->store.playerNamesValid = false;
    dialogs.answers = {path};

    OpenProtocol(state->Protocols(), ports);

    EXPECT_EQ(state->currentProtocol.playerNames[1], "Bob");
    EXPECT_TRUE(state->store.playerNamesValid);
    // Only Open resets the view; Save does not.
    EXPECT_EQ(view.resets, 1);
    ASSERT_EQ(dialogs.asked.size(), 2u);
    // Save and open use different filter texts. Only the open request is checked for the program
    // folder and the extension.
    EXPECT_EQ(dialogs.asked[0].request.filter, "Torvane CFG Files (*.zoradoru)|*.zoradoru||");
    EXPECT_EQ(dialogs.asked[1].request.filter, "Ziziv Protocol Files (*.zoradoru)|*.zoradoru||");
    EXPECT_EQ(dialogs.asked[1].request.initialFolder, dir.path().string());
    EXPECT_EQ(dialogs.asked[1].request.defaultExtension, ".zoradoru");
}

TEST_F(ProtocolCommandsTest, TheFileLastSavedOrOpenedIsReloadedUntilAnotherIs) {
    const std::string team = dir.File("team.zoradoru");
    const std::string other = dir.File("other.zoradoru");
    dialogs.answers = {team};
    SaveProtocol(state->Protocols(), ports);
    // Every save records its path as the last protocol file.
    EXPECT_EQ(state->settings->Value(kLastProtocolFileKey), team);
    state->currentProtocol.protocolName = "Other";
    dialogs.answers = {other};
    SaveProtocol(state->Protocols(), ports);
    dialogs.answers = {team};
    // Opening team after saving other makes team the remembered file again.
    OpenProtocol(state->Protocols(), ports);

    Protocol reloaded;
    ResultsStore store;
    // Reload reads the remembered file into a fresh protocol and store and marks the names valid.
    ASSERT_TRUE(ReloadRememberedProtocol(*state->settings, reloaded, store));
    EXPECT_EQ(reloaded.protocolName, "Team");
    EXPECT_TRUE(store.playerNamesValid);

    // A file gone since is quietly left alone.
    std::filesystem::remove(team);
    Protocol untouched;
    ResultsStore unloaded;
    // With the file gone, reload returns false, leaves the store unmarked and shows no prompt.
    EXPECT_FALSE(ReloadRememberedProtocol(*state->settings, untouched, unloaded));
    EXPECT_FALSE(unloaded.playerNamesValid);
    EXPECT_TRUE(prompts.shown.empty());
}

TEST_F(ProtocolCommandsTest, AFileThatIsNoProtocolKeepsTheViewAndTheProtocol) {
    const std::string path = dir.File("other.zoradoru");
    // A file whose opening bytes are not a protocol header.
    test::WriteBytes(path, "\x18Tarvenic_VivedOzoro_V2.1");
    dialogs.answers = {path};

    OpenProtocol(state->Protocols(), ports);

    // A single "Incompatible protocol" prompt; the protocol and the view stay as they were.
    EXPECT_EQ(prompts.shown, std::vector<std::string>{"Incompatible protocol"});
    EXPECT_EQ(state->currentProtocol.protocolName, "Team");
    EXPECT_EQ(view.resets, 0);
}

}  // namespace
}  // namespace kd
