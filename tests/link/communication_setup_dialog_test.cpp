#include "link/widgets/communication_setup_dialog.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>
#include <QSignalSpy>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "base/results_store.h"
#include "link/device_link.h"
#include "link/timing_decoder.h"
#include "support/qt_printing.h"
#include "support/scripted_prompts.h"
#include "support/scripted_unit.h"

namespace kd {
namespace {

using test::ScriptedPrompts;
using test::ScriptedUnit;
using test::UnitScript;

// Formats the unit call the scripted unit records for a sensitivity level: sensitivity 10 gives
// "bitmode 250 32", and 3 gives "bitmode 243 32".
std::string Level(int sensitivity) {
    return "bitmode " + std::to_string(240 + sensitivity) + " 32";
}

class CommunicationSetupDialogTest : public testing::Test {
  protected:
    // Stored values the dialog shows on opening; the tests compare against 10 and 500.
    CommunicationSetupDialogTest() {
        store->sensitivity = 10;
        store->refractoryTicks = 500;
    }

    std::unique_ptr<CommunicationSetupDialog> Open() {
        // The spy is attached right after construction, so it counts every finished signal the
        // dialog emits from then on.
        auto dialog = std::make_unique<CommunicationSetupDialog>(*store, link, prompts);
        finished = std::make_unique<QSignalSpy>(dialog.get(), &QDialog::finished);
        return dialog;
    }
    // The level the unit was last given.
    std::string UnitLevel() {
        const std::vector<std::string> calls = unit->Calls();
        // Walks the calls from the newest back, so a later sensitivity replaces an earlier one;
        // "none" means no level was sent at all.
        for (auto call = calls.rbegin(); call != calls.rend(); ++call) {
            if (call->starts_with("bitmode")) {
                return *call;
            }
        }
        return "none";
    }

    // Declaration order matters: decoder refers to *store and link to decoder, and members are
    // built in this order and destroyed in reverse.
    std::unique_ptr<ResultsStore> store = std::make_unique<ResultsStore>();
    std::shared_ptr<UnitScript> unit = std::make_shared<UnitScript>();
    TimingDecoder decoder{*store};
    DeviceLink link{decoder, ScriptedUnit::Factory(unit)};
    ScriptedPrompts prompts;
    std::unique_ptr<QSignalSpy> finished;
};

TEST_F(CommunicationSetupDialogTest, OpensTheSetupAccessAndSendsTheStoredLevel) {
    const auto dialog = Open();

    EXPECT_EQ(dialog->windowTitle(), "Configuration");
    EXPECT_EQ(dialog->SensitivityBar()->minimum(), 0);
    EXPECT_EQ(dialog->SensitivityBar()->maximum(), 15);
    EXPECT_EQ(dialog->SensitivityBar()->value(), 10);
    EXPECT_EQ(dialog->SensitivityValue()->text(), "10");
    // The refractory field shows the stored 500 but is not written back until OK.
    EXPECT_EQ(dialog->RefractoryEdit()->text(), "500");
    // Opening sends the stored level straight after opening the unit: Level(10) is "bitmode 250
    // 32".
    EXPECT_EQ(unit->Calls(), (std::vector<std::string>{"open Vivedozoro", Level(10)}));
    // The dialog keeps the link busy until it finishes.
    EXPECT_TRUE(link.LinkBusy());
}

struct Scroll {
    const char* name;
    int from;
    QAbstractSlider::SliderAction action;
    int to;
    // Prints only the case name, so test output and failures show which scroll row failed.
    friend void PrintTo(const Scroll& value, std::ostream* out) { *out << value.name; }
};

class ScrollTest : public CommunicationSetupDialogTest,
                   public testing::WithParamInterface<Scroll> {};

TEST_P(ScrollTest, MovesTheBarStoresThePositionAndSendsItAtOnce) {
    // Set before Open because the dialog reads the sensitivity only when it is built.
    store->sensitivity = GetParam().from;
    const auto dialog = Open();
    dialog->SensitivityBar()->triggerAction(GetParam().action);

    EXPECT_EQ(dialog->SensitivityBar()->value(), GetParam().to);
    EXPECT_EQ(dialog->SensitivityValue()->text(), QString::number(GetParam().to));
    EXPECT_EQ(store->sensitivity, GetParam().to);
    // The last level sent to the unit must match the new position, so each move is sent
    // immediately rather than on OK.
    EXPECT_EQ(UnitLevel(), Level(GetParam().to));
}

INSTANTIATE_TEST_SUITE_P(
    CommunicationSetupDialog, ScrollTest,
    testing::Values(Scroll{"PageRightFrom13", 13, QAbstractSlider::SliderPageStepAdd, 15},
                    Scroll{"PageRightFrom9", 9, QAbstractSlider::SliderPageStepAdd, 13},
                    Scroll{"PageLeftFrom2", 2, QAbstractSlider::SliderPageStepSub, 0},
                    Scroll{"PageLeftAt0", 0, QAbstractSlider::SliderPageStepSub, 0},
                    Scroll{"StepRightAt15", 15, QAbstractSlider::SliderSingleStepAdd, 15},
                    Scroll{"StepRightFrom4", 4, QAbstractSlider::SliderSingleStepAdd, 5},
                    Scroll{"StepLeftAt0", 0, QAbstractSlider::SliderSingleStepSub, 0},
                    Scroll{"ToTheLeftEnd", 7, QAbstractSlider::SliderToMinimum, 0},
                    Scroll{"ToTheRightEnd", 7, QAbstractSlider::SliderToMaximum, 15}),
    [](const auto& info) { return std::string(info.param.name); });

// A refused OK keeps the dialog open and the link busy; a second OK with a valid value then
// finishes once and closes the unit.
TEST_F(CommunicationSetupDialogTest, OkRefusesARefractoryPeriodOutOfRangeAndStoresNothing) {
    const auto dialog = Open();
    dialog->RefractoryEdit()->setText("10001");
    dialog->accept();

    EXPECT_EQ(prompts.shown,
              std::vector<std::string>{"Please enter an integer between 0 and 10000."});
    // No finished signal: the dialog stays open after the prompt.
    EXPECT_EQ(finished->count(), 0);
    // Focus returns to the field with the bad value so it can be corrected.
    EXPECT_EQ(dialog->focusWidget(), dialog->RefractoryEdit());
    EXPECT_EQ(store->refractoryTicks, 500);
    EXPECT_TRUE(link.LinkBusy());

    dialog->RefractoryEdit()->setText("10000");
    dialog->accept();
    EXPECT_EQ(finished->count(), 1);
    EXPECT_EQ(store->refractoryTicks, 10000);
    EXPECT_FALSE(link.LinkBusy());
    // Accepting closes the setup access, so the unit's last call is its close.
    EXPECT_EQ(unit->Calls().back(), "close");
}

// Sensitivity is stored as the bar moves, so Cancel cannot undo it; the refractory text is only
// stored by OK.
TEST_F(CommunicationSetupDialogTest, CancelKeepsTheSensitivityMovedButNotTheRefractoryPeriod) {
    const auto dialog = Open();
    dialog->SensitivityBar()->setSliderPosition(3);
    dialog->RefractoryEdit()->setText("700");
    dialog->reject();

    EXPECT_EQ(store->sensitivity, 3);
    EXPECT_EQ(store->refractoryTicks, 500);
    // Two levels are sent: the stored 10 on opening and 3 on the move, then the unit is closed.
    EXPECT_EQ(unit->Calls(),
              (std::vector<std::string>{"open Vivedozoro", Level(10), Level(3), "close"}));
    EXPECT_FALSE(link.LinkBusy());
}

// With no unit, opening fails after one attempt, yet the moves and OK still update the store: 10
// stepped down once gives 9.
TEST_F(CommunicationSetupDialogTest, WorksWithoutAUnitAndStillStoresTheValues) {
    unit->present = false;
    const auto dialog = Open();
    dialog->SensitivityBar()->triggerAction(QAbstractSlider::SliderSingleStepSub);
    dialog->RefractoryEdit()->setText("0");
    dialog->accept();

    EXPECT_EQ(store->sensitivity, 9);
    EXPECT_EQ(store->refractoryTicks, 0);
    // Only the failed open is recorded: no level and no close reaches an absent unit.
    EXPECT_EQ(unit->Calls(), std::vector<std::string>{"open Vivedozoro"});
    EXPECT_FALSE(link.LinkBusy());
}

}  // namespace
}  // namespace kd
