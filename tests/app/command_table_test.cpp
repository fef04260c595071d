// The command table: every command the menu, the toolbar and the dialog bars
// offer is in it once, and its enabling rule follows the results store.
#include "app/command_table.h"

#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "app/command_enabling.h"
#include "app/command_ids.h"
#include "base/dialog_bar.h"
#include "support/command_id_printing.h"

namespace kd {
namespace {

// Missing commands are caught because operator[] on the map inserts a count of zero for an id
// absent from AllCommands, so the check below fails for it instead of skipping it.
TEST(CommandTable, HoldsEveryOfferedCommandOnce) {
    std::map<CommandId, int> entries;
    for (const CommandInfo& command : AllCommands()) {
        ++entries[command.id];
    }
    std::vector<CommandId> offered;
    for (const MenuInfo& menu : MainMenu()) {
        offered.insert(offered.end(), menu.entries.begin(), menu.entries.end());
    }
    offered.insert(offered.end(), MainToolbar().begin(), MainToolbar().end());
    for (const int bar : {kRunBarTemplate, kExportBarTemplate}) {
        for (const BarButtonInfo& button : DialogBarButtons(bar)) {
            offered.push_back(button.id);
        }
    }
    for (const CommandId id : offered) {
        // Separators may appear many times across menus and are not commands, so they are left out
        // of the once-only check.
        if (id != CommandId::kSeparator) {
            EXPECT_EQ(entries[id], 1) << id;
        }
    }
    // The second pass catches a duplicate in the table even for a command that no menu, toolbar or
    // bar offers.
    for (const auto& [id, count] : entries) {
        EXPECT_EQ(count, 1) << id;
    }
    // An id outside the table gives nullptr, and an unknown bar template gives an empty button
    // list rather than an error.
    EXPECT_EQ(FindCommand(static_cast<CommandId>(12345)), nullptr);
    EXPECT_TRUE(DialogBarButtons(147).empty());
}

// One store state and the enabling expected for it of each command in kCommands, by position.
struct StateCase {
    const char* what;
    int32_t measurementIdle;
    int32_t dataPresent;
    int32_t testKind;
    std::vector<bool> enabled;  // in the order of kCommands below
};

constexpr CommandId kCommands[] = {
    CommandId::kFileOpen,  CommandId::kSave,    CommandId::kDigital,       CommandId::kExportPdf,
    CommandId::kExportCsv, CommandId::kGraph,   CommandId::kSprintProfile, CommandId::kBarStart,
    CommandId::kSplitTest, CommandId::kAppAbout};

// Each case sets the three store fields, asks IsCommandEnabled for every entry of kCommands and
// compares the whole vector, so a failure names the case. For example, "measuring" (idle 0, data
// 1) leaves only kBarStart and kAppAbout enabled, and the special shuttle differs from split
// results only in kGraph.
TEST(CommandTable, RulesFollowTheResultsStore) {
    const StateCase cases[] = {
        {"no results yet", 1, 0, kMicrophoneStart, {1, 0, 0, 0, 0, 0, 0, 1, 1, 1}},
        {"measuring", 0, 1, kMicrophoneStart, {0, 0, 0, 0, 0, 0, 0, 1, 0, 1}},
        {"split results without gates", 1, 1, kMicrophoneStart, {1, 1, 1, 1, 1, 1, 0, 1, 1, 1}},
        {"special shuttle results", 1, 1, kSpecialShuttle, {1, 1, 1, 1, 1, 0, 0, 1, 1, 1}},
    };
    for (const StateCase& c : cases) {
        ResultsStore store;
        store.measurementIdle = c.measurementIdle;
        store.dataPresent = c.dataPresent;
        store.testKind = c.testKind;
        std::vector<bool> enabled;
        for (const CommandId id : kCommands) {
            enabled.push_back(IsCommandEnabled(store, id));
        }
        EXPECT_EQ(enabled, c.enabled) << c.what;
    }
    // A default store with an id outside the table gives false.
    EXPECT_FALSE(IsCommandEnabled(ResultsStore{}, static_cast<CommandId>(12345)));
}

// Only commands with a reason give text; the history's reason depends on the selection flag passed
// as a designated initializer, and a command without a reason or an unknown id gives an empty
// string.
TEST(CommandTable, TheSprintProfileAndTheHistorySayWhyTheyAreDisabled) {
    const ResultsStore noResults;
    EXPECT_EQ(WhyCommandDisabled(noResults, CommandId::kSprintProfile),
              "No sprint profile: there are no results.");
    EXPECT_EQ(WhyCommandDisabled(noResults, CommandId::kSubjectHistory), kNoSubjectSelected);
    EXPECT_EQ(WhyCommandDisabled(noResults, CommandId::kSubjectHistory, {.subjectSelected = true}),
              "");
    EXPECT_EQ(WhyCommandDisabled(noResults, CommandId::kDigital), "");
    EXPECT_EQ(WhyCommandDisabled(noResults, static_cast<CommandId>(12345)), "");
}

// The history is enabled only when the measurement is idle and a subject is selected; the last two
// cases each break one of the two conditions alone.
TEST(CommandTable, TheHistoryNeedsASelectedSubjectAndNoMeasurement) {
    struct Case {
        int32_t measurementIdle;
        bool subjectSelected;
        bool enabled;
    };
    for (const Case& c : {Case{1, true, true}, Case{1, false, false}, Case{0, true, false}}) {
        ResultsStore store;
        store.measurementIdle = c.measurementIdle;
        EXPECT_EQ(IsCommandEnabled(store, CommandId::kSubjectHistory,
                                   {.subjectSelected = c.subjectSelected}),
                  c.enabled)
            << c.measurementIdle << c.subjectSelected;
    }
}

}  // namespace
}  // namespace kd
