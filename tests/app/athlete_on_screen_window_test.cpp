// The athlete on screen: the bar that says who is timed and chooses the next
// athlete by typing, and the athlete display that the athletes read from afar.
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QCompleter>
#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/command_ids.h"
#include "app/widgets/application.h"
#include "app/widgets/athlete_bar.h"
#include "app/widgets/athlete_display.h"
#include "app/widgets/main_view.h"
#include "app/widgets/main_window.h"
#include "register/folder_subject_register.h"
#include "support/scripted_prompts.h"
#include "window_fixture.h"

namespace kd {
namespace {

namespace fs = std::filesystem;

// A bar whose search lists the athletes whose description holds the text typed.
class AthleteBarTest : public ::testing::Test {
  protected:
    // The search returns, in list order, every athlete whose description contains the typed text,
    // and no one for empty text.
    AthleteBarTest()
        : bar([this](std::string_view typed) {
              std::vector<AthleteMatch> found;
              for (const AthleteMatch& athlete : athletes) {
                  if (!typed.empty() && athlete.description.find(typed) != std::string::npos) {
                      found.push_back(athlete);
                  }
              }
              return found;
          }),
          chosen(&bar, &AthleteBar::Chosen) {
        // Shown so the popup's visibility can be checked.
        bar.show();
    }

    // The rows the completer offers, as the coach reads them.
    QStringList Listed() const {
        QStringList lines;
        const QAbstractItemModel* list = bar.Matches()->model();
        for (int row = 0; row < list->rowCount(); ++row) {
            lines.append(list->index(row, 0).data().toString());
        }
        return lines;
    }

    // Two Sala athletes, so "Sala" lists two and the order of choosing matters.
    std::vector<AthleteMatch> athletes = {{"/r/Sala_Ana", "Sala Ana (2001)"},
                                          {"/r/Sala_Eva", "Sala Eva (2003)"},
                                          {"/r/Kral_Peter", "Kral Peter"}};
    AthleteBar bar;
    QSignalSpy chosen;
};

TEST_F(AthleteBarTest, ListsTheMatchesAsTheCoachTypesAndEnterChooses) {
    QTest::keyClicks(bar.SearchBox(), "Sala");
    EXPECT_EQ(Listed(), (QStringList{"Sala Ana (2001)", "Sala Eva (2003)"}));
    EXPECT_TRUE(bar.Matches()->popup()->isVisible());
    // Enter without a look at the list: the first match.
    QTest::keyClick(bar.SearchBox(), Qt::Key_Return);
    ASSERT_EQ(chosen.count(), 1);
    EXPECT_EQ(chosen.takeFirst().at(0).toString(), "/r/Sala_Ana");
    EXPECT_EQ(bar.SearchBox()->text(), "");
    EXPECT_FALSE(bar.Matches()->popup()->isVisible());

    // Down to the second in the list, then Enter.
    QTest::keyClicks(bar.SearchBox(), "Sala");
    // Two Downs reach the second row, as the folder it chooses shows.
    QTest::keyClick(bar.Matches()->popup(), Qt::Key_Down);
    QTest::keyClick(bar.Matches()->popup(), Qt::Key_Down);
    QTest::keyClick(bar.Matches()->popup(), Qt::Key_Return);
    ASSERT_EQ(chosen.count(), 1);
    EXPECT_EQ(chosen.takeFirst().at(0).toString(), "/r/Sala_Eva");

    // Nothing matches: Enter chooses nobody.
    QTest::keyClicks(bar.SearchBox(), "Zed");
    EXPECT_TRUE(Listed().isEmpty());
    // With nothing listed, Enter emits no Chosen signal.
    QTest::keyClick(bar.SearchBox(), Qt::Key_Return);
    EXPECT_EQ(chosen.count(), 0);
}

TEST_F(AthleteBarTest, ShowsTheSummaryAndNobodyPlainly) {
    // A hidden label reads "(hidden)", so the checks can tell hidden apart from empty.
    const auto text = [this](const char* name) {
        const QLabel* label = bar.findChild<QLabel*>(name);
        return label->isVisible() ? label->text() : QStringLiteral("(hidden)");
    };
    bar.Show({true, "Sala Ana", "Female, 24 years, 170 cm, weight unknown", "Best: 30 m 4.201 s"});
    EXPECT_EQ(text("athleteName"), "Sala Ana");
    EXPECT_EQ(text("athleteDetails"), "Female, 24 years, 170 cm, weight unknown");
    EXPECT_EQ(text("athleteBests"), "Best: 30 m 4.201 s");
    // The name is drawn more than half again as large as the details.
    EXPECT_GT(bar.findChild<QLabel*>("athleteName")->font().pointSizeF(),
              bar.findChild<QLabel*>("athleteDetails")->font().pointSizeF() * 1.5);
    // No subject gives the summary for nobody, which hides the details and the bests.
    bar.Show(SummarizeAthlete(nullptr, "", TestSetup{}, 0));
    EXPECT_EQ(text("athleteName"), "No athlete chosen");
    EXPECT_EQ(text("athleteDetails"), "(hidden)");
    EXPECT_EQ(text("athleteBests"), "(hidden)");
}

// A finished three-gate run in the store, as the display follows it.
void RunToTheEnd(AthleteDisplay& display, ResultsStore& store, uint64_t& bytes) {
    store.testKind = kMicrophoneStart;
    store.run.expectedCount = 3;
    store.measurementIdle = false;
    // Clearing armed marks the run as started.
    store.run.armed.store(0);
    display.Refresh();
    for (int gate = 0; gate < 3; ++gate) {
        store.segmentDistance[gate] = 10.0f;
        store.segmentTicks[gate] = 1150;
        store.RecomputeElapsed(gate + 1);
        store.timeCount.store(gate + 1);
        // The byte count advances with each gate, keeping the display's clock in step with the
        // gate times.
        bytes += 1150;
        display.Refresh();
    }
    // Finished is set before measurementIdle, the order in which the decoder and then the
    // controller set them.
    store.run.finished.store(1);
    display.Refresh();
    store.measurementIdle = true;
}

TEST(AthleteDisplayTest, TheFinalTimeFillsAQuarterOfTheWindowAtAnySize) {
    auto store = std::make_unique<ResultsStore>();
    uint64_t bytes = 0;
    // The display reads the byte count through this lambda, so the test drives its clock by
    // changing bytes.
    AthleteDisplay display(*store, [&bytes] { return bytes; });
    display.SetAthleteUpNext("Sala Ana", "");
    display.SetTopFive({{1, "Sala Ana", "3.450"}, {2, "Kral Peter", "3.512"}});
    display.show();
    RunToTheEnd(display, *store, bytes);
    ASSERT_EQ(display.FinalTime()->text(), "3.450");

    for (const QSize size :
         {QSize(1920, 1080), QSize(1024, 768), QSize(800, 600), QSize(640, 360)}) {
        display.resize(size);
        QApplication::processEvents();
        const QLabel* time = display.FinalTime();
        const QRect box = time->geometry();
        const QFontMetrics metrics(time->font());
        // At least a quarter of the window's height. At 1080 high, that is 270 pixels or more for
        // both the box and the font.
        EXPECT_GE(box.height() * 4, size.height()) << size.width();
        EXPECT_GE(time->font().pixelSize() * 4, size.height()) << size.width();
        // Whole, inside the window.
        EXPECT_LE(metrics.horizontalAdvance(time->text()), box.width()) << size.width();
        EXPECT_TRUE(display.rect().contains(box)) << size.width();
        EXPECT_GE(display.height(), box.bottom());
    }
    const auto label = [&display](const char* name) {
        return display.findChild<QLabel*>(name)->text();
    };
    EXPECT_EQ(label("upNext"), "Up next: Sala Ana");
    // The runner is left empty while it is the same athlete as the one up next.
    EXPECT_EQ(label("runner"), "");  // the same athlete: said once
    EXPECT_EQ(label("gateTimes"), "10 m  1.150\n20 m  2.300\n30 m  3.450");
    EXPECT_EQ(label("topFive"), "Top five\n1. Sala Ana  3.450\n2. Kral Peter  3.512");
    // No folder was given, so there is no saved best to beat.
    EXPECT_FALSE(display.findChild<QLabel*>("personalBest")->isVisible());

    // The next athlete comes up; the time stays with whose it is.
    display.SetAthleteUpNext("Kral Peter", "");
    EXPECT_EQ(label("upNext"), "Up next: Kral Peter");
    EXPECT_EQ(label("runner"), "Sala Ana");
    EXPECT_EQ(label("finalTime"), "3.450");

    // F11 toggles full screen on and off.
    QTest::keyClick(&display, Qt::Key_F11);
    EXPECT_TRUE(display.isFullScreen());
    QTest::keyClick(&display, Qt::Key_F11);
    EXPECT_FALSE(display.isFullScreen());
}

// Cancels every register dialog, so none of them can block a test.
class NoRegisterDialogs : public RegisterDialogs {
  public:
    std::optional<std::string> ChooseSubject(SubjectRegisterModel&) override {
        return std::nullopt;
    }
    LoadSource ChooseLoadSource(const std::string&) override { return LoadSource::kCancelled; }
};

// The real window on a register of two athletes.
class AthleteOnScreenWindowTest : public test::WindowFixture {
  protected:
    // Creates two athletes under DATA through a separate register that uses throwaway prompts.
    // Then the window starts on its own register on the same folder.
    void SetUp() override {
        test::ScriptedPrompts prompts;
        FolderSubjectRegister setup(dialogs, prompts);
        setup.Open((dir.path() / "DATA").string(), "");
        // Name, sex, birth date, height 168 and weight 61. Peter has no birth date, height or
        // weight.
        SubjectRecord zofia{"Žofia Ș", 0, "2004-03-01", 168, 61, "", "", ""};
        SubjectRecord peter{"Kral Peter", 1, "", 0, 0, "", "", ""};
        for (const SubjectRecord& athlete : {zofia, peter}) {
            const SubjectChange made = setup.model().Create(athlete);
            ASSERT_TRUE(made.ok()) << made.error;
        }
        subjectRegister = std::make_unique<FolderSubjectRegister>(dialogs, ui.prompts);
        Start(test::kSprint, true);
    }

    // The text of a label in the app's athlete bar, found by its object name.
    QString Bar(const char* label) const { return app->Bar()->findChild<QLabel*>(label)->text(); }

    NoRegisterDialogs dialogs;
};

TEST_F(AthleteOnScreenWindowTest, TypingAndEnterChooseTheAthleteForTheNextRun) {
    EXPECT_EQ(frame->windowTitle(), "Tarvenic - Kelvo_Davod");
    EXPECT_EQ(Bar("athleteName"), "No athlete chosen");
    EXPECT_FALSE(frame->Action(CommandId::kSubjectHistory)->isEnabled());

    // The register's search finds Žofia from "zof", and Enter chooses her.
    QTest::keyClicks(app->Bar()->SearchBox(), "zof");
    QTest::keyClick(app->Bar()->SearchBox(), Qt::Key_Return);
    EXPECT_EQ(app->Register().DescribeSelection(), "Žofia Ș (2004)");
    // Back in the view, where ESC ends a run.
    EXPECT_EQ(QApplication::focusWidget(), app->View());
    EXPECT_EQ(frame->windowTitle(), "Žofia Ș - Tarvenic - Kelvo_Davod");
    EXPECT_EQ(Bar("athleteName"), "Žofia Ș");
    EXPECT_TRUE(Bar("athleteDetails").startsWith("Female, "));
    EXPECT_TRUE(Bar("athleteDetails").endsWith(" years, 168 cm, 61 kg"));
    EXPECT_TRUE(frame->Action(CommandId::kSubjectHistory)->isEnabled());
    // Kept for the next start at once, not only at exit.
    const fs::path settings = programFolder / "kelvo-davod.ini";
    ASSERT_TRUE(fs::exists(settings));
    // The settings file must already name the chosen folder.
    const std::string folderName = fs::path(app->Register().SelectedFolder()).filename().string();
    EXPECT_NE(test::ReadBytes(settings.string()).find(folderName), std::string::npos);

    // The run is the chosen athlete's, and the display shows it to the end.
    frame->Action(CommandId::kAthleteDisplay)->trigger();
    AthleteDisplay* display = app->Display();
    ASSERT_TRUE(display->isVisible());
    EXPECT_EQ(display->Content().upNext, "Žofia Ș");
    // The simulator runs a split test, which is recorded under the chosen subject's description.
    StartSplitTest();
    EXPECT_EQ(app->State().subject.subjectName, "Žofia Ș (2004)");
    ASSERT_TRUE(WaitUntilIdle(20000));
    // One more refresh so the display shows the run's final state.
    display->Refresh();
    EXPECT_EQ(display->Content().runner, "Žofia Ș");
    EXPECT_EQ(display->Content().clock, "4.194");
    EXPECT_TRUE(display->Content().final);
    EXPECT_EQ(display->Content().gates.size(), 3u);
    // Each gate distance of the sprint setup is listed, and no time has been saved at any of them.
    EXPECT_EQ(Bar("athleteBests"), "Best: 20 m none saved, 30 m none saved, 40 m none saved");
}

}  // namespace
}  // namespace kd
