/*
 * Checks the sprint profile report in three stages: whether a profile is available, the command
 * that replaces the list view with the profile, and the drawn chart. The availability cases pair
 * each store setup with its exact reason sentence, and an empty reason means available. The
 * command tests run RunSprintProfile on a filled store with a recording dialog bar and scripted
 * prompts, then inspect the prompts, bar hides, view mode and report rows. The drawing tests
 * render into a display list in screen pixels and in printed tenths of a millimetre, keep every op
 * inside the area, put gate markers on the fitted curve and explain any missing part in text. The
 * last tests pin axis rounding and text wrapping at blanks.
 */
#include "reports/sprint_profile_report.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "app/app_state.h"
#include "display_ops.h"
#include "reports/sprint_profile_chart.h"
#include "reports/sprint_profile_drawing.h"
#include "sprint_store.h"
#include "support/scripted_prompts.h"

namespace kd {
namespace {

using test::FillSprintStore;
using test::OpsOf;
using test::SprintStore;
using test::TextsOf;

// Counts dialog bar calls so the command tests can check whether the list's bar was hidden; both
// show methods return the running show count and the template is always 0.
class RecordingBar : public DialogBar {
  public:
    void HideDialogBar() override { ++hides; }
    int ShowRunBar() override { return ++shows; }
    int ShowExportBar() override { return ++shows; }
    void ShowIgnoreButton(bool) override {}
    int DialogBarTemplate() const override { return 0; }
    // Number of HideDialogBar calls; a refused profile must leave it at 0 and a shown profile
    // raises it to 1.
    int hides = 0;
    int shows = 0;
};

// Each case fills a fresh store with the sample sprint for one test kind, then overrides the
// players-test flag, the idle flag and optionally the entry count; the reason text and the boolean
// must agree, available exactly when the reason is empty.
TEST(SprintProfileAvailable, NeedsThreeGatesTimedFromTheStartSignalAtRestAndSaysWhy) {
    // Shared by two cases: with a reaction time the first entry is no gate, so a count of 3 leaves
    // two gates, just like a plain count of 2.
    constexpr const char* kTwoGates =
        "No sprint profile: it needs at least 3 gates with a distance above 0, and there are 2.";
    struct Case {
        const char* what;
        int32_t kind;
        bool reaction;
        int32_t playersTest;
        int32_t timeCount;  // 0 keeps all entries
        // Copied into measurementIdle; 0 means a test is running, which makes the profile
        // unavailable whatever the results.
        int32_t idle;
        const char* reason;  // empty: available
    };
    for (const Case& c : {
             Case{"microphone", kMicrophoneStart, false, 0, 0, 1, ""},
             Case{"photocell start", kPhotocellStart, false, 0, 0, 1,
                  "No sprint profile: a photocell start times from Photocell I, not from the "
                  "start signal."},
             Case{"start block", kStartBlockStart, false, 0, 0, 1, ""},
             Case{"reaction time", kMicrophoneWithReaction, true, 0, 0, 1, ""},
             Case{"reaction and two gates", kMicrophoneWithReaction, true, 0, 3, 1, kTwoGates},
             Case{"three gates", kMicrophoneStart, false, 0, 3, 1, ""},
             Case{"two gates", kMicrophoneStart, false, 0, 2, 1, kTwoGates},
             Case{"shuttle run", kPairedEvents, false, 0, 0, 1,
                  "No sprint profile: a shuttle run is not a sprint from a start signal."},
             Case{"players test", kPairedEvents, false, 1, 0, 1,
                  "No sprint profile: a players test holds one time a player, not a sprint past "
                  "gates."},
             Case{"special shuttle", kSpecialShuttle, false, 0, 0, 1,
                  "No sprint profile: a special shuttle is not a sprint from a start signal."},
             Case{"test running", kMicrophoneStart, false, 0, 0, 0,
                  "No sprint profile while a test runs."},
         }) {
        // A new state for every case, so no override carries into the next case.
        auto state = std::make_unique<AppState>();
        FillSprintStore(state->store, c.kind, c.reaction);
        state->store.playersTest = c.playersTest;
        state->store.measurementIdle = c.idle;
        // A count of 0 keeps what FillSprintStore set: 6 entries, or 7 with the reaction entry in
        // front.
        if (c.timeCount != 0) {
            state->store.timeCount = c.timeCount;
        }
        EXPECT_EQ(SprintProfileUnavailableReason(state->store), c.reason) << c.what;
        // The empty-reason convention gives the expected availability: an empty string's first
        // character is the terminator.
        EXPECT_EQ(SprintProfileAvailable(state->store), *c.reason == '\0') << c.what;
    }
    // A default AppState holds no results, so the reason is the no-results sentence.
    auto empty = std::make_unique<AppState>();
    EXPECT_EQ(SprintProfileUnavailableReason(empty->store),
              "No sprint profile: there are no results.");
    EXPECT_FALSE(SprintProfileAvailable(empty->store));
}

// Every test starts from the microphone-start sample sprint shown in the digital list view, the
// view a refused command must leave unchanged.
class SprintProfileCommandTest : public ::testing::Test {
  protected:
    SprintProfileCommandTest() {
        FillSprintStore(state->store, kMicrophoneStart);
        state->viewMode = ViewMode::kDigital;
    }

    std::unique_ptr<AppState> state = std::make_unique<AppState>();
    RecordingBar bar;
    test::ScriptedPrompts prompts;
};

// Each case breaks one condition on the fixture's store. The message must be shown exactly once as
// a prompt, with no view change, no report columns and no hidden bar.
TEST_F(SprintProfileCommandTest, ResultsWithoutAProfileGiveTheReasonAndChangeNothing) {
    struct Case {
        int32_t kind;
        int32_t timeCount;
        int32_t idle;
        int32_t dataPresent;
        std::string message;
    };
    for (const Case& c : {
             Case{kPhotocellStart, 6, 1, 1,
                  "No sprint profile: a photocell start times from Photocell I, not from the "
                  "start signal."},
             Case{kMicrophoneStart, 2, 1, 1,
                  "No sprint profile: it needs at least 3 gates with a distance above 0, and "
                  "there are 2."},
             Case{kMicrophoneStart, 6, 1, 0, "No sprint profile: there are no results."},
             Case{kMicrophoneStart, 6, 0, 1, "No sprint profile while a test runs."},
         }) {
        state->store.testKind = c.kind;
        state->store.timeCount = c.timeCount;
        state->store.measurementIdle = c.idle;
        state->store.dataPresent = c.dataPresent;
        // The fixture's store, bar and prompts persist across the cases, so only the prompt list
        // is cleared to keep each comparison to this run's prompt.
        prompts.shown.clear();

        const SprintProfileCommandResult result =
            RunSprintProfile(state->report, state->viewMode, state->store, state->subject,
                             state->currentProtocol, bar, prompts);

        EXPECT_FALSE(result.shown) << c.message;
        EXPECT_EQ(prompts.shown, std::vector<std::string>{c.message});
        EXPECT_EQ(state->viewMode, ViewMode::kDigital);
        EXPECT_EQ(state->report.ColumnCount(), 0);
        EXPECT_EQ(bar.hides, 0);
    }
}

// With the fixture's valid sprint, the command raises no prompt, switches to the profile view,
// hides the dialog bar once and fills six report rows.
TEST_F(SprintProfileCommandTest, AGoodSprintShowsTheProfileInsteadOfTheList) {
    const SprintProfileCommandResult result =
        RunSprintProfile(state->report, state->viewMode, state->store, state->subject,
                         state->currentProtocol, bar, prompts);

    EXPECT_TRUE(result.shown);
    EXPECT_EQ(result.placement, kHiddenPlacement);
    EXPECT_TRUE(prompts.shown.empty());
    EXPECT_EQ(state->viewMode, ViewMode::kSprintProfile);
    EXPECT_EQ(bar.hides, 1);
    EXPECT_EQ(state->report.RowCount(), 6);
    // The profile is read back through the state's reports, so the command must have stored it
    // there and not only reported success.
    ASSERT_TRUE(CurrentSprintProfile(state->Reports()).profile);
}

// Pairs a coordinate system with the area drawn into; every drawing test runs once for the screen
// and once for print.
struct Target {
    Coordinates coordinates;
    Rect area;
};
const Target kTargets[] = {{Coordinates::kScreenPixels, kScreenSprintProfileArea},
                           {Coordinates::kPageTenthsOfMm, kPrintedSprintProfileArea}};

// Inclusive on every edge. Top and bottom are ordered with min and max, so the check holds
// whichever of them is numerically larger in the coordinate system used.
bool Inside(Point point, const Rect& area) {
    return point.x >= area.left && point.x <= area.right &&
           point.y >= std::min(area.top, area.bottom) && point.y <= std::max(area.top, area.bottom);
}

// Lines need both ends inside. Text boxes and rectangles need their left-top and right-bottom
// corners inside, which with the inclusive check bounds the whole box.
bool AllInside(const DisplayList& list, const Rect& area) {
    for (const LineOp& line : OpsOf<LineOp>(list)) {
        if (!Inside(line.from, area) || !Inside(line.to, area)) {
            return false;
        }
    }
    std::vector<Rect> boxes;
    for (const TextOp& text : OpsOf<TextOp>(list)) {
        boxes.push_back(text.box);
    }
    for (const RectangleOp& rectangle : OpsOf<RectangleOp>(list)) {
        boxes.push_back(rectangle.rect);
    }
    return std::all_of(boxes.begin(), boxes.end(), [&](const Rect& box) {
        return Inside({box.left, box.top}, area) && Inside({box.right, box.bottom}, area);
    });
}

// Fits the microphone-start sample sprint with the given body data; a weight or height of 0 leaves
// out the force-velocity part, as the later tests expect.
SprintProfileResult SampleProfile(int32_t weight, int32_t height) {
    SubjectInfo subject;
    subject.subjectWeight = weight;
    subject.subjectHeight = height;
    return SprintProfileOf(*SprintStore(kMicrophoneStart), subject);
}

// Draws the 60 kg, 170 cm sample for both targets and rebuilds the chart scale from the same
// profile, so marker and curve positions can be compared with the scale's own mapping.
TEST(DrawSprintProfile, MarksEachGateOnARisingTimeCurveWithinTheArea) {
    const SprintProfileResult result = SampleProfile(60, 170);
    ASSERT_TRUE(result.profile) << result.error;
    const SprintProfile& profile = *result.profile;
    for (const Target& target : kTargets) {
        DisplayList list;
        list.coordinates = target.coordinates;
        DrawSprintProfile(list, result, target.area, target.coordinates);

        EXPECT_TRUE(AllInside(list, target.area));
        // Sign of a rise in y: screen y grows downward, so a rising curve has falling y; page y
        // grows upward.
        const int up = target.coordinates == Coordinates::kScreenPixels ? -1 : 1;
        // Rebuilds the chart area the drawing uses, the part right of 32% of the width; for an
        // area from 0 to 1000 the chart spans 320 to 1000.
        const Rect chartArea{target.area.left + (target.area.right - target.area.left) * 32 / 100,
                             target.area.top, target.area.right, target.area.bottom};
        const SprintChartScale scale =
            SprintChartScaleOf(profile, chartArea, DrawingMetrics::For(target.coordinates));
        // The last gate at 40 m, the last time of 5.444 s and the top speed of 8.591 m/s round up
        // to axis ends of 40, 6 and 10.
        EXPECT_EQ(scale.distance.max, 40.0);
        EXPECT_EQ(scale.time.max, 6.0);
        EXPECT_EQ(scale.velocity.max, 10.0);

        // Only rectangles whose centre falls inside the plot count as gate markers; other
        // rectangles outside the plot are ignored.
        std::vector<Point> markers;
        for (const RectangleOp& op : OpsOf<RectangleOp>(list)) {
            const Point centre{(op.rect.left + op.rect.right) / 2,
                               (op.rect.top + op.rect.bottom) / 2};
            if (Inside(centre, scale.plot)) {
                markers.push_back(centre);
            }
        }
        // Expected markers sit at each gate's distance and its time on the fitted curve, not its
        // measured time, so they lie on the drawn curve.
        std::vector<Point> gates;
        const std::vector<double> times = FittedGateTimes(profile);
        for (size_t i = 0; i < times.size(); ++i) {
            gates.push_back({scale.X(profile.gates.distances[i]), scale.TimeY(times[i])});
        }
        // The vectors are compared in order, so the markers must be drawn in gate order.
        EXPECT_EQ(markers, gates);

        // Counts blue, non-vertical lines inside the plot as pieces of the time curve. Each must
        // move right and not fall. More than 30 are required, far more than the six gates, so the
        // curve is a fine polyline.
        int curveLines = 0;
        for (const LineOp& line : OpsOf<LineOp>(list)) {
            if (line.pen == kBlue && line.from.x != line.to.x && Inside(line.from, scale.plot) &&
                Inside(line.to, scale.plot)) {
                ++curveLines;
                EXPECT_GT(line.to.x, line.from.x);
                EXPECT_GE((line.to.y - line.from.y) * up, 0);
            }
        }
        EXPECT_GT(curveLines, 30);

        // The value and unit must be the two texts right after the MSS label; 8.591 is the fitted
        // top speed of 8.5911 m/s to three decimals.
        const auto texts = TextsOf(list);
        const auto mss = std::find(texts.begin(), texts.end(), "MSS");
        ASSERT_NE(mss, texts.end());
        EXPECT_EQ(*(mss + 1), "8.591");
        EXPECT_EQ(*(mss + 2), "m/s");
        EXPECT_NE(std::find(texts.begin(), texts.end(), "F0"), texts.end());
    }
}

// One result has a profile but no mass, and the other has no profile. Both must state their reason
// in the drawing, neither may show F0, and only the first draws the chart.
TEST(DrawSprintProfile, SaysWhyTheForcePartOrTheWholeProfileIsMissing) {
    const SprintProfileResult noMass = SampleProfile(0, 170);
    ASSERT_TRUE(noMass.profile);
    // Built directly, so the drawing's no-profile branch is reached without needing a fit that
    // fails.
    const SprintProfileResult noProfile{std::nullopt,
                                        "No sprint profile: the fit did not converge."};
    struct Case {
        const SprintProfileResult& result;
        std::string reason;
        bool chart;
    };
    for (const Case& c :
         {Case{noMass, "No force-velocity profile: the subject's weight is not known.", true},
          Case{noProfile, "No sprint profile: the fit did not converge.", false}}) {
        for (const Target& target : kTargets) {
            DisplayList list;
            DrawSprintProfile(list, c.result, target.area, target.coordinates);
            std::vector<std::string> texts = TextsOf(list);
            for (std::string& text : texts) {
                // A reason may be drawn over several lines, so newlines become blanks before
                // comparing it with the one-line sentence.
                std::replace(text.begin(), text.end(), '\n', ' ');
            }
            EXPECT_NE(std::find(texts.begin(), texts.end(), c.reason), texts.end()) << c.reason;
            EXPECT_EQ(std::find(texts.begin(), texts.end(), "F0") != texts.end(), false);
            EXPECT_EQ(std::find(texts.begin(), texts.end(), "MSS") != texts.end(), c.chart);
            // Rectangles appear only with the chart, so none may be drawn when the whole profile
            // is missing.
            EXPECT_EQ(OpsOf<RectangleOp>(list).empty(), !c.chart);
            EXPECT_TRUE(AllInside(list, target.area));
        }
    }
}

// Each largest value gets an axis end of a whole number of round steps at or above it. For
// example, 5.444 with step 1 ends at 6, 8.59 with step 2 ends at 10, 3.2 with step 0.5 ends at
// 3.5, and 0 still gets an axis of 1.
TEST(SprintChartAxes, EndOnAWholeNumberOfRoundSteps) {
    struct Case {
        double largest;
        double max;
        double step;
        const char* label;  // of the first step
    };
    for (const Case& c :
         {Case{40.0, 40.0, 5.0, "5"}, Case{5.444, 6.0, 1.0, "1"}, Case{8.59, 10.0, 2.0, "2"},
          Case{3.2, 3.5, 0.5, "0.5"}, Case{0.0, 1.0, 1.0, "1"}, Case{60.0, 60.0, 10.0, "10"}}) {
        const NiceAxis axis = NiceAxisFor(c.largest, 8);
        EXPECT_DOUBLE_EQ(axis.max, c.max) << c.largest;
        EXPECT_DOUBLE_EQ(axis.step, c.step) << c.largest;
        // Labelling the step itself shows that 0.5 keeps its decimal while whole steps print
        // without one.
        EXPECT_EQ(TickLabel(axis.step, axis.step), c.label);
    }
}

// Lines break only at blanks. A word longer than the width stays whole on a line of its own, and
// an empty text stays empty.
TEST(WrappedText, BreaksAtBlanksWithinTheWidth) {
    // "one two" is 7 characters, within 9, but adding " three" would make 13, so three starts the
    // next line.
    EXPECT_EQ(WrappedText("one two three four", 9), "one two\nthree\nfour");
    EXPECT_EQ(WrappedText("a verylongword b", 4), "a\nverylongword\nb");
    EXPECT_EQ(WrappedText("", 4), "");
}

}  // namespace
}  // namespace kd
