// The menu and toolbar of the main window as data: every command's texts,
// shortcut and icon in one table, so that the window makes one action per
// command and the tests can check the structure without a display.
#pragma once

#include <span>
#include <string_view>

namespace kd {

struct CommandInfo {
    int id;
    std::string_view menuText;  // "&Open...\tCtrl+O"; empty when in no menu
    std::string_view prompt;    // status-bar text while hovering; may be empty
    std::string_view tooltip;   // may be empty
    std::string_view shortcut;  // key sequence in portable text; may be empty
    std::string_view icon;      // resource name of the toolbar icon; may be empty
};

// A menu entry: a command id, or kSeparator.
inline constexpr int kSeparator = 0;

struct MenuInfo {
    std::string_view title;  // "&File"
    std::span<const int> entries;
};

// Every command that has a text, shortcut or icon, including those without a
// menu item or toolbar button.
std::span<const CommandInfo> AllCommands();
// Null for an unknown id.
const CommandInfo* FindCommand(int id);

std::span<const MenuInfo> MainMenu();
// Toolbar buttons left to right; kSeparator stands for a separator.
std::span<const int> MainToolbar();

}  // namespace kd
