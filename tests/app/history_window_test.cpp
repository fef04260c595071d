// The history, the ranking and the personal bests in the real main window:
// subjects' folders with saved runs, every dialog answered from a script.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QTest>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "app/command_enabling.h"
#include "app/command_ids.h"
#include "app/widgets/application.h"
#include "app/widgets/main_view.h"
#include "app/widgets/main_window.h"
#include "history/history_files.h"
#include "history/widgets/history_chart_view.h"
#include "history/widgets/ranking_dialog.h"
#include "support/pdf_text.h"
#include "window_fixture.h"

namespace kd {
namespace {

namespace fs = std::filesystem;
using test::DialogStep;

// Seconds in a day; the second run is saved one day after kFirstStart.
constexpr int32_t kDay = 24 * 60 * 60;
constexpr int32_t kFirstStart = 1780000000;

std::vector<std::string> Headings(const QTableWidget& table) {
    std::vector<std::string> headings;
    for (int column = 0; column < table.columnCount(); ++column) {
        headings.push_back(table.horizontalHeaderItem(column)->text().toStdString());
    }
    return headings;
}

std::string Cell(const QTableWidget& table, int row, int column) {
    return table.item(row, column)->text().toStdString();
}

class HistoryWindowTest : public test::WindowFixture {
  protected:
    // Every test here runs the sprint; the flag only decides whether the subject register is in
    // use.
    void Start(bool registerInUse) { WindowFixture::Start(test::kSprint, registerInUse); }

    // Selects a subject whose folder lies in the register's data root.
    fs::path SelectSubject() {
        const fs::path folder = fs::path(app->State().folders.registerDataRoot) / "Kral_Peter";
        fs::create_directories(folder);
        subjects->valid = true;
        subjects->subjectFolder = folder.string();
        subjects->description = "Kral Peter";
        // Makes the actions re-check their enabling after the selection changed, which is what
        // turns the history on.
        frame->UpdateCommandStates();
        return folder;
    }
};

TEST_F(HistoryWindowTest, HistoryListsTheRunsNewestFirstExportsThemAndOpensOne) {
    Start(true);
    QAction* history = frame->Action(CommandId::kSubjectHistory);
    // Before a selection the action is disabled, and its status tip carries the kNoSubjectSelected
    // reason.
    EXPECT_FALSE(history->isEnabled());
    EXPECT_EQ(history->statusTip().toStdString(), kNoSubjectSelected);

    const fs::path folder = SelectSubject();
    ASSERT_TRUE(history->isEnabled());
    // Ticks are read as milliseconds: the first run reaches 20 m in 1.900 and 30 m in 3.100; the
    // second run reaches 1.850, 3.000 and 4.100 at 40 m.
    test::WriteRun(folder / "first.gate", kMicrophoneStart, kFirstStart, {1900, 1200}, {20, 10});
    test::WriteRun(folder / "second.gate", kMicrophoneStart, kFirstStart + kDay, {1850, 1150, 1100},
                   {20, 10, 10});
    const fs::path csv = dir.path() / "history.csv";
    // Unsaved results: the double-click asks as Open does, and No lets them go.
    app->State().store.dataSaved = false;
    ui.prompts.answers = {false};
    ui.fileDialogs.answers = {csv.string()};
    // The step acts inside the modal dialog and then presses Cancel to close it.
    ui.dialogs.steps = {DialogStep::Act(
        [&](QDialog& dialog) {
            auto* runs = dialog.findChild<QTableWidget*>("runs");
            ASSERT_NE(runs, nullptr);
            EXPECT_EQ(Headings(*runs),
                      (std::vector<std::string>{"Date", "Test", "Start", "20 m (s)", "30 m (s)",
                                                "40 m (s)", "MSS (m/s)", "TAU (s)"}));
            ASSERT_EQ(runs->rowCount(), 2);
            EXPECT_EQ(Cell(*runs, 0, 3), "1.850");
            // Row 0 is the newer run: 1.850 + 1.150 + 1.100 gives 4.100 at 40 m, while the older
            // run has no 40 m cell.
            EXPECT_EQ(Cell(*runs, 0, 5), "4.100");
            EXPECT_EQ(Cell(*runs, 1, 1), "split");
            EXPECT_EQ(Cell(*runs, 1, 2), "microphone");
            EXPECT_EQ(Cell(*runs, 1, 5), "");
            // The chart starts at the distance both runs reached, the longer of equals.
            const auto* chart = dialog.findChild<HistoryChartView*>("chart");
            ASSERT_NE(chart, nullptr);
            EXPECT_EQ(chart->Chart().title, "Time at 30 m (s)");
            // At 30 m the later run's 3.000 beats the earlier run's 3.100, and the chart marks
            // index 1 as best.
            EXPECT_EQ(chart->Chart().best, 1u);

            QTest::mouseClick(dialog.findChild<QPushButton*>("exportCsv"), Qt::LeftButton);
            // Row 1 is the older run, first.gate; opening it goes through the unsaved-data prompt,
            // which is answered No.
            emit runs->cellDoubleClicked(1, 0);
        },
        DialogStep::Press::kCancel)};
    history->trigger();

    EXPECT_EQ(ui.dialogs.titles, std::vector<std::string>{"History - Kral Peter"});
    // Only the start of the header is compared, which is enough to show that the export used the
    // answered path.
    EXPECT_EQ(test::ReadBytes(csv.string()).substr(0, 26), "Date,Test,Start,20 m (s),3");
    EXPECT_EQ(ui.prompts.shown, std::vector<std::string>{"Data not saved. Save?"});
    EXPECT_EQ(app->State().currentDataPath, (folder / "first.gate").string());
    EXPECT_EQ(app->State().store.startTime, kFirstStart);
    // Shown at once, and named in the title.
    EXPECT_EQ(app->State().viewMode, ViewMode::kDigital);
    EXPECT_TRUE(frame->windowTitle().startsWith("first.gate - "))
        << frame->windowTitle().toStdString();
}

TEST_F(HistoryWindowTest, RankingHeadsEachStartFiltersAndRefusesWhatIsNoDateOrRange) {
    Start(false);
    const fs::path root = app->State().folders.registerDataRoot;
    const fs::path kral = test::AddSubject(root, "Kral Peter", "1990-05-17", 1);
    // At 30 m Kral's standing run gives 1.800 + 1.300 = 3.100, the flying run 1.500 + 1.200 =
    // 2.700, and the long name's run 1.800 + 1.200 = 3.000.
    test::WriteRun(kral / "run.gate", kMicrophoneStart, kFirstStart, {1800, 1300}, {20, 10});
    // Flying, faster than any standing start, and so ranked on its own.
    test::WriteRun(kral / "flying.gate", kPhotocellStart, kFirstStart, {0, 1500, 1200},
                   {0, 20, 10});
    const std::string longName = "Novakova-Svobodova Jana Maria Magdalena Alexandra Kristina";
    test::WriteRun(test::AddSubject(root, longName, "2004-01-01", 0) / "run.gate", kMicrophoneStart,
                   kFirstStart, {1800, 1200}, {20, 10});
    const fs::path pdf = dir.path() / "ranking.pdf";
    ui.fileDialogs.answers = {pdf.string()};
    std::string date;
    // Sets each named field by its widget type (a combo box's text, a spin box's value, otherwise
    // a line edit's text), presses rank, and returns one string per row: a heading row that spans
    // columns gives its text, and a run row gives columns 1, 3 and 5 joined by spaces.
    const auto rows = [](QDialog& dialog, std::vector<std::pair<QString, QVariant>> fields) {
        for (const auto& [name, value] : fields) {
            QWidget* field = dialog.findChild<QWidget*>(name);
            if (auto* box = qobject_cast<QComboBox*>(field)) {
                box->setCurrentText(value.toString());
            } else if (auto* year = qobject_cast<QSpinBox*>(field)) {
                year->setValue(value.toInt());
            } else {
                qobject_cast<QLineEdit*>(field)->setText(value.toString());
            }
        }
        QTest::mouseClick(dialog.findChild<QPushButton*>("rank"), Qt::LeftButton);
        const auto* table = dialog.findChild<QTableWidget*>("ranking");
        std::vector<std::string> shown;
        for (int row = 0; row < table->rowCount(); ++row) {
            shown.push_back(table->columnSpan(row, 0) > 1
                                ? Cell(*table, row, 0)
                                : Cell(*table, row, 1) + " " + Cell(*table, row, 3) + " " +
                                      Cell(*table, row, 5));
        }
        return shown;
    };
    // The dialog opens with a distance of 30 and an impossible from-date, and is closed with
    // Cancel after the action below.
    ui.dialogs.steps = {DialogStep{
        {{"distance", 30.0}, {"from", "2024-13-45"}},
        DialogStep::Press::kCancel,
        [&](QDialog& dialog) {
            auto& ranking = dynamic_cast<RankingDialog&>(dialog);
            // Each refused input shows one hint, in order: the bad date format, from after to, and
            // born-from after born-to; none of them changes the ranking.
            ranking.Rank();
            rows(dialog, {{"from", "2026-05-02"}, {"to", "2026-05-01"}});
            rows(dialog, {{"from", ""}, {"to", ""}, {"bornFrom", 2006}, {"bornTo", 2005}});
            EXPECT_EQ(ui.prompts.shown, (std::vector<std::string>{kDateFormatHint, kFromAfterToHint,
                                                                  kBornFromAfterBornToHint}));
            // Birth years of 0 lift the year filter. Each start has its own heading, and within a
            // group the faster run comes first, 3.000 ahead of 3.100.
            EXPECT_EQ(rows(dialog, {{"bornFrom", 0}, {"bornTo", 0}}),
                      (std::vector<std::string>{"Start: microphone", longName + " 3.000 run.gate",
                                                "Kral Peter 3.100 run.gate", "Start: photocell",
                                                "Kral Peter 2.700 flying.gate"}));
            auto* table = dialog.findChild<QTableWidget*>("ranking");
            // The rank restarts at 1 in each group: row 1 heads the microphone runs and row 4 is
            // the photocell group's only run.
            EXPECT_EQ(Cell(*table, 1, 0), "1");
            EXPECT_EQ(Cell(*table, 1, 2), "2004");
            // The shown date is kept so that the PDF can be searched for the same text.
            date = Cell(*table, 1, 4);
            EXPECT_EQ(Cell(*table, 4, 0), "1");
            // The long-named subject, added with 0 as the last argument, is the only one left
            // under Female.
            EXPECT_EQ(
                rows(dialog, {{"sex", "Female"}}),
                (std::vector<std::string>{"Start: microphone", longName + " 3.000 run.gate"}));
            EXPECT_EQ(
                rows(dialog, {{"sex", "Both"}, {"start", "photocell"}}),
                (std::vector<std::string>{"Start: photocell", "Kral Peter 2.700 flying.gate"}));
            EXPECT_EQ(
                rows(dialog, {{"start", "All starts"}, {"bornTo", 1995}}),
                (std::vector<std::string>{"Start: microphone", "Kral Peter 3.100 run.gate",
                                          "Start: photocell", "Kral Peter 2.700 flying.gate"}));
            // The birth filter is cleared again, so the PDF export holds all five rows.
            rows(dialog, {{"bornTo", 0}});
            QTest::mouseClick(dialog.findChild<QPushButton*>("exportPdf"), Qt::LeftButton);
            // A group's heading opens nothing; a run's row opens its file.
            const std::string before = app->State().currentDataPath;
            // Row 3 is the photocell heading, so nothing opens; row 4 is flying.gate, which
            // becomes the current path.
            emit table->cellDoubleClicked(3, 0);
            EXPECT_EQ(app->State().currentDataPath, before);
            emit table->cellDoubleClicked(4, 0);
        }}};
    frame->Action(CommandId::kRanking)->trigger();

    EXPECT_EQ(ui.dialogs.titles, std::vector<std::string>{"Ranking"});
    EXPECT_EQ(app->State().currentDataPath, (kral / "flying.gate").string());
    // Every column heading, the long name's birth year and the short cells come out whole.
    const std::string text = test::PdfText(pdf.string());
    const size_t headings = text.find("Subject");
    ASSERT_NE(headings, std::string::npos) << text;
    // If there is no newline before the heading, rfind gives npos and adding 1 wraps it to 0, so a
    // heading on the first line is handled too.
    const size_t lineStart = text.rfind('\n', headings) + 1;
    const std::string headingLine = text.substr(lineStart, text.find('\n', headings) - lineStart);
    for (const char* heading : {"Rank", "Subject", "Born", "Time (s)", "Date", "File", "Start"}) {
        EXPECT_NE(headingLine.find(heading), std::string::npos) << heading << ": " << headingLine;
    }
    for (const std::string& shown :
         {std::string("Start: microphone"), std::string("Start: photocell"), std::string("2004"),
          std::string("1990"), date, std::string("  microphone\n")}) {
        EXPECT_NE(text.find(shown), std::string::npos) << shown << ": " << text;
    }
}

TEST_F(HistoryWindowTest, ASplitTestNamesEachPersonalBestBelowTheList) {
    Start(true);
    const fs::path folder = SelectSubject();
    // Faster at 20 m, slower at 30 and 40 m than the sprint.
    test::WriteRun(folder / "old.gate", kMicrophoneStart, kFirstStart, {1800, 1300, 1200},
                   {20, 10, 10});
    StartSplitTest();
    // The test fails unless the measurement becomes idle within the 15000 that WaitUntilIdle is
    // given.
    ASSERT_TRUE(WaitUntilIdle(15000));

    const QLabel* notes = app->View()->Notes();
    EXPECT_EQ(notes->text().toStdString(),
              "Personal best at 30 m: 3.044 s, was 3.100 s\n"
              "Personal best at 40 m: 4.194 s, was 4.300 s");
    EXPECT_FALSE(notes->isHidden());
    // The only prompt is the end-of-test message; the personal bests show in the notes label, not
    // as prompts.
    EXPECT_EQ(ui.prompts.shown, std::vector<std::string>{"END of TEST"});
}

}  // namespace
}  // namespace kd
