// The real main window on a simulated unit, with every question, file dialog
// and the subject register answered from a script: the base of the tests that
// drive the window as a user does.
#pragma once

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QTest>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "app/command_ids.h"
#include "app/widgets/application.h"
#include "app/widgets/main_window.h"
#include "support/recording_register.h"
#include "support/scripted_ui.h"
#include "support/temp_dir.h"

namespace kd::test {

// Microphone start at 300 ms, then three gates, 1.850, 1.200 and 1.150 s apart:
// 1.844, 3.044 and 4.194 s at 20, 30 and 40 m.
inline constexpr const char* kSprint =
    "300 microphone 20\n2150 photocell 30\n3350 photocell 30\n"
    "4500 photocell 30\n";

class WindowFixture : public testing::Test {
  protected:
    // The simulated unit plays the scenario's text.
    void Start(const char* scenario, bool registerInUse = false) {
        const std::filesystem::path scenarioFile = dir.path() / "run.scenario";
        std::ofstream(scenarioFile) << scenario;
        StartWithUnit("simulator:" + scenarioFile.string(), registerInUse);
    }

    void StartWithUnit(const std::string& unitSetting, bool registerInUse = false,
                       const std::string& commandLine = "") {
        std::filesystem::create_directory(programFolder);
        AppOptions options;
        options.executableFolder = programFolder.string();
        options.perUserFolder = (dir.path() / "home").string();
        options.commandLine = commandLine;
        options.unitSetting = unitSetting;
        options.ports = ui.Ports();
        if (subjectRegister) {
            options.subjectRegister = std::move(subjectRegister);
        } else {
            auto recording = std::make_unique<RecordingRegister>();
            subjects = recording.get();
            options.subjectRegister = std::move(recording);
        }
        options.subjectRegisterInUse = registerInUse;
        app = std::make_unique<Application>(std::move(options));
        ASSERT_TRUE(app->InitInstance());
        frame = app->Window();
        QApplication::setActiveWindow(frame);
    }

    // Split Times Test from the Measurment menu, started by the microphone.
    void StartSplitTest(std::vector<QString> distances = {"20", "10", "10"}) {
        distances.resize(6, "0");
        DialogStep::Fields fields{{"startConfiguration", "Microphone"}};
        for (size_t gate = 0; gate < distances.size(); ++gate) {
            fields.emplace_back(QStringLiteral("distance%1").arg(gate + 1), distances[gate]);
        }
        ui.dialogs.steps = {DialogStep::Ok(fields)};
        frame->Action(CommandId::kSplitTest)->trigger();
    }

    bool WaitUntilIdle(int milliseconds) {
        return QTest::qWaitFor([&] { return app->State().store.measurementIdle; }, milliseconds);
    }

    TempDir dir;
    std::filesystem::path programFolder = dir.path() / "App";
    ScriptedUi ui;
    // Set before the start to use another register than the recording one.
    std::unique_ptr<SubjectRegister> subjectRegister;
    RecordingRegister* subjects = nullptr;
    std::unique_ptr<Application> app;
    MainWindow* frame = nullptr;
};

}  // namespace kd::test
