// How long the program takes from its start to the first paint of its main
// window, drawn off screen with the simulated unit: once for the first window
// of the process (QApplication, fonts and icons included) and then for
// further windows in the same process. Measured, never asserted.
//
//   first_paint_bench [WINDOWS]   (default 20)
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEvent>
#include <QTemporaryDir>
#include <QWidget>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "app/widgets/application.h"
#include "app/widgets/main_window.h"

namespace {

// Notes the first paint of any widget of the main window.
class FirstPaint : public QObject {
  public:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && frame != nullptr) {
            const auto* widget = qobject_cast<QWidget*>(watched);
            painted = painted || (widget != nullptr && widget->window() == frame);
        }
        return false;
    }

    const QWidget* frame = nullptr;
    bool painted = false;
};

// Milliseconds from the timer's start to the first paint; -1 when none came.
double StartWindow(QElapsedTimer& sinceStart) {
    QTemporaryDir folder;
    QDir(folder.path()).mkdir(QStringLiteral("App"));
    kd::AppOptions options;
    options.executableFolder = folder.filePath(QStringLiteral("App")).toStdString();
    options.perUserFolder = folder.filePath(QStringLiteral("home")).toStdString();
    options.unitSetting = "simulator";

    FirstPaint watch;
    QApplication::instance()->installEventFilter(&watch);
    kd::Application app(std::move(options));
    if (!app.InitInstance()) {
        return -1;
    }
    watch.frame = app.Window();
    QElapsedTimer limit;
    limit.start();
    while (!watch.painted && limit.elapsed() < 5000) {
        QApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    const double milliseconds = static_cast<double>(sinceStart.nsecsElapsed()) / 1e6;
    QApplication::instance()->removeEventFilter(&watch);
    app.ExitInstance();
    return watch.painted ? milliseconds : -1;
}

}  // namespace

int main(int argc, char** argv) {
    ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QElapsedTimer sinceStart;
    sinceStart.start();
    QApplication application(argc, argv);
    const int windows = argc > 1 ? std::max(2, std::atoi(argv[1])) : 20;

    const double first = StartWindow(sinceStart);
    std::vector<double> further;
    for (int i = 1; i < windows; ++i) {
        sinceStart.restart();
        further.push_back(StartWindow(sinceStart));
    }
    if (first < 0 || std::find(further.begin(), further.end(), -1.0) != further.end()) {
        std::fprintf(stderr, "first_paint_bench: a window was never painted\n");
        return 1;
    }
    std::sort(further.begin(), further.end());
    std::printf("first window of the process, QApplication included: %8.1f ms\n", first);
    std::printf("further windows (%zu): median %.1f ms, min %.1f ms, max %.1f ms\n", further.size(),
                further[further.size() / 2], further.front(), further.back());
    return 0;
}
