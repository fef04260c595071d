/*
 * Holds every command, menu, toolbar and dialog-bar layout as constexpr arrays in an anonymous
 * namespace, and hands them out as spans through five lookup functions. The menus, the toolbar and
 * the bars name commands only by id. The texts, shortcut, icon and enabling rule of each id are
 * kept once, in kCommands, and found with FindCommand. All arrays have static storage, so the
 * returned spans and pointers stay valid for the whole run and need no owner. kSeparator appears
 * in the entry lists but has no row in kCommands, so FindCommand returns null for it.
 */
#include "app/command_table.h"

#include <algorithm>
#include <array>

#include "app/command_ids.h"
#include "base/dialog_bar.h"

namespace kd {

namespace {

using enum CommandId;
using enum CommandRule;

// Each row follows CommandInfo's field order: id, menu or bar text, status prompt, tooltip,
// shortcut, icon name and rule. FindCommand scans this array from the front, so if an id appeared
// twice the first row would win. A row with empty text, such as kPrintPreview, gets no menu item
// from this table.
constexpr std::array kCommands = {
    CommandInfo{kFileOpen, "&Open...", "Open an existing document", "Open", "Ctrl+O", "open",
                kIdle},
    CommandInfo{kOpenPlayersData, "Open players data", "Open players data", "Open players data", "",
                "open-players", kIdle},
    CommandInfo{kSave, "&Save", "Save data", "Save", "Ctrl+S", "save", kResultsHeld},
    CommandInfo{kPrint, "&Print...", "Print the active document", "Print", "Ctrl+P", "print",
                kResultsHeld},
    CommandInfo{kExportPdf, "Export P&DF...", "Write the report page to a PDF file", "Export PDF",
                "", "", kResultsHeld},
    CommandInfo{kExportCsv, "Export &CSV...", "Write the digital report to a CSV file",
                "Export CSV", "", "", kResultsHeld},
    CommandInfo{kPrintPreview, "", "Display full pages", "Print Preview", "", "print-preview",
                kResultsHeld},
    CommandInfo{kPrintSetup, "P&rint Setup...", "Change the printer and printing options",
                "Print Setup", "", "", kAlways},
    CommandInfo{kAppExit, "E&xit", "Quit the application; prompts to save documents", "Exit", "",
                "", kAlways},
    CommandInfo{kSubjectInfo, "Subject Info", "Subject info", "Subject info", "", "subject", kIdle},
    CommandInfo{kSubjectHistory, "History", "The selected subject's runs over time", "History", "",
                "", kSubjectSelected},
    CommandInfo{kSplitTest, "Split Times Test", "Measurement - Split", "Split", "", "split", kIdle},
    CommandInfo{kShuttleTest, "Shuttle Run Test", "Measurement - Shuttle", "Shuttle", "", "shuttle",
                kIdle},
    CommandInfo{kPlayersTest, "Players Test", "", "", "", "players", kIdle},
    CommandInfo{kTestingDay, "Testing day...", "Time a squad: every athlete's trials in turn",
                "Testing day", "", "", kIdle},
    CommandInfo{kTrialStart, "Start trial", "Arm the run of the athlete up next", "Start", "Space",
                "", kTestingDayActive},
    CommandInfo{kTrialRepeat, "Repeat", "Set the last run aside and run that trial again", "Repeat",
                "", "", kTestingDayActive},
    CommandInfo{kTrialSkip, "Skip", "The athlete up next moves to the end", "Skip", "", "",
                kTestingDayActive},
    CommandInfo{kTrialAddAthlete, "Add athlete...", "An athlete joins the testing day",
                "Add athlete", "", "", kTestingDayActive},
    CommandInfo{kTestingDayEnd, "End testing day", "End the testing day", "End", "", "",
                kTestingDayActive},
    CommandInfo{kDigital, "Digital", "Digital report", "Digital", "", "digital", kResultsHeld},
    CommandInfo{kGraph, "Graph", "Graph report", "Graph", "", "graph", kGraphAvailable},
    CommandInfo{kSprintProfile, "Sprint profile", "Sprint profile of a split test",
                "Sprint profile", "", "", kSprintProfileAvailable},
    CommandInfo{kRanking, "Ranking", "Rank the subjects by their best time at a distance",
                "Ranking", "", "", kIdle},
    CommandInfo{kAthleteDisplay, "Athlete display",
                "Open the athlete display for a second screen or a projector (F11: full screen)",
                "Athlete display", "", "", kAlways},
    CommandInfo{kCommSetup, "Setup", "Communication setup", "Setup", "", "setup", kIdle},
    CommandInfo{kGraphSetup, "Graph setup", "Graph report setup", "Graph setup", "", "graph-setup",
                kIdle},
    CommandInfo{kCreateProtocol, "Create protocol", "Create protocol", "Create protocol", "",
                "create-protocol", kIdle},
    CommandInfo{kEditProtocol, "Edit Protocol", "Edit protocol", "Edit protocol", "",
                "edit-protocol", kIdle},
    CommandInfo{kOpenProtocol, "Open Protocol", "Open protocol file", "Open protocol file", "",
                "open-protocol", kIdle},
    CommandInfo{kSaveProtocol, "Save Protocol", "Save protocol file", "Save protocol file", "",
                "save-protocol", kIdle},
    CommandInfo{kAppAbout, "&About VivedOzoro...",
                "Display program information, version number and copyright", "About", "", "about",
                kAlways},
    // Neither in the menu nor on the toolbar; reached by their shortcuts.
    CommandInfo{kSpecialShuttleTest, "", "Shuttle special ", "Shuttle special", "Ctrl+Shift+T", "",
                kIdle},
    CommandInfo{kSpecialShuttleData, "", "Special shuttle data", "", "Ctrl+Shift+O", "", kIdle},
    // Buttons of the dialog bars.
    CommandInfo{kBarStart, "Start", "", "", "", "", kAlways},
    CommandInfo{kBarIgnore, "Ignore", "", "", "", "", kAlways},
    CommandInfo{kBarSave, "Save", "", "", "", "", kAlways},
    CommandInfo{kBarExit, "EXIT", "", "", "", "", kAlways},
    CommandInfo{kExportXml, "Export xml", "", "", "", "", kAlways},
    // Sent by the open commands only.
    CommandInfo{kResetView, "", "", "", "", "", kAlways},
};

// The File menu in display order. The two kSeparator entries split it into three groups: open and
// save, print and export, and exit. kPrintPreview is not listed here; it is offered only on the
// toolbar.
constexpr std::array kFileEntries = {kFileOpen,  kOpenPlayersData, kSave,      kSeparator,
                                     kPrint,     kExportPdf,       kExportCsv, kPrintSetup,
                                     kSeparator, kAppExit};
// kSubjectInfo needs only kIdle, while kSubjectHistory's kSubjectSelected rule also needs a
// selected subject.
constexpr std::array kSubjectEntries = {kSubjectInfo, kSubjectHistory};
// kTestingDay follows a divider. The trial commands ruled by kTestingDayActive appear in no menu
// and not on the toolbar. Of these, only kTrialStart has a shortcut.
constexpr std::array kMeasurementEntries = {kSplitTest, kShuttleTest, kPlayersTest, kSeparator,
                                            kTestingDay};
constexpr std::array kReportEntries = {kDigital, kGraph, kSprintProfile, kRanking};
constexpr std::array kViewEntries = {kAthleteDisplay};
constexpr std::array kSetupEntries = {kCommSetup,    kGraphSetup, kSeparator,    kCreateProtocol,
                                      kEditProtocol, kSeparator,  kOpenProtocol, kSaveProtocol};
constexpr std::array kAboutEntries = {kAppAbout};

// Each '&' marks the mnemonic letter of its title. Each MenuInfo's span points into one of the
// static entry arrays above, so those arrays must stay at namespace scope for the spans to remain
// valid.
constexpr std::array kMenus = {
    MenuInfo{"&File", kFileEntries},
    MenuInfo{"&Subject", kSubjectEntries},
    MenuInfo{"&Measurment", kMeasurementEntries},
    MenuInfo{"&Report", kReportEntries},
    MenuInfo{"&View", kViewEntries},
    MenuInfo{"S&etup", kSetupEntries},
    MenuInfo{"&About", kAboutEntries},
};

// Buttons are listed left to right. kPrintPreview is reached only from here. Commands absent from
// this list, such as the exports, kRanking and kSubjectHistory, are reached through the menus
// only.
constexpr std::array kToolbar = {
    kFileOpen,     kOpenPlayersData, kSave,         kSeparator,   kPrint,       kPrintPreview,
    kSeparator,    kSubjectInfo,     kSplitTest,    kShuttleTest, kPlayersTest, kSeparator,
    kDigital,      kGraph,           kSeparator,    kCommSetup,   kGraphSetup,  kCreateProtocol,
    kEditProtocol, kOpenProtocol,    kSaveProtocol, kAppAbout,
};

// The run bar's buttons sit at x 33, 129, 205 and 275 dialog units. Only kBarStart sets isDefault;
// the others take the member's false default. All four have the kAlways rule in kCommands.
constexpr std::array kRunBarButtons = {
    BarButtonInfo{kBarStart, 33, true},
    BarButtonInfo{kBarIgnore, 129},
    BarButtonInfo{kBarSave, 205},
    BarButtonInfo{kBarExit, 275},
};
// The export bar has a single button, at x 240.
constexpr std::array kExportBarButtons = {BarButtonInfo{kExportXml, 240}};

}  // namespace

// The span covers the whole table in declaration order, one entry per row.
std::span<const CommandInfo> AllCommands() {
    return kCommands;
}

// Searches the whole table in order and returns a pointer into the static array. Example:
// FindCommand(kSave) yields the third row, whose rule is kResultsHeld. FindCommand(kSeparator)
// finds no row and yields null.
const CommandInfo* FindCommand(CommandId id) {
    const auto found = std::find_if(kCommands.begin(), kCommands.end(),
                                    [id](const CommandInfo& info) { return info.id == id; });
    return found == kCommands.end() ? nullptr : &*found;
}

std::span<const MenuInfo> MainMenu() {
    return kMenus;
}

// kSeparator entries are kept in the span, so callers must handle them themselves, since
// FindCommand returns null for them.
std::span<const CommandId> MainToolbar() {
    return kToolbar;
}

// Template ids are matched against the constants from base/dialog_bar.h.
std::span<const BarButtonInfo> DialogBarButtons(int templateId) {
    switch (templateId) {
        case kRunBarTemplate:
            return kRunBarButtons;
        case kExportBarTemplate:
            return kExportBarButtons;
        // Any other template id gets an empty span, so a caller building the bar simply adds no
        // buttons.
        default:
            return {};
    }
}

}  // namespace kd
