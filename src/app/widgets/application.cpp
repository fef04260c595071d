/*
 * Wires the Qt application together. The constructor picks the UI ports and the subject register,
 * either injected through AppOptions or created here. InitInstance then derives the folders, opens
 * the settings, chooses the timing unit, runs start-up, builds the window and view, creates the
 * controller and command targets, and registers every command with router_. Last, it offers
 * recovery, a file to open and an unfinished testing day. The router's enable checks read the
 * store and Context(). After-command hooks keep the recovery copy, the settings and the athlete
 * views current, and ExitInstance runs once when the window closes.
 */
#include "app/widgets/application.h"

#include <QDockWidget>
#include <algorithm>
#include <ctime>
#include <filesystem>

#include "app/command_enabling.h"
#include "app/command_ids.h"
#include "app/personal_best_notes.h"
#include "app/recovery_file.h"
#include "app/startup.h"
#include "app/subject_info_command.h"
#include "app/widgets/about_dialog.h"
#include "app/widgets/athlete_bar.h"
#include "app/widgets/athlete_display.h"
#include "app/widgets/main_view.h"
#include "app/widgets/main_window.h"
#include "app/widgets/subject_dialog.h"
#include "app/widgets/testing_day_dialog.h"
#include "app/widgets/testing_day_panel.h"
#include "base/widgets/qt_settings.h"
#include "history/widgets/history_dialog.h"
#include "history/widgets/ranking_dialog.h"
#include "link/widgets/communication_setup_dialog.h"
#include "measure/widgets/qt_setup_dialogs.h"
#include "protocol/protocol_commands.h"
#include "protocol/widgets/protocol_editor_dialog.h"
#include "register/folder_subject_register.h"
#include "register/subject_search.h"
#include "register/widgets/register_dialog.h"
#include "reports/export_commands.h"
#include "reports/graph_geometry.h"
#include "reports/report_commands.h"
#include "reports/report_csv.h"
#include "reports/sprint_profile_drawing.h"
#include "reports/sprint_profile_report.h"
#include "reports/widgets/display_list_painter.h"
#include "reports/widgets/graph_setup_dialog.h"
#include "reports/widgets/report_list_view.h"
#include "session/session_page.h"
#include "session/session_table.h"

// The icons live in the static window library; a program linking it must
// pull them in by name.
static void LoadIconResources() {
    // Registers the resources compiled into a static library, which Qt does not do by itself in
    // static builds.
    Q_INIT_RESOURCE(icons);
}

namespace kd {

namespace {

// Joined onto the program folder in InitInstance.
constexpr const char* kSettingsFileName = "kelvo-davod.ini";

// Used when the unit setting cannot be used: every start is refused, and
// nothing falls back to a simulated unit.
UnitDriverFactory NoUnit() {
    // The factory returns an empty pointer, so link_ is still created and the code after
    // ChooseTheUnit can use it without a check.
    return [] { return std::unique_ptr<UnitDriver>(); };
}

}  // namespace

// The router's two callbacks answer whether a command is enabled and, if not, why; both read the
// store and Context().
Application::Application(AppOptions options)
    : options_(std::move(options)),
      router_([this](CommandId id) { return IsCommandEnabled(app_.store, id, Context()); },
              [this](CommandId id) { return WhyCommandDisabled(app_.store, id, Context()); }) {
    LoadIconResources();
    // Injected ports take precedence; otherwise the Qt implementations owned by this object are
    // used.
    ports_ = options_.ports.value_or(
        UiPorts{&qtPrompts_, &qtFileDialogs_, &execRunner_, &desktopOpener_});
    app_.subjectRegisterInUse = options_.subjectRegisterInUse;
    // A folder register with Qt dialogs is built only when none was injected.
    if (options_.subjectRegister) {
        register_ = std::move(options_.subjectRegister);
    } else {
        registerDialogs_ = std::make_unique<QtRegisterDialogs>(dialogParent_, ports_);
        register_ = std::make_unique<FolderSubjectRegister>(*registerDialogs_, *ports_.prompts);
    }
}

// The link is stopped before the window and its widgets are deleted, so its reader no longer wakes
// a view that is being destroyed.
Application::~Application() {
    if (link_) {
        link_->LinkStop();
    }
    delete window_;
}

void Application::ChooseTheUnit() {
    std::string error;
    // When ChooseUnit fails, error holds the reason, and the description carries it to the status
    // bar and to the start-up message.
    unit_ = ChooseUnit(options_.unitSetting, app_.store, error);
    if (unit_) {
        unitDescription_ = unit_->description;
        link_ = std::make_unique<DeviceLink>(decoder_, unit_->factory);
    } else {
        unitDescription_ = "No timing unit: " + error;
        link_ = std::make_unique<DeviceLink>(decoder_, NoUnit());
    }
}

bool Application::InitInstance() {
    // The folders come first because the settings file, RunStartUp and the data folder depend on
    // them. RunStartUp needs link_, so the unit is chosen before it.
    app_.folders = DeriveProgramFolders(options_.executableFolder, options_.perUserFolder);
    app_.settings = std::make_shared<QtSettings>(
        (std::filesystem::path(app_.folders.programFolder) / kSettingsFileName).string());
    ChooseTheUnit();
    RunStartUp(app_, *link_, *register_, *ports_.prompts, options_.commandLine);
    app_.graph.automaticRange = AutomaticRangeKept(*app_.settings);

    window_ = new MainWindow(router_);
    view_ = new MainView(app_, window_);
    window_->setCentralWidget(view_);
    // Both painters redraw from app_.Reports() on each paint, through a display list in screen
    // coordinates.
    view_->SetModePainter(ViewMode::kGraph, [this](QPainter& painter, const QRect&) {
        DisplayList chart;
        DrawGraph(chart, GraphDataOf(app_.Reports()), kScreenGraphArea, GraphTarget::kScreen);
        PaintDisplayList(painter, chart);
    });
    view_->SetModePainter(ViewMode::kSprintProfile, [this](QPainter& painter, const QRect&) {
        DisplayList profile;
        DrawSprintProfile(profile, CurrentSprintProfile(app_.Reports()), kScreenSprintProfileArea,
                          Coordinates::kScreenPixels);
        PaintDisplayList(painter, profile);
    });
    window_->SetUnitDescription(QString::fromStdString(unitDescription_));
    // From here on, dialogs given dialogParent_ belong to the main window.
    dialogParent_ = window_;
    connect(window_, &MainWindow::Closing, this, &Application::ExitInstance);
    // KeepRecoveryCopy calls into controller_ and window_ at once, so CreateCommandTargets must
    // run before it.
    CreateCommandTargets();
    CreateAthleteViews();
    ConnectTheReader();
    RegisterCommands();
    KeepRecoveryCopy();
    window_->show();
    view_->setFocus();
    // The status bar alone is easily missed, and every test start would fail.
    if (!unit_) {
        ports_.prompts->ShowMessage(unitDescription_, MessageIcon::kStop);
    }
    // True means results were restored, and they are then shown like a read file.
    if (OfferRecovery(app_, *ports_.prompts)) {
        ShowReadRun();
    }
    // After the recovery question, so that opening asks before it replaces
    // restored results; a file that cannot be read is reported as Open does.
    if (!options_.fileToOpen.empty() && fileCommands_->OpenRun(options_.fileToOpen)) {
        ShowReadRun();
    }
    // The result is not needed here: a resumed session calls the changed hook, which shows the
    // testing-day dock.
    testingDay_->OfferResume();
    window_->UpdateCommandStates();
    return true;
}

void Application::ExitInstance() {
    // The guard turns a second Closing signal into nothing, so the link is stopped and the
    // configuration written only once.
    if (exited_) {
        return;
    }
    exited_ = true;
    if (link_) {
        link_->LinkStop();
    }
    RememberSelectedSubject(app_, *register_);
    RunExit(app_, *ports_.prompts);
}

void Application::KeepRecoveryCopy() {
    // Each change of the results refreshes the recovery copy and the personal-best notes.
    controller_->SetResultsChanged([this] {
        KeepUnsavedResults(app_);
        NotePersonalBests();
    });
    // After each command, the recovery copy of results that are now saved is dropped and changed
    // settings are written.
    router_.AddAfterCommand([this] {
        ForgetSavedResults(app_);
        KeepChangedSettings(app_, *register_, *ports_.prompts);
    });
    // Closing asks MayEnd, whose Yes saves through fileCommands_.
    window_->SetCloseQuery(
        [this] { return MayEnd(app_, *ports_.prompts, [this] { return fileCommands_->Save(); }); });
}

void Application::CreateCommandTargets() {
    runView_ = std::make_unique<QtRunView>(*view_, router_);
    // controller_ does not exist yet, but the lambda reads it only when the timer fires.
    runTimer_ = std::make_unique<QtRunTimer>([this] { controller_->Tick(); });
    fileCommands_ = std::make_unique<FileCommands>(app_, *register_, *ports_.fileDialogs,
                                                   *ports_.prompts, *runView_, *window_);
    save_ = std::make_unique<SaveThroughFileCommands>(*fileCommands_);
    setupDialogs_ = std::make_unique<QtSetupDialogs>(
        dialogParent_, ports_, [this] { return SelectedSubjectName(app_, *register_); });
    controller_ =
        std::make_unique<RunController>(app_.Runs(), *link_,
                                        RunPorts{*ports_.prompts, *window_, *runTimer_, *runView_,
                                                 *window_, *setupDialogs_, *save_, runClock_});
    // ESC pressed in the view goes to the controller.
    view_->SetEscapeHandler([this] { controller_->Escape(); });
    printer_ = std::make_unique<ReportPrinter>(app_.Reports(), app_.folders.dataFolder,
                                               *ports_.dialogs, *ports_.prompts);
    protocolDialog_ = std::make_unique<QtProtocolDialog>(*ports_.dialogs, dialogParent_);
    // The deferrer queues the task on this object's event loop, so the next Arm runs only after
    // RunEnded has returned.
    testingDay_ = std::make_unique<TestingDayRunner>(
        app_, *register_, *controller_, *ports_.prompts, *window_,
        [this](std::function<void()> task) {
            QMetaObject::invokeMethod(this, std::move(task), Qt::QueuedConnection);
        });
    testingDay_->SetChanged([this] { ShowTestingDay(); });
}

void Application::ConnectTheReader() {
    // Each wake is one queued call, so the reader never waits and every
    // stored time gets its own refresh. Calls still queued when the app goes
    // are dropped with it; the link has stopped the reader before.
    link_->SetWakeHook([this] {
        QMetaObject::invokeMethod(
            this, [this] { controller_->Wake(); }, Qt::QueuedConnection);
    });
}

void Application::RegisterCommands() {
    router_.Register(CommandId::kCommSetup, [this] { ShowSetupDialog(); });
    router_.Register(CommandId::kSubjectInfo, [this] { ShowSubjectInfo(); });
    router_.Register(CommandId::kAppAbout, [this] { ShowAbout(); });
    router_.Register(CommandId::kAppExit, [this] { window_->close(); });
    RegisterRunCommands();
    RegisterFileCommands();
    RegisterReportCommands();
    RegisterProtocolCommands();
    RegisterHistoryCommands();
    RegisterTestingDayCommands();
}

void Application::RegisterRunCommands() {
    // Each test command runs the controller's test first, then labels the data when that started a
    // run; a cancelled or refused start leaves the labels as they were.
    const auto registerTest = [this](CommandId id, void (RunController::*test)()) {
        router_.Register(id, [this, test] {
            (controller_.get()->*test)();
            LabelRunIfStarted(app_, *register_);
        });
    };
    registerTest(CommandId::kSplitTest, &RunController::SplitTest);
    registerTest(CommandId::kShuttleTest, &RunController::ShuttleTest);
    registerTest(CommandId::kPlayersTest, &RunController::PlayersTest);
    registerTest(CommandId::kSpecialShuttleTest, &RunController::SpecialShuttleTest);
    router_.Register(CommandId::kBarStart, [this] { controller_->Start(); });
    router_.Register(CommandId::kBarIgnore, [this] { controller_->Ignore(); });
    router_.Register(CommandId::kBarSave, [this] { controller_->Save(); });
    router_.Register(CommandId::kBarExit, [this] { controller_->Exit(); });
}

void Application::RegisterFileCommands() {
    // Each open command shows the digital view only when a run was actually read.
    const auto registerOpen = [this](CommandId id, bool (FileCommands::*open)()) {
        router_.Register(id, [this, open] {
            if ((fileCommands_.get()->*open)()) {
                ShowReadRun();
            }
        });
    };
    registerOpen(CommandId::kFileOpen, &FileCommands::Open);
    registerOpen(CommandId::kOpenPlayersData, &FileCommands::OpenPlayersData);
    registerOpen(CommandId::kSpecialShuttleData, &FileCommands::OpenSpecialShuttleData);
    router_.Register(CommandId::kSave, [this] { fileCommands_->Save(); });
}

// Results read from a file or restored are there to be looked at.
void Application::ShowReadRun() {
    // Sent through the router like a menu command instead of calling the digital handler directly.
    router_.Send(CommandId::kDigital);
}

// Moves the report list and repaints at once instead of waiting for the next paint event.
void Application::ApplyPlacement(int x, int y, int width, int height) {
    view_->List()->Place(x, y, width, height);
    view_->RepaintNow();
}

void Application::RegisterReportCommands() {
    // The digital and graph commands return where the report list goes, and ApplyPlacement puts it
    // there.
    router_.Register(CommandId::kDigital, [this] {
        const ListPlacement at =
            RunDigital(app_.report, app_.viewMode, app_.store, app_.currentProtocol, *window_);
        ApplyPlacement(at.x, at.y, at.width, at.height);
    });
    router_.Register(CommandId::kGraph, [this] {
        const ListPlacement at =
            RunGraph(app_.report, app_.viewMode, app_.store, app_.currentProtocol, *window_);
        ApplyPlacement(at.x, at.y, at.width, at.height);
    });
    router_.Register(CommandId::kResetView, [this] {
        // Resetting the view also clears the personal-best notes.
        view_->SetNotes({});
        const ListPlacement at = RunResetView(app_.report, app_.viewMode, *window_);
        ApplyPlacement(at.x, at.y, at.width, at.height);
    });
    router_.Register(CommandId::kSprintProfile, [this] {
        const SprintProfileCommandResult result =
            RunSprintProfile(app_.report, app_.viewMode, app_.store, app_.subject,
                             app_.currentProtocol, *window_, *ports_.prompts);
        // A sprint profile that is not shown moves nothing.
        if (result.shown) {
            const ListPlacement at = result.placement;
            ApplyPlacement(at.x, at.y, at.width, at.height);
        }
    });
    router_.Register(CommandId::kExportXml, [this] {
        ExportXml(app_.Reports(), app_.folders.dataFolder, *ports_.prompts, *ports_.fileOpener,
                  *window_);
    });
    router_.Register(CommandId::kPrint, [this] { printer_->Print(window_); });
    router_.Register(CommandId::kPrintPreview, [this] { printer_->PrintPreview(window_); });
    router_.Register(CommandId::kPrintSetup, [this] { printer_->PrintSetup(window_); });
    router_.Register(CommandId::kExportPdf,
                     [this] { printer_->ExportPdfAs(*ports_.fileDialogs, *window_); });
    router_.Register(CommandId::kGraphSetup, [this] {
        GraphSetupDialog dialog(app_.graph, *ports_.prompts, window_);
        // The automatic range is kept in the settings only on OK.
        if (ports_.dialogs->Run(dialog) == QDialog::Accepted) {
            KeepAutomaticRange(*app_.settings, app_.graph.automaticRange);
            view_->RepaintNow();
        }
    });
    router_.Register(CommandId::kExportCsv, [this] {
        ExportCsv(app_.Reports(), app_.folders.dataFolder, *ports_.prompts, *ports_.fileDialogs,
                  *window_);
    });
}

void Application::RegisterProtocolCommands() {
    router_.Register(CommandId::kCreateProtocol, [this] {
        CreateProtocol(app_.Protocols(), *protocolDialog_,
                       {*ports_.prompts, *ports_.fileDialogs, *runView_});
    });
    router_.Register(CommandId::kEditProtocol, [this] {
        EditProtocol(app_.Protocols(), *protocolDialog_,
                     {*ports_.prompts, *ports_.fileDialogs, *runView_});
    });
    router_.Register(CommandId::kOpenProtocol, [this] {
        OpenProtocol(app_.Protocols(), {*ports_.prompts, *ports_.fileDialogs, *runView_});
    });
    router_.Register(CommandId::kSaveProtocol, [this] {
        SaveProtocol(app_.Protocols(), {*ports_.prompts, *ports_.fileDialogs, *runView_});
    });
}

void Application::ShowSetupDialog() {
    // The dialog works on the store and the link directly; its result is not used here.
    CommunicationSetupDialog dialog(app_.store, *link_, *ports_.prompts, window_);
    ports_.dialogs->Run(dialog);
}

void Application::ShowSubjectInfo() {
    RunSubjectInfo(app_, *register_, [this] {
        SubjectDialog dialog(app_.subject, *ports_.prompts, window_);
        ports_.dialogs->Run(dialog);
    });
    // Repaints whatever the user chose, Cancel included.
    view_->RepaintNow();
}

void Application::ShowAbout() {
    AboutDialog dialog(window_);
    ports_.dialogs->Run(dialog);
}

// testingDay_ is checked for null because the router can ask before CreateCommandTargets has built
// it.
CommandContext Application::Context() {
    return {SubjectSelected(app_, *register_), testingDay_ && testingDay_->Open()};
}

HistoryWindowPorts Application::HistoryPorts(const std::string& exportFolder) {
    // History windows open a run through the same path as Open and show it only when it was read.
    return {ports_, exportFolder, window_, [this](const std::string& path) {
                if (!fileCommands_->OpenRun(path)) {
                    return false;
                }
                ShowReadRun();
                return true;
            }};
}

void Application::RegisterHistoryCommands() {
    router_.Register(CommandId::kSubjectHistory, [this] {
        HistoryDialog dialog(ReadSelectedSubjectHistory(*register_),
                             HistoryPorts(register_->SelectedFolder()), window_);
        ports_.dialogs->Run(dialog);
    });
    router_.Register(CommandId::kRanking, [this] {
        // Ranking reads the whole register root; its exports go to the data folder.
        RankingDialog dialog(app_.folders.registerDataRoot, HistoryPorts(app_.folders.dataFolder),
                             window_);
        ports_.dialogs->Run(dialog);
    });
}

void Application::NotePersonalBests() {
    view_->SetNotes(NotesOfTheResultsHeld(app_, *register_));
}

void Application::RegisterTestingDayCommands() {
    router_.Register(CommandId::kTestingDay, [this] { ShowTestingDayDialog(); });
    router_.Register(CommandId::kTrialStart, [this] { testingDay_->Arm(); });
    router_.Register(CommandId::kTrialRepeat, [this] { testingDay_->Repeat(); });
    router_.Register(CommandId::kTrialSkip, [this] { testingDay_->Skip(); });
    router_.Register(CommandId::kTrialAddAthlete, [this] { AddAthleteToTestingDay(); });
    router_.Register(CommandId::kTestingDayEnd, [this] { testingDay_->End(); });
}

void Application::ShowTestingDayDialog() {
    // Nothing happens when the controller will not let the current results be replaced.
    if (!controller_->MayReplaceResults()) {
        return;
    }
    std::vector<SessionAthlete> athletes;
    for (const SubjectListing& subject : register_->ListSubjects()) {
        athletes.push_back({subject.folder, subject.description});
    }
    // The dialog starts from the last session's setup, with the start configuration, the shuttle
    // values and as many split distances as setup.splitDistances holds taken from the store.
    SessionSetup setup = lastSessionSetup_;
    std::copy(std::begin(app_.store.setup.splitDistance),
              std::begin(app_.store.setup.splitDistance) + setup.splitDistances.size(),
              setup.splitDistances.begin());
    setup.startConfig = app_.store.setup.startConfig;
    setup.shuttleSegments = app_.store.setup.shuttleSegments;
    setup.shuttleDistance = app_.store.setup.shuttleDistance;
    TestingDayDialog dialog(setup, std::move(athletes), *ports_.prompts, window_);
    if (ports_.dialogs->Run(dialog) != QDialog::Accepted) {
        return;
    }
    // Kept even when Begin then refuses, so the dialog reopens with what was entered.
    lastSessionSetup_ = dialog.Setup();
    testingDay_->Begin(dialog.Setup(), dialog.ChosenAthletes());
    // Space and ESC, the day's keys, go to the view.
    view_->setFocus();
}

void Application::AddAthleteToTestingDay() {
    // ChooseInDialog changes the selection, so the previous folder is remembered and reselected
    // afterwards by a path inside it, as BringUpNext does; with nothing selected before, the new
    // choice stays.
    const SubjectRecord* before = register_->SelectedSubject();
    const std::string previous = before ? register_->SelectedFolder() : std::string();
    if (register_->ChooseInDialog()) {
        testingDay_->AddAthlete({register_->SelectedFolder(), register_->DescribeSelection()});
    }
    // The athlete up next stays selected.
    if (!previous.empty()) {
        register_->SelectByDataFolder((std::filesystem::path(previous) / "run").string());
    }
}

void Application::ShowTestingDay() {
    // The dock, the panel and the session printer are built on the first call only; later calls
    // only refresh them.
    if (testingDayPanel_ == nullptr) {
        testingDayPanel_ =
            new TestingDayPanel([this](CommandId id) { return window_->ActionFor(id); });
        auto* dock = new QDockWidget(QStringLiteral("Testing day"), window_);
        dock->setObjectName(QStringLiteral("testingDayDock"));
        dock->setWidget(testingDayPanel_);
        window_->addDockWidget(Qt::RightDockWidgetArea, dock);
        sessionPrinter_ = std::make_unique<ReportPrinter>(
            [this] {
                // The page is built from the session when printing, so it holds the trials
                // recorded up to then.
                const SessionState& state = testingDay_->Session()->state();
                return SessionPage(SessionTestDescription(state.setup), SessionTableOf(state));
            },
            app_.folders.dataFolder, *ports_.dialogs, *ports_.prompts);
        connect(testingDayPanel_, &TestingDayPanel::PrintRequested, this,
                [this] { sessionPrinter_->Print(window_); });
        connect(testingDayPanel_, &TestingDayPanel::ExportPdfRequested, this,
                [this] { sessionPrinter_->ExportPdfAs(*ports_.fileDialogs, *window_); });
        connect(testingDayPanel_, &TestingDayPanel::ExportCsvRequested, this, [this] {
            ExportCsvFile(SessionCsv(testingDay_->Session()->state()), app_.folders.dataFolder,
                          *ports_.fileDialogs, *ports_.prompts, *window_);
        });
    }
    // Shows the dock again if it was closed.
    testingDayPanel_->parentWidget()->show();
    if (const TestingDaySession* session = testingDay_->Session()) {
        testingDayPanel_->ShowSession(*session, testingDay_->RunningTrial());
        // The top five come from the same session table the printed page uses.
        athleteDisplay_->SetTopFive(SessionTopFive(SessionTableOf(session->state())));
    }
    // Runs end and athletes come up outside the commands.
    ShowAthlete();
    window_->UpdateCommandStates();
}

void Application::CreateAthleteViews() {
    athleteBar_ = new AthleteBar([this](std::string_view typed) {
        std::vector<AthleteMatch> found;
        // Search needs the folder register's model; any other register yields no matches.
        auto* folders = dynamic_cast<FolderSubjectRegister*>(register_.get());
        if (folders == nullptr) {
            return found;
        }
        for (const SubjectEntry* subject :
             FindSubjects(folders->model(), typed, AthleteBar::kMatchesListed)) {
            found.push_back({folders->model().FolderOf(subject->id), subject->description});
        }
        return found;
    });
    connect(athleteBar_, &AthleteBar::Chosen, this,
            [this](const QString& folder) { ChooseAthlete(folder.toStdString()); });
    // Without the register there is nobody to choose; the subject fields say who it is.
    athleteBar_->PlaceAtTop(*window_, app_.subjectRegisterInUse);
    // The window's title before any athlete or file name is added; ShowAthlete builds each title
    // from it.
    mainTitle_ = window_->windowTitle();

    // The count is atomic because the tap and the display's reads may run on different threads.
    link_->SetChunkTap([this](std::span<const uint8_t> bytes) {
        statusBytes_.fetch_add(bytes.size(), std::memory_order_relaxed);
    });
    athleteDisplay_ = new AthleteDisplay(
        app_.store, [this] { return statusBytes_.load(std::memory_order_relaxed); }, window_);
    router_.Register(CommandId::kAthleteDisplay, [this] {
        athleteDisplay_->show();
        athleteDisplay_->raise();
        athleteDisplay_->activateWindow();
    });
    // After every command, the athlete bar, the title and the display are refreshed; the direct
    // call fills them at start.
    router_.AddAfterCommand([this] { ShowAthlete(); });
    ShowAthlete();
}

void Application::ShowAthlete() {
    // With the register not in use no subject is shown, even when the register has one selected.
    const SubjectRecord* subject =
        SubjectSelected(app_, *register_) ? register_->SelectedSubject() : nullptr;
    const std::string folder = subject ? register_->SelectedFolder() : std::string();
    // The current time is passed as a count of seconds, cut to int32_t.
    const AthleteSummary summary = SummarizeAthlete(subject, folder, app_.store.setup,
                                                    static_cast<int32_t>(std::time(nullptr)));
    athleteBar_->Show(summary);
    QString title =
        summary.chosen ? QString::fromStdString(summary.name) + " - " + mainTitle_ : mainTitle_;
    // The file the results held were read from or saved to, while they are unchanged.
    if (app_.store.dataSaved && !app_.currentDataPath.empty()) {
        title.prepend(QString::fromStdString(
                          std::filesystem::path(app_.currentDataPath).filename().string()) +
                      " - ");
    }
    window_->setWindowTitle(title);
    athleteDisplay_->SetAthleteUpNext(summary.chosen ? summary.name : std::string(), folder);
}

void Application::ChooseAthlete(const std::string& folder) {
    // As Subject Info: never during a run, and results held take the athlete
    // only while they are unsaved.
    if (!app_.store.measurementIdle) {
        window_->ShowStatus("An athlete is chosen between runs, not during one.");
        return;
    }
    register_->SelectByDataFolder(folder);
    if (!app_.store.dataSaved) {
        LabelWithSelectedSubject(app_, *register_);
    }
    // Chosen outside a command, so the settings are kept here.
    KeepChangedSettings(app_, *register_, *ports_.prompts);
    ShowAthlete();
    view_->RepaintNow();
    window_->UpdateCommandStates();
    // Back to the view, whose ESC ends the run that comes next.
    view_->setFocus();
}

}  // namespace kd
