/*
 * Builds and runs the application object. The constructor picks the UI ports and the subject
 * register. InitInstance derives the folders, chooses the timing unit, runs start-up, then builds
 * the main frame and view and registers the commands. ExitInstance writes the configuration when
 * the frame reports Closing. The link, register and prompts set up here are shared by every
 * command this file registers. frame_, view_ and link_ stay null until InitInstance runs, so
 * Link(), the commands and the view's users need it first.
 */
#include "app/kelvo_davod_app.h"

#include "app/about_dlg.h"
#include "app/command_ids.h"
#include "app/kelvo_davod_view.h"
#include "app/main_frame.h"
#include "app/startup.h"
#include "app/subject_dlg.h"
#include "app/subject_info_command.h"
#include "link/comm_dlg.h"
#include "register/folder_subject_register.h"
#include "register/register_dlg.h"
#include "reports/display_list_painter.h"
#include "reports/graph_geometry.h"
#include "reports/report_commands.h"

// The icons live in the static window library; a program linking it must
// pull them in by name.
static void LoadIconResources() {
    Q_INIT_RESOURCE(icons);
}

namespace kd {

namespace {

// Used when the unit setting cannot be used: every start is refused, and
// nothing falls back to a simulated unit.
UnitDriverFactory NoUnit() {
    return [] { return std::unique_ptr<UnitDriver>(); };
}

}  // namespace

// An injected register is moved out of options_, leaving options_.subjectRegister null; without
// one, the folder register is built on Qt register dialogs and the chosen prompts.
CKelvo_DavodApp::CKelvo_DavodApp(AppOptions options) : options_(std::move(options)) {
    LoadIconResources();
    ports_ = options_.ports.value_or(
        UiPorts{&qtPrompts_, &qtFileDialogs_, &execRunner_, &desktopOpener_});
    app_.subjectRegisterInUse = options_.subjectRegisterInUse;
    if (options_.subjectRegister) {
        register_ = std::move(options_.subjectRegister);
    } else {
        registerDialogs_ = std::make_unique<QtRegisterDialogs>(dialogParent_, ports_);
        register_ = std::make_unique<FolderSubjectRegister>(*registerDialogs_, *ports_.prompts);
    }
}

// link_ is null when InitInstance never ran, hence the check; the frame is owned through a raw
// pointer, and deleting it also deletes the view, its Qt child.
CKelvo_DavodApp::~CKelvo_DavodApp() {
    if (link_) {
        link_->LinkStop();
    }
    delete frame_;
}

// When ChooseUnit yields no unit, the link is still built, with NoUnit, so link_ is never null
// after this call; the error text reaches the frame through unitDescription_.
void CKelvo_DavodApp::ChooseTheUnit() {
    std::string error;
    unit_ = ChooseUnit(options_.unitSetting, app_.store, error);
    if (unit_) {
        unitDescription_ = unit_->description;
        link_ = std::make_unique<DeviceLink>(decoder_, unit_->factory);
    } else {
        unitDescription_ = "No timing unit: " + error;
        link_ = std::make_unique<DeviceLink>(decoder_, NoUnit());
    }
}

// RunStartUp needs the folders and the link made on the two lines before it. dialogParent_ is
// assigned only after start-up, once the frame exists.
bool CKelvo_DavodApp::InitInstance() {
    app_.folders = DeriveProgramFolders(options_.executableFolder, options_.perUserFolder);
    ChooseTheUnit();
    RunStartUp(app_, *link_, *register_, *ports_.prompts, options_.commandLine);

    frame_ = new CMainFrame(router_);
    view_ = new CKelvo_DavodView(app_, frame_);
    frame_->setCentralWidget(view_);
    // The chart is rebuilt from the current results on every paint of the graph mode; the passed
    // rect is ignored in favour of the fixed screen graph area.
    view_->SetModePainter(kViewGraph, [this](QPainter& painter, const QRect&) {
        DisplayList chart;
        DrawGraph(chart, GraphDataOf(app_), kScreenGraphArea, GraphTarget::kScreen);
        PaintDisplayList(painter, chart);
    });
    frame_->SetUnitDescription(QString::fromStdString(unitDescription_));
    dialogParent_ = frame_;
    // The exited_ flag in ExitInstance keeps a second Closing from writing the configuration
    // twice.
    connect(frame_, &CMainFrame::Closing, this, &CKelvo_DavodApp::ExitInstance);
    RegisterCommands();
    frame_->UpdateCommandStates();
    frame_->show();
    view_->setFocus();
    return true;
}

void CKelvo_DavodApp::ExitInstance() {
    if (exited_) {
        return;
    }
    exited_ = true;
    if (link_) {
        link_->LinkStop();
    }
    // RunExit's false (configuration not saved) is dropped here; RunExit has already told the
    // user.
    RunExit(app_, *ports_.prompts);
}

void CKelvo_DavodApp::RegisterCommands() {
    // Setup and subject info are registered with this condition, measurementIdle equal to 1; About
    // and Exit are registered without it.
    const auto idle = [this] { return app_.store.measurementIdle == 1; };
    router_.Register(
        cmd::kCommSetup, [this] { ShowSetupDialog(); }, idle);
    router_.Register(
        cmd::kSubjectInfo, [this] { ShowSubjectInfo(); }, idle);
    router_.Register(cmd::kAppAbout, [this] { ShowAbout(); });
    router_.Register(cmd::kAppExit, [this] { frame_->close(); });
}

void CKelvo_DavodApp::ShowSetupDialog() {
    CCommDlg dialog(app_.store, *link_, *ports_.prompts, frame_);
    ports_.dialogs->Run(dialog);
}

// The view is repainted afterwards so that the header shows a changed name or comment and the list
// is resynchronised.
void CKelvo_DavodApp::ShowSubjectInfo() {
    RunSubjectInfo(app_, *register_, [this] {
        CSubjectDlg dialog(app_.subject, *ports_.prompts, frame_);
        ports_.dialogs->Run(dialog);
    });
    view_->RepaintNow();
}

void CKelvo_DavodApp::ShowAbout() {
    CAboutDlg dialog(frame_);
    ports_.dialogs->Run(dialog);
}

}  // namespace kd
