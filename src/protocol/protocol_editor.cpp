/*
 * Edits a protocol's name, distance and player list for the dialog, working on private copies
 * until Commit. The dialog binds protocolNameField, distanceField and playerNameField directly;
 * each list action first passes ReadFields, HasSelection or HasRoom, which show a message and stop
 * the action when they fail. names_ holds the player slots, of which the first playerCount_ are
 * players. Ok and Save copy everything to the target protocol and remember the distance.
 */
#include "protocol/protocol_editor.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string_view>
#include <utility>

#include "datafiles/protocol_file.h"
#include "protocol/remembered_protocol.h"

namespace kd {

namespace {

constexpr const char* kNoSelection = "No item was selected!";

// The dialog's number format: general notation, six significant digits, the
// locale's decimal separator.
std::string FormatNumber(double value) {
    // 32 characters hold any six-digit %g output, such as -1.23457e+308.
    char text[32];
    std::snprintf(text, sizeof text, "%.*g", 6, value);
    return text;
}

// Field validation with the standard texts.
std::string Filled(std::string text, const std::string& first, const std::string& second) {
    // Both placeholders must be present, since replace throws when find returns npos.
    text.replace(text.find("%1"), 2, first);
    text.replace(text.find("%2"), 2, second);
    return text;
}

bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}

// The whole text, blanks around it aside, must be one finite number.
std::optional<double> ParseNumber(const std::string& field) {
    std::string_view text(field);
    // Only spaces and tabs are trimmed: " 12.5\t" reads as 12.5, while "12.5m" or "1e999" fails.
    while (!text.empty() && IsBlank(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && IsBlank(text.back())) {
        text.remove_suffix(1);
    }
    if (text.empty()) {
        return std::nullopt;
    }
    const std::string number(text);
    char* end = nullptr;
    const double value = std::strtod(number.c_str(), &end);
    if (end != number.c_str() + number.size() || !std::isfinite(value)) {
        return std::nullopt;
    }
    return value;
}

}  // namespace

std::string ProtocolFullMessage() {
    return "The protocol is full (" + std::to_string(kMaxPlayers) + " players).";
}

ProtocolEditor::ProtocolEditor(const Protocol& shown, Protocol& target, ResultsStore& store,
                               Prompts& prompts, FileDialogs& dialogs, std::string programFolder,
                               Settings& settings)
    : protocolNameField(shown.protocolName),
      distanceField(FormatNumber(shown.protocolDistance)),
      target_(target),
      store_(store),
      prompts_(prompts),
      dialogs_(dialogs),
      programFolder_(std::move(programFolder)),
      settings_(settings),
      names_(shown.playerNames),
      playerCount_(std::clamp(shown.playerCount, 0, kMaxPlayers)),
      distance_(shown.protocolDistance) {}

std::string ProtocolEditor::RowNumber(int row) const {
    char text[16];
    // Row numbers count from 1, right-aligned in three places: row 0 shows "  1".
    std::snprintf(text, sizeof text, "%3d", row + 1);
    return text;
}

const std::string& ProtocolEditor::RowName(int row) const {
    // at throws for a row outside the name slots instead of reading past them.
    return names_.at(static_cast<size_t>(row));
}

void ProtocolEditor::Select(std::optional<int> row) {
    // A row outside the players clears the selection instead of keeping a stale index.
    if (row && (*row < 0 || *row >= playerCount_)) {
        row.reset();
    }
    selection_ = row;
}

bool ProtocolEditor::ReadFields() {
    const auto value = ParseNumber(distanceField);
    if (!value) {
        prompts_.ShowMessage("Please enter a number.");
        focus_ = ProtocolField::kDistance;
        return false;
    }
    // The range is checked on the float that will be stored, so a value that rounds across a limit
    // is judged as stored.
    const float distance = static_cast<float>(*value);
    if (distance < kMinProtocolDistance || distance > kMaxProtocolDistance) {
        prompts_.ShowMessage(Filled("Please enter a number between %1 and %2.",
                                    FormatNumber(kMinProtocolDistance),
                                    FormatNumber(kMaxProtocolDistance)));
        focus_ = ProtocolField::kDistance;
        return false;
    }
    distance_ = distance;
    return true;
}

bool ProtocolEditor::HasSelection() {
    if (!selection_) {
        prompts_.ShowMessage(kNoSelection);
        return false;
    }
    return true;
}

// The file carries the spare slot behind the players, so one slot stays free.
bool ProtocolEditor::HasRoom() {
    if (playerCount_ >= kMaxPlayers) {
        prompts_.ShowMessage(ProtocolFullMessage());
        return false;
    }
    return true;
}

void ProtocolEditor::Add() {
    if (!ReadFields() || !HasRoom()) {
        return;
    }
    // Writes into the first free slot; HasRoom has ensured playerCount_ is below kMaxPlayers.
    names_[static_cast<size_t>(playerCount_)] = playerNameField;
    ++playerCount_;
    playerNameField.clear();
    focus_ = ProtocolField::kPlayerName;
}

void ProtocolEditor::Insert() {
    if (!ReadFields() || !HasSelection() || !HasRoom()) {
        return;
    }
    const int at = *selection_;
    // The count grows first so the shift covers the new last slot: with 3 players and at = 1,
    // slots 1 and 2 move to 2 and 3, and slot 1 takes the new name.
    ++playerCount_;
    std::shift_right(names_.begin() + at, names_.begin() + playerCount_, 1);
    names_[static_cast<size_t>(at)] = playerNameField;
}

void ProtocolEditor::Change() {
    // Insert and Change need a valid distance first, so a bad distance blocks them; Delete needs
    // none.
    if (!ReadFields() || !HasSelection()) {
        return;
    }
    names_[static_cast<size_t>(*selection_)] = playerNameField;
}

void ProtocolEditor::Delete() {
    if (!HasSelection()) {
        return;
    }
    const int at = *selection_;
    // The last name stays in the slot behind the players: it is the spare slot now.
    std::copy(names_.begin() + at + 1, names_.begin() + playerCount_, names_.begin() + at);
    --playerCount_;
    // Deleting the last player leaves the selection past the end, so it is cleared; otherwise it
    // now names the player that followed.
    if (at >= playerCount_) {
        selection_.reset();
    }
}

void ProtocolEditor::Commit() {
    target_.protocolName = protocolNameField;
    target_.protocolDistance = distance_;
    target_.playerCount = playerCount_;
    // The whole slot array is copied, spare slot included.
    target_.playerNames = names_;
    RememberDistance(settings_, distance_);
}

bool ProtocolEditor::Ok() {
    if (!ReadFields()) {
        return false;
    }
    Commit();
    return true;
}

void ProtocolEditor::Save() {
    if (!ReadFields()) {
        return;
    }
    // The commit comes before the file dialog, so cancelling it still keeps the edited protocol in
    // target_.
    Commit();
    const auto path =
        dialogs_.AskSaveFileName(ProtocolFileRequest(kProtocolFileType, programFolder_));
    if (!path) {
        return;
    }
    if (WriteProtocolFile(*path, target_, prompts_)) {
        RememberProtocolFile(settings_, *path);
    }
    // playerNamesValid is set whenever a path was chosen, whether or not the write succeeded.
    store_.playerNamesValid = true;
}

}  // namespace kd
