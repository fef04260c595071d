/*
 * Checks the main window built over a CommandRouter: the menu bar, the main toolbar, each
 * command's status and tool tips, the starting size and caption, and the single dialog bar shown
 * at the top, replaced or removed on request. It also checks the enabling rules the router applies
 * to actions and bar buttons. The fixture's router reads its busy flag each time it judges a
 * command, so a handler that flips busy changes what the window enables after that command. Tests
 * that compare geometry show the window and process events first, since layout positions are only
 * settled then.
 */
#include "app/widgets/main_window.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QStatusBar>
#include <string>
#include <vector>

#include "app/command_ids.h"
#include "app/command_router.h"
#include "app/command_table.h"
#include "support/command_id_printing.h"
#include "support/qt_printing.h"

namespace kd {
namespace {

using Lines = std::vector<std::string>;

// A menu item as the menu resource writes it: "&Open...\tCtrl+O"; "-" for a separator.
std::string ItemText(const QAction* action) {
    if (action->isSeparator()) {
        return "-";
    }
    QString text = action->text();
    // The shortcut is written in PortableText, so the expected strings read "Ctrl+O" whatever the
    // platform's own key names are.
    if (!action->shortcut().isEmpty()) {
        text += '\t' + action->shortcut().toString(QKeySequence::PortableText);
    }
    return text.toStdString();
}

// Lists the push buttons among the bar's descendants in the order findChildren returns them. With
// visibleOnly, only buttons explicitly hidden are left out: isHidden is used rather than
// isVisible, so the filter also works on a window that was never shown.
std::vector<std::string> ButtonTexts(const QToolBar* bar, bool visibleOnly = false) {
    std::vector<std::string> texts;
    for (const QPushButton* button : bar->findChildren<QPushButton*>()) {
        if (!visibleOnly || !button->isHidden()) {
            texts.push_back(button->text().toStdString());
        }
    }
    return texts;
}

class MainWindowTest : public testing::Test {
  protected:
    // Delivers pending deferred deletions at once, so a bar scheduled with deleteLater is no
    // longer a child when DialogBarCount looks.
    void DeleteHiddenBars() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }
    // Counts every toolbar child except the main toolbar, that is the dialog bars still alive; 0
    // means none is shown or waiting for deletion.
    int DialogBarCount() const {
        int count = 0;
        for (const QToolBar* bar : frame.findChildren<QToolBar*>()) {
            count += bar != frame.MainToolBar() ? 1 : 0;
        }
        return count;
    }

    // The enabling rules as the tests set them: all but EXIT wait while busy.
    bool busy = false;
    // The predicate reads busy each time a state update calls it. Members are built in declaration
    // order, so busy exists before router, and router before frame, which is built from it.
    CommandRouter router{[this](CommandId id) { return !busy || id == CommandId::kBarExit; }};
    MainWindow frame{router};
};

// Rebuilds each menu title with its items as ItemText writes them and compares the whole bar at
// once, so an added, missing or reordered entry fails.
TEST_F(MainWindowTest, MenuHasTheTitlesItemsShortcutsAndSeparators) {
    std::vector<std::pair<std::string, Lines>> menus;
    for (const QAction* title : frame.menuBar()->actions()) {
        Lines items;
        for (const QAction* item : title->menu()->actions()) {
            items.push_back(ItemText(item));
        }
        menus.emplace_back(title->text().toStdString(), items);
    }
    const std::vector<std::pair<std::string, Lines>> expected = {
        {"&File",
         {"&Open...\tCtrl+O", "Open players data", "&Save\tCtrl+S", "-", "&Print...\tCtrl+P",
          "Export P&DF...", "Export &CSV...", "P&rint Setup...", "-", "E&xit"}},
        {"&Subject", {"Subject Info", "History"}},
        {"&Measurment",
         {"Split Times Test", "Shuttle Run Test", "Players Test", "-", "Testing day..."}},
        {"&Report", {"Digital", "Graph", "Sprint profile", "Ranking"}},
        {"&View", {"Athlete display"}},
        {"S&etup",
         {"Setup", "Graph setup", "-", "Create protocol", "Edit Protocol", "-", "Open Protocol",
          "Save Protocol"}},
        {"&About", {"&About VivedOzoro..."}},
    };
    EXPECT_EQ(menus, expected);
}

TEST_F(MainWindowTest, ToolbarHasTheButtonsInOrderWithTheirSeparators) {
    Lines buttons;
    // Separators show as "|" and other actions by tool tip, the text each toolbar entry is checked
    // by.
    for (const QAction* action : frame.MainToolBar()->actions()) {
        buttons.push_back(action->isSeparator() ? "|" : action->toolTip().toStdString());
    }
    const Lines expected = {
        "Open",
        "Open players data",
        "Save",
        "|",
        "Print",
        "Print Preview",
        "|",
        "Subject info",
        "Split",
        "Shuttle",
        "Players Test",
        "|",
        "Digital",
        "Graph",
        "|",
        "Setup",
        "Graph setup",
        "Create protocol",
        "Edit protocol",
        "Open protocol file",
        "Save protocol file",
        "About",
    };
    EXPECT_EQ(buttons, expected);
    EXPECT_TRUE(frame.MainToolBar()->isMovable());
    EXPECT_EQ(frame.MainToolBar()->allowedAreas(), Qt::AllToolBarAreas);
}

TEST_F(MainWindowTest, EveryCommandHasItsPromptAndTooltip) {
    struct Texts {
        CommandId id;
        const char* prompt;
        const char* tooltip;
    };
    const Texts table[] = {
        {CommandId::kFileOpen, "Open an existing document", "Open"},
        {CommandId::kOpenPlayersData, "Open players data", "Open players data"},
        {CommandId::kSave, "Save data", "Save"},
        {CommandId::kPrint, "Print the active document", "Print"},
        {CommandId::kPrintPreview, "Display full pages", "Print Preview"},
        {CommandId::kPrintSetup, "Change the printer and printing options", "Print Setup"},
        {CommandId::kAppExit, "Quit the application; prompts to save documents", "Exit"},
        {CommandId::kSubjectInfo, "Subject info", "Subject info"},
        {CommandId::kSplitTest, "Measurement - Split", "Split"},
        {CommandId::kShuttleTest, "Measurement - Shuttle", "Shuttle"},
        {CommandId::kPlayersTest, "", "Players Test"},
        {CommandId::kDigital, "Digital report", "Digital"},
        {CommandId::kGraph, "Graph report", "Graph"},
        {CommandId::kCommSetup, "Communication setup", "Setup"},
        {CommandId::kGraphSetup, "Graph report setup", "Graph setup"},
        {CommandId::kCreateProtocol, "Create protocol", "Create protocol"},
        {CommandId::kEditProtocol, "Edit protocol", "Edit protocol"},
        {CommandId::kOpenProtocol, "Open protocol file", "Open protocol file"},
        {CommandId::kSaveProtocol, "Save protocol file", "Save protocol file"},
        {CommandId::kSpecialShuttleTest, "Shuttle special ", "Shuttle special"},
    };
    // SCOPED_TRACE names the command in any failure; ASSERT_NE ends the whole test at the first
    // command without an action, not just this iteration.
    for (const Texts& texts : table) {
        SCOPED_TRACE(texts.id);
        const QAction* action = frame.Action(texts.id);
        ASSERT_NE(action, nullptr);
        EXPECT_EQ(action->statusTip().toStdString(), texts.prompt);
        EXPECT_EQ(action->toolTip().toStdString(), texts.tooltip);
    }
    // About is checked here for its tool tip only; its prompt is not compared.
    EXPECT_EQ(frame.Action(CommandId::kAppAbout)->toolTip(), "About");
}

TEST_F(MainWindowTest, WindowStartsAt800By560WithItsCaptionAndNoDialogBar) {
    EXPECT_EQ(frame.size(), QSize(800, 560));
    EXPECT_EQ(frame.windowTitle(), "Tarvenic - Kelvo_Davod");
    EXPECT_EQ(frame.statusBar()->currentMessage(), "Ready");
    EXPECT_EQ(frame.CurrentDialogBar(), nullptr);
    EXPECT_EQ(DialogBarCount(), 0);
}

TEST_F(MainWindowTest, HideDialogBarWithoutABarDoesNothing) {
    // With no bar shown the call leaves the template at 0 and creates no bar.
    frame.HideDialogBar();
    EXPECT_EQ(frame.CurrentDialogBar(), nullptr);
    EXPECT_EQ(frame.DialogBarTemplate(), 0);
    EXPECT_EQ(DialogBarCount(), 0);
}

TEST_F(MainWindowTest, RunBarHasItsFourButtonsAndCannotBeMoved) {
    // ShowRunBar returns 0 here, as ShowExportBar does below, and a bar is then current.
    ASSERT_EQ(frame.ShowRunBar(), 0);
    const QToolBar* bar = frame.CurrentDialogBar();
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(frame.DialogBarTemplate(), 145);
    EXPECT_EQ(ButtonTexts(bar), (Lines{"Start", "Ignore", "Save", "EXIT"}));
    // The button named barButton1017 is the Start button, as the enabling test below shows, and it
    // is the bar's default button.
    EXPECT_TRUE(bar->findChild<QPushButton*>("barButton1017")->isDefault());
    EXPECT_FALSE(bar->isMovable());
    EXPECT_FALSE(bar->isFloatable());
    EXPECT_EQ(bar->allowedAreas(), Qt::TopToolBarArea);
    // const_cast only because QMainWindow::toolBarArea takes a non-const pointer.
    EXPECT_EQ(frame.toolBarArea(const_cast<QToolBar*>(bar)), Qt::TopToolBarArea);
}

TEST_F(MainWindowTest, ExportBarReplacesTheRunBarAndTheViewFillsTheRest) {
    auto* view = new QWidget;
    frame.setCentralWidget(view);
    frame.show();
    frame.ShowRunBar();
    ASSERT_EQ(frame.ShowExportBar(), 0);
    // The run bar replaced by the export bar must be gone once deferred deletions run;
    // processEvents then lets the layout place the view.
    DeleteHiddenBars();
    QApplication::processEvents();

    EXPECT_EQ(frame.DialogBarTemplate(), 146);
    EXPECT_EQ(DialogBarCount(), 1);
    const QToolBar* bar = frame.CurrentDialogBar();
    EXPECT_EQ(ButtonTexts(bar), Lines{"Export xml"});
    EXPECT_TRUE(bar->isVisible());
    EXPECT_GE(view->geometry().top(), bar->geometry().bottom());
    // QRect::bottom is top plus height minus one, so the view ending one pixel above the status
    // bar means it fills all the height between the dialog bar and the status bar.
    EXPECT_EQ(view->geometry().bottom(), frame.statusBar()->geometry().top() - 1);

    frame.HideDialogBar();
    DeleteHiddenBars();
    EXPECT_EQ(DialogBarCount(), 0);
}

TEST_F(MainWindowTest, ShowBarButtonHidesOnlyAButtonOfTheCurrentBar) {
    frame.ShowBarButton(CommandId::kBarIgnore, false);  // no bar: nothing to do
    frame.ShowRunBar();
    // kExportXml has no button on the run bar, so this call changes nothing.
    frame.ShowBarButton(CommandId::kExportXml, false);
    EXPECT_EQ(ButtonTexts(frame.CurrentDialogBar(), true),
              (Lines{"Start", "Ignore", "Save", "EXIT"}));

    // The window is shown so the layout gives the buttons real positions to compare.
    frame.show();
    QApplication::processEvents();
    const auto* save = frame.CurrentDialogBar()->findChild<QPushButton*>("barButton1016");
    const auto* exit = frame.CurrentDialogBar()->findChild<QPushButton*>("barButton32822");
    const QPoint saveAt = save->pos();
    const QPoint exitAt = exit->pos();

    // The hidden button leaves its gap: the others keep their places.
    frame.ShowBarButton(CommandId::kBarIgnore, false);
    QApplication::processEvents();
    EXPECT_EQ(ButtonTexts(frame.CurrentDialogBar(), true), (Lines{"Start", "Save", "EXIT"}));
    EXPECT_EQ(save->pos(), saveAt);
    EXPECT_EQ(exit->pos(), exitAt);
    // Showing Ignore again restores the full list of four.
    frame.ShowBarButton(CommandId::kBarIgnore, true);
    EXPECT_EQ(ButtonTexts(frame.CurrentDialogBar(), true),
              (Lines{"Start", "Ignore", "Save", "EXIT"}));
}

TEST_F(MainWindowTest, ActionsAndBarButtonsFollowTheEnablingRulesAfterEveryCommand) {
    int digitalRuns = 0;
    // Only Digital, Start, SplitTest and EXIT get handlers; a command without one stays disabled,
    // as Graph shows below.
    router.Register(CommandId::kDigital, [&] { ++digitalRuns; });
    router.Register(CommandId::kBarStart, [] {});
    router.Register(CommandId::kSplitTest, [&] { busy = true; });
    router.Register(CommandId::kBarExit, [&] { busy = false; });
    frame.ShowRunBar();
    // The first update is explicit; after that the states follow each triggered command without a
    // call, which is what the steps below rely on.
    frame.UpdateCommandStates();
    auto* start = frame.CurrentDialogBar()->findChild<QPushButton*>("barButton1017");

    EXPECT_TRUE(frame.Action(CommandId::kDigital)->isEnabled());
    EXPECT_FALSE(frame.Action(CommandId::kGraph)->isEnabled());  // no handler
    frame.Action(CommandId::kDigital)->trigger();
    EXPECT_EQ(digitalRuns, 1);

    // SplitTest's handler sets busy, after which every command but EXIT is disabled, both the
    // Digital action and the bar's Start button.
    frame.Action(CommandId::kSplitTest)->trigger();
    EXPECT_FALSE(frame.Action(CommandId::kDigital)->isEnabled());
    EXPECT_FALSE(start->isEnabled());
    // Triggering a disabled QAction does nothing, so digitalRuns stays at 1.
    frame.Action(CommandId::kDigital)->trigger();
    EXPECT_EQ(digitalRuns, 1);

    // The button named barButton32822 is EXIT, still enabled while busy; its handler clears busy
    // and the following update enables the rest again.
    frame.CurrentDialogBar()->findChild<QPushButton*>("barButton32822")->click();
    EXPECT_TRUE(frame.Action(CommandId::kDigital)->isEnabled());
    EXPECT_TRUE(start->isEnabled());
}

// The router's second function supplies a reason for a disabled command; the window shows a
// non-empty reason as the status tip in place of the command's own prompt.
TEST(MainWindowPrompts, ADisabledCommandSaysWhyUntilItIsEnabledAgain) {
    bool enabled = false;
    CommandRouter router{
        [&enabled](CommandId) { return enabled; },
        [](CommandId id) { return id == CommandId::kSprintProfile ? "why" : std::string(); }};
    router.Register(CommandId::kSprintProfile, [] {});
    router.Register(CommandId::kDigital, [] {});
    MainWindow frame{router};
    const auto prompt = [&frame](CommandId id) {
        return frame.Action(id)->statusTip().toStdString();
    };

    frame.UpdateCommandStates();
    EXPECT_EQ(prompt(CommandId::kSprintProfile), "why");
    // Digital is disabled too, but its reason is empty, so it keeps the prompt from the command
    // table.
    EXPECT_EQ(prompt(CommandId::kDigital), FindCommand(CommandId::kDigital)->prompt);

    enabled = true;
    // Once the command is enabled the reason no longer applies and the table's prompt comes back.
    frame.UpdateCommandStates();
    EXPECT_EQ(prompt(CommandId::kSprintProfile), FindCommand(CommandId::kSprintProfile)->prompt);
}

}  // namespace
}  // namespace kd
