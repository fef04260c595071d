// Every command of the program as data: its texts, shortcut, icon and
// enabling rule, and where the menu, the toolbar and the dialog bars offer
// it. The window makes its actions and bar buttons from this table, and the
// tests check the structure without a display.
#pragma once

#include <span>
#include <string_view>

#include "app/command_ids.h"

namespace kd {

// The rules that enable the commands: while a measurement runs only the run
// itself goes on.
enum class CommandRule {
    kAlways,
    // No measurement runs.
    kIdle,
    // Results at rest: Save, the digital report, printing and the exports,
    // none of which has anything to give without results.
    kResultsHeld,
    // As kResultsHeld, but a special shuttle has no graph.
    kGraphAvailable,
    // A split test timed from the start signal with at least three gates.
    kSprintProfileAvailable,
    // As kIdle, with a subject selected in the register.
    kSubjectSelected,
    // As kIdle, while a testing day is open.
    kTestingDayActive,
};

struct CommandInfo {
    CommandId id;
    // The menu item's text ("&Open..."), the menu adds its shortcut,
    // or the bar button's text; empty for a command in neither.
    std::string_view text;
    std::string_view prompt;    // status-bar text while hovering; may be empty
    std::string_view tooltip;   // may be empty
    std::string_view shortcut;  // key sequence in portable text; may be empty
    std::string_view icon;      // resource name of the toolbar icon; may be empty
    CommandRule rule;
};

struct MenuInfo {
    std::string_view title;              // "&File"
    std::span<const CommandId> entries;  // CommandId::kSeparator between groups
};

struct BarButtonInfo {
    CommandId id;
    int x;  // position in dialog units, as the bars were laid out
    bool isDefault = false;
};

std::span<const CommandInfo> AllCommands();
// Null for an unknown id.
const CommandInfo* FindCommand(CommandId id);

std::span<const MenuInfo> MainMenu();
// Toolbar buttons left to right; kSeparator stands for a separator.
std::span<const CommandId> MainToolbar();
// The buttons of dialog bar templateId left to right; empty for an unknown bar.
std::span<const BarButtonInfo> DialogBarButtons(int templateId);

}  // namespace kd
