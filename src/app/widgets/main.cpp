#include <QApplication>
#include <cstdlib>
#include <iostream>

#include "app/startup.h"
#include "app/widgets/application.h"

namespace {

bool HasDisplay() {
    for (const char* variable : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) {
        const char* value = std::getenv(variable);
        if (value != nullptr && *value != '\0') {
            return true;
        }
    }
    return false;
}

}  // namespace

int main(int argc, char** argv) {
    if (!HasDisplay()) {
        std::cerr << "kelvo-davod: no display to open a window on (DISPLAY and WAYLAND_DISPLAY "
                     "are not set); start it on a desktop or under xvfb-run\n";
        return 1;
    }
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Kelvo_Davod"));
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/icons/kelvo-davod.svg")));

    kd::AppOptions options;
    options.executableFolder = QCoreApplication::applicationDirPath().toStdString();
    options.perUserFolder = kd::DefaultPerUserFolder();
    options.commandLine = kd::JoinCommandLine(std::vector<std::string>(argv + 1, argv + argc));
    const char* unit = std::getenv(kd::kUnitVariable);
    options.unitSetting = unit != nullptr ? unit : "";

    kd::Application app(std::move(options));
    if (!app.InitInstance()) {
        app.ExitInstance();
        return 1;
    }
    const int result = QApplication::exec();
    app.ExitInstance();
    return result;
}
