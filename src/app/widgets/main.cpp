/*
 * Answers --help and --version without opening a window and refuses to start without a display. It
 * then builds the QApplication and gathers the program's options from the executable folder, the
 * per-user folder, the remaining arguments and the unit environment variable. The application
 * object runs around the Qt event loop: InitInstance must succeed before exec, and ExitInstance is
 * called on both the failure and the normal path.
 */
#include <QApplication>
#include <cstdlib>
#include <iostream>
#include <string>
#include <vector>

#include "app/startup.h"
#include "app/widgets/application.h"
#include "base/program_name.h"

namespace {

constexpr const char* kUsage =
    "Usage: kelvo-davod [FILE]\n"
    "       kelvo-davod [SUBJECT-FOLDER NAME]\n"
    "       kelvo-davod --help | --version\n"
    "\n"
    "Opens the window of Kelvo_Davod, which times athletic speed tests with\n"
    "photocell gates.\n"
    "\n"
    "  FILE                 a data file (.gate, .gate2 or .gate3) to open at start\n"
    "  SUBJECT-FOLDER NAME  selects the subject whose folder in the register has\n"
    "                       this name, and proposes NAME to File > Save\n"
    "  -h, --help           prints this help and exits\n"
    "  --version            prints the version and exits\n"
    "\n"
    "KELVO_DAVOD_UNIT chooses the timing unit: ftdi (the default), simulator,\n"
    "simulator:FILE or replay:FILE. An installed program keeps its files in\n"
    "~/Kelvo_Davod; man kelvo-davod says which.\n";

// Any one of these variables set to a non-empty value counts as a display, so setting
// QT_QPA_PLATFORM alone also passes.
bool HasDisplay() {
    for (const char* variable : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) {
        const char* value = std::getenv(variable);
        if (value != nullptr && *value != '\0') {
            return true;
        }
    }
    return false;
}

// A failed write (a full disk, a closed pipe) must not look like an answer.
int Answer(const char* text) {
    std::cout << text << std::flush;
    return std::cout ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    // The request is read from the raw arguments, before QApplication takes out the options it
    // knows.
    switch (kd::WindowRequestOf(std::vector<std::string>(argv + 1, argv + argc))) {
        case kd::WindowRequest::kHelp:
            return Answer(kUsage);
        case kd::WindowRequest::kVersion:
            // KD_VERSION is pasted into the literal at compile time, so it must expand to a string
            // literal.
            return Answer("kelvo-davod " KD_VERSION "\n");
        case kd::WindowRequest::kStart:
            break;
    }
    if (!HasDisplay()) {
        std::cerr << "kelvo-davod: no display to open a window on (DISPLAY and WAYLAND_DISPLAY "
                     "are not set); start it on a desktop or under xvfb-run\n";
        return 1;
    }
    QApplication application(argc, argv);
    QApplication::setApplicationName(QString::fromLatin1(kd::kProgramName));
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/icons/kelvo-davod.svg")));

    kd::AppOptions options;
    options.executableFolder = QCoreApplication::applicationDirPath().toStdString();
    options.perUserFolder = kd::DefaultPerUserFolder();
    // Read after QApplication has taken its own options (-platform, -style) out of argv.
    kd::StartArguments start =
        kd::ReadStartArguments(std::vector<std::string>(argv + 1, argv + argc));
    options.commandLine = std::move(start.commandLine);
    options.fileToOpen = std::move(start.fileToOpen);
    const char* unit = std::getenv(kd::kUnitVariable);
    // An unset variable becomes an empty setting.
    options.unitSetting = unit != nullptr ? unit : "";

    kd::Application app(std::move(options));
    // ExitInstance runs after a failed InitInstance too, so it must cope with a partial start-up.
    if (!app.InitInstance()) {
        app.ExitInstance();
        return 1;
    }
    const int result = QApplication::exec();
    app.ExitInstance();
    return result;
}
