// The application: start-up, the commands of the whole program and exit.
#pragma once

#include <QObject>
#include <memory>
#include <optional>
#include <string>

#include "app/app_state.h"
#include "app/command_router.h"
#include "app/qt_ui_ports.h"
#include "app/ui_ports.h"
#include "link/device_link.h"
#include "link/timing_decoder.h"
#include "link/unit_choice.h"
#include "register/subject_register.h"

namespace kd {

class CMainFrame;
class CKelvo_DavodView;
class RegisterDialogs;

struct AppOptions {
    std::string executableFolder;
    std::string perUserFolder;
    std::string commandLine;  // the arguments after the program name
    // The value of KELVO_DAVOD_UNIT; empty: the real unit.
    std::string unitSetting;
    // Null: the desktop's own dialogs and message boxes.
    std::optional<UiPorts> ports;
    std::unique_ptr<SubjectRegister> subjectRegister;  // null: the folder register
    bool subjectRegisterInUse = true;
};

class CKelvo_DavodApp : public QObject {
    Q_OBJECT

  public:
    explicit CKelvo_DavodApp(AppOptions options);
    ~CKelvo_DavodApp() override;

    // Start-up; false ends the program.
    bool InitInstance();
    // Writes the configuration back; runs once, when the main window closes.
    void ExitInstance();

    AppState& State() { return app_; }
    CommandRouter& Router() { return router_; }
    CMainFrame* MainFrame() const { return frame_; }
    CKelvo_DavodView* View() const { return view_; }
    DeviceLink& Link() { return *link_; }
    SubjectRegister& Register() { return *register_; }
    const std::string& UnitDescription() const { return unitDescription_; }

  private:
    void ChooseTheUnit();
    void RegisterCommands();
    void ShowSetupDialog();
    void ShowSubjectInfo();
    void ShowAbout();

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
    CMainFrame* frame_ = nullptr;
    CKelvo_DavodView* view_ = nullptr;
    bool exited_ = false;
};

}  // namespace kd
