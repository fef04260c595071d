// The protocol dialog's logic: the name, distance and player name fields, the
// player list with its selection, and the buttons. It works on a copy of the
// protocol that only OK and Save commit, so Cancel leaves the protocol as it was.
#pragma once

#include <array>
#include <optional>
#include <string>

#include "base/file_dialogs.h"
#include "base/prompts.h"
#include "base/protocol.h"
#include "base/results_store.h"
#include "base/settings.h"

namespace kd {

enum class ProtocolField { kProtocolName, kDistance, kPlayerName };

class ProtocolEditor {
  public:
    // Shows `shown` and commits into `target`; both are currentProtocol
    // except after Create protocol, which shows an emptied copy. settings
    // keep the distance committed and the file saved.
    ProtocolEditor(const Protocol& shown, Protocol& target, ResultsStore& store, Prompts& prompts,
                   FileDialogs& dialogs, std::string programFolder, Settings& settings);

    // The fields as the user edits them.
    std::string protocolNameField;
    std::string distanceField;
    std::string playerNameField;

    // Where the focus goes after a button: a refused distance takes it, Add
    // gives it to the player name, other buttons leave it where the user put it.
    ProtocolField Focus() const { return focus_; }
    void MoveFocus(ProtocolField field) { focus_ = field; }
    int PlayerCount() const { return playerCount_; }
    // Column 0 ("%3d") and column 1 of a list row.
    std::string RowNumber(int row) const;
    const std::string& RowName(int row) const;
    std::optional<int> Selection() const { return selection_; }
    // Outside the list clears the selection.
    void Select(std::optional<int> row);

    void Add();
    void Insert();  // before the selected player
    void Change();
    void Delete();  // does not read the fields, so it works with a bad distance
    // True when the dialog may close.
    bool Ok();
    // Commits, then writes the protocol file the user chooses; the dialog stays open.
    void Save();

  private:
    // Reads the fields; shows the validation message and moves the focus on failure.
    bool ReadFields();
    bool HasSelection();
    bool HasRoom();
    void Commit();

    Protocol& target_;
    ResultsStore& store_;
    Prompts& prompts_;
    FileDialogs& dialogs_;
    std::string programFolder_;
    Settings& settings_;

    std::array<std::string, kMaxEntries> names_;
    int playerCount_ = 0;
    float distance_ = 0.0f;
    std::optional<int> selection_;
    ProtocolField focus_ = ProtocolField::kProtocolName;
};

// Shown when a player is added once every slot but the spare one is taken.
std::string ProtocolFullMessage();

}  // namespace kd
