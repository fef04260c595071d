#include "app/command_table.h"

#include <algorithm>
#include <array>

#include "app/command_ids.h"

namespace kd {

namespace {

using namespace cmd;

constexpr std::array kCommands = {
    CommandInfo{kFileOpen, "&Open...\tCtrl+O", "Open an existing document", "Open", "Ctrl+O",
                "open"},
    CommandInfo{kOpenPlayersData, "Open players data", "Open players data", "Open players data", "",
                "open-players"},
    CommandInfo{kSave, "&Save\tCtrl+S", "Save data", "Save", "Ctrl+S", "save"},
    CommandInfo{kPrint, "&Print...\tCtrl+P", "Print the active document", "Print", "Ctrl+P",
                "print"},
    CommandInfo{kExportPdf, "Export P&DF...", "Write the report page to a PDF file", "Export PDF",
                "", ""},
    CommandInfo{kExportCsv, "Export &CSV...", "Write the digital report to a CSV file",
                "Export CSV", "", ""},
    CommandInfo{kPrintPreview, "", "Display full pages", "Print Preview", "", "print-preview"},
    CommandInfo{kPrintSetup, "P&rint Setup...", "Change the printer and printing options",
                "Print Setup", "", ""},
    CommandInfo{kAppExit, "E&xit", "Quit the application; prompts to save documents", "Exit", "",
                ""},
    CommandInfo{kSubjectInfo, "Subject Info", "Subject info", "Subject info", "", "subject"},
    CommandInfo{kSplitTest, "Split Times Test", "Measurement - Split", "Split", "", "split"},
    CommandInfo{kShuttleTest, "Shuttle Run Test", "Measurement - Shuttle", "Shuttle", "",
                "shuttle"},
    CommandInfo{kPlayersTest, "Players Test", "", "", "", "players"},
    CommandInfo{kDigital, "Digital", "Digital report", "Digital", "", "digital"},
    CommandInfo{kGraph, "Graph", "Graph report", "Graph", "", "graph"},
    CommandInfo{kSprintProfile, "Sprint profile", "Sprint profile of a split test",
                "Sprint profile", "", ""},
    CommandInfo{kCommSetup, "Setup", "Communication setup", "Setup", "", "setup"},
    CommandInfo{kGraphSetup, "Graph setup", "Graph report setup", "Graph setup", "", "graph-setup"},
    CommandInfo{kCreateProtocol, "Create protocol", "Create protocol", "Create protocol", "",
                "create-protocol"},
    CommandInfo{kEditProtocol, "Edit Protocol", "Edit protocol", "Edit protocol", "",
                "edit-protocol"},
    CommandInfo{kOpenProtocol, "Open Protocol", "Open protocol file", "Open protocol file", "",
                "open-protocol"},
    CommandInfo{kSaveProtocol, "Save Protocol", "Save protocol file", "Save protocol file", "",
                "save-protocol"},
    CommandInfo{kAppAbout, "&About VivedOzoro...",
                "Display program information, version number and copyright", "About", "", "about"},
    // Neither in the menu nor on the toolbar; reached by their shortcuts.
    CommandInfo{kSpecialShuttleTest, "", "Shuttle special ", "Shuttle special", "Ctrl+Shift+T", ""},
    CommandInfo{kSpecialShuttleData, "", "Special shuttle data", "", "Ctrl+Shift+O", ""},
};

constexpr std::array kFileEntries = {kFileOpen,  kOpenPlayersData, kSave,      kSeparator,
                                     kPrint,     kExportPdf,       kExportCsv, kPrintSetup,
                                     kSeparator, kAppExit};
constexpr std::array kSubjectEntries = {kSubjectInfo};
constexpr std::array kMeasurementEntries = {kSplitTest, kShuttleTest, kPlayersTest};
constexpr std::array kReportEntries = {kDigital, kGraph, kSprintProfile};
constexpr std::array kSetupEntries = {kCommSetup,    kGraphSetup, kSeparator,    kCreateProtocol,
                                      kEditProtocol, kSeparator,  kOpenProtocol, kSaveProtocol};
constexpr std::array kAboutEntries = {kAppAbout};

constexpr std::array kMenus = {
    MenuInfo{"&File", kFileEntries},
    MenuInfo{"&Subject", kSubjectEntries},
    MenuInfo{"&Measurment", kMeasurementEntries},
    MenuInfo{"&Report", kReportEntries},
    MenuInfo{"S&etup", kSetupEntries},
    MenuInfo{"&About", kAboutEntries},
};

constexpr std::array kToolbar = {
    kFileOpen,     kOpenPlayersData, kSave,         kSeparator,   kPrint,       kPrintPreview,
    kSeparator,    kSubjectInfo,     kSplitTest,    kShuttleTest, kPlayersTest, kSeparator,
    kDigital,      kGraph,           kSeparator,    kCommSetup,   kGraphSetup,  kCreateProtocol,
    kEditProtocol, kOpenProtocol,    kSaveProtocol, kAppAbout,
};

}  // namespace

std::span<const CommandInfo> AllCommands() {
    return kCommands;
}

const CommandInfo* FindCommand(int id) {
    const auto found = std::find_if(kCommands.begin(), kCommands.end(),
                                    [id](const CommandInfo& info) { return info.id == id; });
    return found == kCommands.end() ? nullptr : &*found;
}

std::span<const MenuInfo> MainMenu() {
    return kMenus;
}

std::span<const int> MainToolbar() {
    return kToolbar;
}

}  // namespace kd
