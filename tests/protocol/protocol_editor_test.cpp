/*
 * Tests the protocol editor's logic without a window. The editor keeps a working list of players,
 * edited through a selection and a player-name field, checks the distance field, and writes into
 * the protocol only on Ok or Save. Every test opens an editor on a protocol built by Team, with
 * scripted prompts and file dialogs and a temporary folder, and Rows renders the list as the
 * dialog shows it. A refused action shows a prompt and leaves the list as it was.
 */
#include "protocol/protocol_editor.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "datafiles/protocol_file.h"
#include "support/scripted_file_dialogs.h"
#include "support/scripted_prompts.h"
#include "support/state_snapshot.h"
#include "support/temp_dir.h"

namespace kd {
namespace {

using Names = std::vector<std::string>;

Protocol Team(const Names& names, float distance = 20.0f) {
    Protocol protocol;
    protocol.protocolName = "Team";
    protocol.protocolDistance = distance;
    protocol.playerCount = static_cast<int32_t>(names.size());
    // playerNames is fixed in size, so the names must fit in it. Slots past the count keep their
    // default.
    std::copy(names.begin(), names.end(), protocol.playerNames.begin());
    return protocol;
}

class ProtocolEditorTest : public ::testing::Test {
  protected:
    void Open(const Protocol& shown) {
        // The editor is given this one protocol for both of its protocol arguments. Calling Open
        // again replaces the earlier editor.
        protocol = shown;
        editor = std::make_unique<ProtocolEditor>(protocol, protocol, *store, prompts, dialogs,
                                                  dir.path().string(), settings);
    }

    Names Rows() const {
        Names rows;
        for (int row = 0; row < editor->PlayerCount(); ++row) {
            rows.push_back(editor->RowNumber(row) + " " + editor->RowName(row));
        }
        return rows;
    }

    test::TempDir dir;
    std::unique_ptr<ResultsStore> store = std::make_unique<ResultsStore>();
    test::ScriptedPrompts prompts;
    test::ScriptedFileDialogs dialogs;
    MemorySettings settings;
    Protocol protocol;
    std::unique_ptr<ProtocolEditor> editor;
};

TEST_F(ProtocolEditorTest, InsertPutsTheNewPlayerBeforeTheSelectedOne) {
    Open(Team({"Ann", "Ben", "Cid"}));
    editor->Select(1);
    editor->playerNameField = "Xen";

    editor->Insert();

    EXPECT_EQ(Rows(), (Names{"  1 Ann", "  2 Xen", "  3 Ben", "  4 Cid"}));
    // The selection stays on row 1, now the new player, and the name field keeps Xen.
    EXPECT_EQ(editor->Selection(), 1);
    EXPECT_EQ(editor->playerNameField, "Xen");
}

TEST_F(ProtocolEditorTest, DeleteMovesTheLaterPlayersUpAndKeepsTheLastNameAsTheSpareSlot) {
    Open(Team({"Ann", "Ben", "Cid", "Dan"}));
    editor->Select(1);
    editor->distanceField = "not a distance";

    // Delete is not held up by the bad distance; only Ok checks it.
    editor->Delete();
    editor->distanceField = "20";
    ASSERT_TRUE(editor->Ok());

    EXPECT_EQ(Rows(), (Names{"  1 Ann", "  2 Cid", "  3 Dan"}));
    EXPECT_EQ(protocol.playerCount, 3);
    // Slot 3 lies past the new count of 3 and still holds Dan, the spare slot.
    EXPECT_EQ(protocol.playerNames[3], "Dan");
    EXPECT_TRUE(prompts.shown.empty());
}

TEST_F(ProtocolEditorTest, AddAppendsAndEmptiesThePlayerName) {
    Open(Team({"Ann"}));
    editor->playerNameField = "Ben";
    editor->Add();
    // The name field was emptied by the first Add, so this adds a player with an empty name.
    editor->Add();  // an empty name is a player too

    EXPECT_EQ(Rows(), (Names{"  1 Ann", "  2 Ben", "  3 "}));
    EXPECT_EQ(editor->Focus(), ProtocolField::kPlayerName);
}

TEST_F(ProtocolEditorTest, InsertChangeAndDeleteNeedASelectedPlayer) {
    Open(Team({"Ann", "Ben"}));
    // With two players, index 5 counts as no selection, so each of the three actions prompts.
    editor->Select(5);
    editor->Insert();
    editor->Change();
    editor->Delete();

    EXPECT_EQ(prompts.shown, Names(3, "No item was selected!"));
    EXPECT_EQ(Rows(), (Names{"  1 Ann", "  2 Ben"}));
}

TEST_F(ProtocolEditorTest, TheDistanceMustBeANumberFromOneTenthTo200) {
    const std::vector<std::pair<std::string, std::string>> cases{
        {"0", "Please enter a number between 0.1 and 200."},
        {"200.5", "Please enter a number between 0.1 and 200."},
        {"", "Please enter a number."},
        {"12 m", "Please enter a number."},
        {"nan", "Please enter a number."},
    };
    for (const auto& [field, message] : cases) {
        SCOPED_TRACE(field);
        Open(Team({"Ann"}));
        prompts.shown.clear();
        editor->distanceField = field;
        editor->playerNameField = "Ben";

        // Add and Ok both check the distance, so each case shows its message twice.
        editor->Add();
        EXPECT_FALSE(editor->Ok());

        EXPECT_EQ(prompts.shown, Names(2, message));
        // Focus moves to the distance field, and both the list and the committed distance stay
        // unchanged.
        EXPECT_EQ(editor->Focus(), ProtocolField::kDistance);
        EXPECT_EQ(editor->PlayerCount(), 1);
        EXPECT_EQ(protocol.protocolDistance, 20.0f);
    }
}

TEST_F(ProtocolEditorTest, ShowsTheDistanceWithSixSignificantDigits) {
    Open(Team({}, 20.5f));
    // Shown without trailing zeros.
    EXPECT_EQ(editor->distanceField, "20.5");
    Open(Protocol{});
    EXPECT_EQ(editor->distanceField, "0");
    // A default protocol shows 0, which is below 0.1, so Ok refuses.
    EXPECT_FALSE(editor->Ok());
}

TEST_F(ProtocolEditorTest, SaveCommitsEvenWhenTheFileDialogIsCancelled) {
    Open(Team({"Ann"}));
    editor->protocolNameField = "Squad";
    editor->distanceField = "30";
    editor->playerNameField = "Ben";
    editor->Add();
    // The queued answer cancels the save dialog.
    dialogs.answers = {std::nullopt};

    editor->Save();

    // The fields were already committed to the protocol before the file was asked for, so
    // cancelling keeps them.
    EXPECT_EQ(protocol.protocolName, "Squad");
    EXPECT_EQ(protocol.protocolDistance, 30.0f);
    EXPECT_EQ(protocol.playerCount, 2);
    EXPECT_EQ(protocol.playerNames[1], "Ben");
    // Nothing was written, so the names are not marked as loaded.
    EXPECT_FALSE(store->playerNamesValid);
    EXPECT_EQ(dialogs.asked.at(0).request.filter, "ZIZIV protocol Files (*.zoradoru)|*.zoradoru||");
}

TEST_F(ProtocolEditorTest, SaveWritesTheFileAndMarksTheProtocolLoaded) {
    Open(Team({"Ann", "Bob"}));
    const std::string path = dir.File("team.zoradoru");
    dialogs.answers = {path};

    editor->Save();

    EXPECT_TRUE(store->playerNamesValid);
    Protocol read;
    // The saved file reads back with both players.
    ASSERT_TRUE(ReadProtocolFile(path, read, *store, prompts));
    EXPECT_EQ(read.playerCount, 2);
    EXPECT_EQ(read.playerNames[1], "Bob");
}

TEST_F(ProtocolEditorTest, LeavingWithoutOkOrSaveLeavesTheProtocolUntouched) {
    Open(Team({"Ann", "Ben", "Cid"}));
    const Protocol before = protocol;
    editor->playerNameField = "Xen";
    editor->Add();
    editor->Select(0);
    editor->Change();
    editor->Delete();
    editor->protocolNameField = "Other";
    // Destroying the editor after the edits must leave the protocol and store exactly as before.
    editor.reset();

    EXPECT_EQ(test::Snapshot(*store, {}, protocol), test::Snapshot(*store, {}, before));
}

TEST_F(ProtocolEditorTest, RefusesAPlayerOnceOnlyTheSpareSlotIsLeft) {
    // A protocol already holding kMaxPlayers players.
    Open(Team(Names(kMaxPlayers, "P")));
    editor->playerNameField = "One too many";
    editor->Add();
    editor->Select(0);
    editor->Insert();

    // Both Add and Insert are refused with the "protocol is full" message, and the count stays at
    // kMaxPlayers.
    EXPECT_EQ(prompts.shown, Names(2, "The protocol is full (49 players)."));
    EXPECT_EQ(editor->PlayerCount(), kMaxPlayers);
}

}  // namespace
}  // namespace kd
