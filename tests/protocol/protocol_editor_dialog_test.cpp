/*
 * Drives the Qt protocol editor dialog on a shown window with real mouse clicks and key presses,
 * finding each widget by object name. It checks that the fields and player table mirror the editor
 * and that each button goes through to it. The editor is handed the fixture's three-player
 * protocol for both of its protocol arguments and sends its messages to scripted prompts. Each
 * test can therefore read what the user was told and what reached the protocol.
 */
#include "protocol/widgets/protocol_editor_dialog.h"

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

#include "support/scripted_file_dialogs.h"
#include "support/scripted_prompts.h"

namespace kd {
namespace {

Protocol TeamOfThree() {
    Protocol protocol;
    protocol.protocolName = "Team A";
    protocol.protocolDistance = 20.0f;
    protocol.playerCount = 3;
    protocol.playerNames[0] = "Ann";
    protocol.playerNames[1] = "Ben";
    protocol.playerNames[2] = "Cid";
    return protocol;
}

class ProtocolEditorDialogTest : public ::testing::Test {
  protected:
    void SetUp() override {
        dialog.show();
        // Clicks and key presses only reach an exposed window; if it never appears, the assert
        // ends the test here.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    }

    QLineEdit* Edit(const char* name) {
        // Null when no child has that object name.
        return dialog.findChild<QLineEdit*>(QString::fromLatin1(name));
    }
    QTableWidget* Players() { return dialog.findChild<QTableWidget*>(QStringLiteral("players")); }
    void Click(const char* button) {
        QTest::mouseClick(dialog.findChild<QPushButton*>(QString::fromLatin1(button)),
                          Qt::LeftButton);
    }
    void Type(const char* name, const char* text) {
        // Clears the field, then types one key at a time, so the text goes through the widget's
        // own key handling as a user's would.
        Edit(name)->clear();
        QTest::keyClicks(Edit(name), QString::fromUtf8(text));
    }
    // Each row as "number name", with the number padded to three characters, for example "  1
    // Ann".
    std::vector<std::string> Rows() {
        std::vector<std::string> rows;
        for (int row = 0; row < Players()->rowCount(); ++row) {
            rows.push_back(Players()->item(row, 0)->text().toStdString() + " " +
                           Players()->item(row, 1)->text().toStdString());
        }
        return rows;
    }

    Protocol protocol = TeamOfThree();
    ResultsStore store;
    test::ScriptedPrompts prompts;
    test::ScriptedFileDialogs files;
    MemorySettings settings;
    ProtocolEditor editor{protocol, protocol, store, prompts, files, "/programs", settings};
    ProtocolEditorDialog dialog{editor};
};

TEST_F(ProtocolEditorDialogTest, ShowsTheProtocolInItsFieldsAndList) {
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Protocol setup"));
    EXPECT_EQ(Edit("protocolName")->text(), QStringLiteral("Team A"));
    EXPECT_EQ(Edit("distance")->text(), QStringLiteral("20"));
    EXPECT_EQ(Players()->horizontalHeaderItem(1)->text(), QStringLiteral("Name)"));
    EXPECT_EQ(Rows(), (std::vector<std::string>{"  1 Ann", "  2 Ben", "  3 Cid"}));
}

TEST_F(ProtocolEditorDialogTest, CancelLeavesTheProtocolUntouched) {
    const Protocol before = protocol;
    Type("protocolName", "Team B");
    Type("playerName", "Dan");
    Click("add");
    Players()->selectRow(0);
    Click("delete");
    // Add and Delete change only the dialog's list: Dan is appended, then Ann removed from row 0.
    ASSERT_EQ(Rows(), (std::vector<std::string>{"  1 Ben", "  2 Cid", "  3 Dan"}));

    Click("cancel");

    // Cancel rejects and hides the dialog, leaving the protocol as it was and no prompt shown.
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(protocol.protocolName, before.protocolName);
    EXPECT_EQ(protocol.playerCount, before.playerCount);
    EXPECT_EQ(protocol.playerNames, before.playerNames);
    EXPECT_TRUE(prompts.shown.empty());
}

TEST_F(ProtocolEditorDialogTest, InsertPutsTheNewPlayerBeforeTheSelectedOneAndOkCommits) {
    // Row 1 is selected, so Xen goes in before Ben.
    Players()->selectRow(1);
    Type("playerName", "Xen");

    Click("insert");

    EXPECT_EQ(Rows(), (std::vector<std::string>{"  1 Ann", "  2 Xen", "  3 Ben", "  4 Cid"}));
    // The selection stays on row 1, now the new player, and the name field keeps Xen.
    EXPECT_EQ(Players()->selectionModel()->selectedRows().at(0).row(), 1);
    EXPECT_EQ(Edit("playerName")->text(), QStringLiteral("Xen"));

    QTest::keyClick(Edit("distance"), Qt::Key_Return);  // OK is the default button

    // Return in the distance field pressed OK, which committed all four players.
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(protocol.playerCount, 4);
    EXPECT_EQ(protocol.playerNames[1], "Xen");
}

TEST_F(ProtocolEditorDialogTest, ABadDistanceStopsTheButtonAndTakesTheFocus) {
    Type("distance", "0");
    Type("playerName", "Dan");

    Click("add");
    Click("ok");

    // Add and OK each refuse the bad distance with the same message, once each.
    EXPECT_EQ(prompts.shown,
              (std::vector<std::string>{"Please enter a number between 0.1 and 200.",
                                        "Please enter a number between 0.1 and 200."}));
    EXPECT_EQ(Players()->rowCount(), 3);
    EXPECT_TRUE(dialog.isVisible());
    // No row was added, the dialog stays open with focus on the distance field, and the protocol
    // is unchanged.
    EXPECT_EQ(dialog.focusWidget(), Edit("distance"));
    EXPECT_EQ(protocol.playerCount, 3);
}

TEST_F(ProtocolEditorDialogTest, AddEmptiesThePlayerNameAndMovesTheFocusThere) {
    Type("playerName", "Dan");

    Click("add");

    EXPECT_EQ(Rows().back(), "  4 Dan");
    // After Add the name field is empty and has the focus, ready for the next name.
    EXPECT_TRUE(Edit("playerName")->text().isEmpty());
    EXPECT_EQ(dialog.focusWidget(), Edit("playerName"));
}

TEST_F(ProtocolEditorDialogTest, ChangeAndDeleteWithoutASelectionSayWhy) {
    Click("change");
    Click("delete");

    // With no row selected, Change and Delete each prompt and leave the table as it was.
    EXPECT_EQ(prompts.shown,
              (std::vector<std::string>{"No item was selected!", "No item was selected!"}));
    EXPECT_EQ(Players()->rowCount(), 3);
}

}  // namespace
}  // namespace kd
