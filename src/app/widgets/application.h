// The application: start-up, the commands of the whole program and exit.
#pragma once

#include <QObject>
#include <atomic>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "app/app_state.h"
#include "app/command_enabling.h"
#include "app/command_router.h"
#include "app/file_commands.h"
#include "app/testing_day_runner.h"
#include "app/widgets/window_ports.h"
#include "base/widgets/qt_ui_ports.h"
#include "base/widgets/ui_ports.h"
#include "history/widgets/history_window_parts.h"
#include "link/device_link.h"
#include "link/timing_decoder.h"
#include "link/unit_choice.h"
#include "measure/run_controller.h"
#include "measure/system_run_clock.h"
#include "protocol/protocol_commands.h"
#include "register/subject_register.h"
#include "reports/widgets/report_printer.h"

namespace kd {

class MainWindow;
class MainView;
class RegisterDialogs;
class AthleteBar;
class AthleteDisplay;
class TestingDayPanel;

struct AppOptions {
    std::string executableFolder;
    std::string perUserFolder;
    std::string commandLine;  // the arguments after the program name
    std::string fileToOpen;   // a data file opened once the window stands; empty: none
    // The value of KELVO_DAVOD_UNIT; empty: the real unit.
    std::string unitSetting;
    // Null: the desktop's own dialogs and message boxes.
    std::optional<UiPorts> ports;
    std::unique_ptr<SubjectRegister> subjectRegister;  // null: the folder register
    bool subjectRegisterInUse = true;
};

class Application : public QObject {
    Q_OBJECT

  public:
    explicit Application(AppOptions options);
    ~Application() override;

    // Start-up; false ends the program.
    bool InitInstance();
    // Writes the configuration back; runs once, when the main window closes.
    void ExitInstance();

    AppState& State() { return app_; }
    CommandRouter& Router() { return router_; }
    MainWindow* Window() const { return window_; }
    MainView* View() const { return view_; }
    DeviceLink& Link() { return *link_; }
    SubjectRegister& Register() { return *register_; }
    AthleteBar* Bar() const { return athleteBar_; }
    AthleteDisplay* Display() const { return athleteDisplay_; }

    // Brings the athlete bar, the title and the athlete display's athlete
    // up next in line with the register's selection; runs after every command.
    void ShowAthlete();
    TestingDayRunner& TestingDay() { return *testingDay_; }
    TestingDayPanel* TestingDayView() const { return testingDayPanel_; }

  private:
    // The athlete bar above the view and the athlete display, hidden until
    // View > Athlete display.
    void CreateAthleteViews();
    // The athlete bar's search chose: selected as Subject Info selects.
    void ChooseAthlete(const std::string& folder);
    void ChooseTheUnit();
    void CreateCommandTargets();
    // Lets the reader thread wake the run controller through a queued call.
    void ConnectTheReader();
    void RegisterCommands();
    void RegisterRunCommands();
    void RegisterFileCommands();
    void ShowReadRun();
    void RegisterReportCommands();
    void RegisterProtocolCommands();
    // A copy of unsaved results follows them, and no close loses them unasked.
    void KeepRecoveryCopy();
    void ApplyPlacement(int x, int y, int width, int height);
    void ShowSetupDialog();
    void ShowSubjectInfo();
    void ShowAbout();
    void RegisterHistoryCommands();
    void RegisterTestingDayCommands();
    void ShowTestingDayDialog();
    void AddAthleteToTestingDay();
    // The panel beside the live list, made with the first session.
    void ShowTestingDay();
    CommandContext Context();
    HistoryWindowPorts HistoryPorts(const std::string& exportFolder);
    // At the end of a split test, the distances where the subject ran a best.
    void NotePersonalBests();

    AppOptions options_;
    AppState app_;
    QWidget* dialogParent_ = nullptr;
    QtPrompts qtPrompts_{dialogParent_};
    QtFileDialogs qtFileDialogs_{dialogParent_};
    ExecDialogRunner execRunner_;
    DesktopFileOpener desktopOpener_;
    UiPorts ports_;
    TimingDecoder decoder_{app_.store};
    std::optional<UnitChoice> unit_;
    std::string unitDescription_;
    std::unique_ptr<DeviceLink> link_;
    std::unique_ptr<RegisterDialogs> registerDialogs_;
    std::unique_ptr<SubjectRegister> register_;
    CommandRouter router_;
    MainWindow* window_ = nullptr;
    MainView* view_ = nullptr;

    // What the commands act through, made once the window stands.
    class SaveThroughFileCommands : public SaveCommand {
      public:
        explicit SaveThroughFileCommands(FileCommands& files) : files_(files) {}
        bool RunSave() override { return files_.Save(); }

      private:
        FileCommands& files_;
    };
    SystemRunClock runClock_;
    std::unique_ptr<QtRunView> runView_;
    std::unique_ptr<QtRunTimer> runTimer_;
    std::unique_ptr<FileCommands> fileCommands_;
    std::unique_ptr<SaveThroughFileCommands> save_;
    std::unique_ptr<SetupDialogs> setupDialogs_;
    std::unique_ptr<RunController> controller_;
    std::unique_ptr<ReportPrinter> printer_;
    std::unique_ptr<ProtocolDialog> protocolDialog_;
    std::unique_ptr<TestingDayRunner> testingDay_;
    TestingDayPanel* testingDayPanel_ = nullptr;
    std::unique_ptr<ReportPrinter> sessionPrinter_;
    SessionSetup lastSessionSetup_;
    AthleteBar* athleteBar_ = nullptr;
    AthleteDisplay* athleteDisplay_ = nullptr;
    QString mainTitle_;
    // Every status byte received, counted on the reader thread: the athlete
    // display's clock.
    std::atomic<uint64_t> statusBytes_{0};
    bool exited_ = false;
};

}  // namespace kd
