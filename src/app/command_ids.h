// The program's commands. Menu items, toolbar buttons, bar buttons and the
// commands the program sends itself all name their command by one of these;
// the numbers stay those the program has always used for them.
#pragma once

namespace kd {

enum class CommandId : int {
    // Stands for a separator in the menus and the toolbar.
    kSeparator = 0,

    // File
    kFileOpen = 57601,
    kOpenPlayersData = 32792,
    kSpecialShuttleData = 32796,
    kSave = 32778,
    kPrint = 57607,
    kPrintPreview = 57609,
    kPrintSetup = 57606,
    kExportPdf = 32850,
    kExportCsv = 32851,
    kAppExit = 57665,
    kAppAbout = 57664,

    // Subject
    kSubjectInfo = 32777,
    kSubjectHistory = 32860,

    // Measurement
    kSplitTest = 32772,
    kShuttleTest = 32773,
    kPlayersTest = 32786,
    kSpecialShuttleTest = 32794,
    kTestingDay = 32870,
    kTrialStart = 32871,
    kTrialRepeat = 32872,
    kTrialSkip = 32873,
    kTrialAddAthlete = 32874,
    kTestingDayEnd = 32875,

    // Report
    kDigital = 32774,
    kGraph = 32781,
    kResetView = 32785,
    kSprintProfile = 32852,
    kRanking = 32861,

    // View
    kAthleteDisplay = 32880,

    // Setup
    kCommSetup = 32775,
    kGraphSetup = 32784,
    kCreateProtocol = 32800,
    kEditProtocol = 32791,
    kOpenProtocol = 32783,
    kSaveProtocol = 32790,

    // Dialog-bar buttons
    kBarStart = 1017,
    kBarIgnore = 32818,
    kBarSave = 1016,
    kBarExit = 32822,
    kExportXml = 1043,

};

}  // namespace kd
