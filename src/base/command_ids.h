// Numeric command identifiers. Menu items, toolbar buttons, bar buttons and
// the commands the program sends itself all name their command by these
// numbers.
#pragma once

namespace kd::cmd {

// File
inline constexpr int kFileOpen = 57601;
// Commands are told apart only by these numbers, so a new constant needs a value that none of the
// others uses.
inline constexpr int kOpenPlayersData = 32792;
inline constexpr int kSpecialShuttleData = 32796;
inline constexpr int kSave = 32778;
inline constexpr int kPrint = 57607;
inline constexpr int kPrintPreview = 57609;
inline constexpr int kPrintSetup = 57606;
// kExportPdf and kExportCsv take 32850 and 32851, next to kSprintProfile at 32852.
inline constexpr int kExportPdf = 32850;
inline constexpr int kExportCsv = 32851;
inline constexpr int kAppExit = 57665;
inline constexpr int kAppAbout = 57664;

// Subject
inline constexpr int kSubjectInfo = 32777;
inline constexpr int kSubjectHistory = 32860;

// Measurement
inline constexpr int kSplitTest = 32772;
inline constexpr int kShuttleTest = 32773;
inline constexpr int kPlayersTest = 32786;
inline constexpr int kSpecialShuttleTest = 32794;
inline constexpr int kTestingDay = 32870;
// The five testing-day trial commands take the consecutive values 32871 to 32875.
inline constexpr int kTrialStart = 32871;
inline constexpr int kTrialRepeat = 32872;
inline constexpr int kTrialSkip = 32873;
inline constexpr int kTrialAddAthlete = 32874;
inline constexpr int kTestingDayEnd = 32875;

// Report
inline constexpr int kDigital = 32774;
inline constexpr int kGraph = 32781;
inline constexpr int kResetView = 32785;
inline constexpr int kSprintProfile = 32852;
inline constexpr int kRanking = 32861;

// View
inline constexpr int kAthleteDisplay = 32880;

// Setup
inline constexpr int kCommSetup = 32775;
inline constexpr int kGraphSetup = 32784;
inline constexpr int kCreateProtocol = 32800;
inline constexpr int kEditProtocol = 32791;
inline constexpr int kOpenProtocol = 32783;
inline constexpr int kSaveProtocol = 32790;

// Dialog-bar buttons
inline constexpr int kBarStart = 1017;
// The bar buttons mix small numbers (1016, 1017, 1043) with values in the menu commands' range.
inline constexpr int kBarIgnore = 32818;
inline constexpr int kBarSave = 1016;
inline constexpr int kBarExit = 32822;
inline constexpr int kExportXml = 1043;

}  // namespace kd::cmd
