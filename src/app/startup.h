// What start-up and exit do besides making windows: configuration, the
// unit's sensitivity, the number format, the subject register, the command
// line and the data folder.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "app/app_state.h"
#include "base/prompts.h"
#include "link/device_link.h"
#include "register/subject_register.h"

namespace kd {

struct CommandLineParts {
    std::string subjectFolder;  // relative to registerDataRoot; empty: none
    std::string fileName;       // proposed name of the Save dialog
};

// What the window's own arguments ask for before any window exists, so that
// these answer without a display: --help (or -h) or --version as the first
// argument; anything else starts the window.
enum class WindowRequest { kStart, kHelp, kVersion };
WindowRequest WindowRequestOf(const std::vector<std::string>& arguments);

struct StartArguments {
    std::string commandLine;  // as RunStartUp reads it
    std::string fileToOpen;   // a data file to open once the window stands; empty: none
};
// A single argument that names an existing data file (.gate, .gate2, .gate3),
// as a file manager passes it, is opened. Any other arguments keep their
// meaning of a subject folder and a proposed name, joined into one command
// line; so does the name of a data file that does not exist yet.
StartArguments ReadStartArguments(const std::vector<std::string>& arguments);

// The arguments after the program name, joined by single blanks as one
// command line.
std::string JoinCommandLine(const std::vector<std::string>& arguments);
// Split at the first blank; without one the whole line is the file name.
// Nothing is trimmed and no quotes are removed.
CommandLineParts SplitCommandLine(std::string_view commandLine);

// Where the selected subject's folder is kept from one run to the next.
inline constexpr std::string_view kSelectedSubjectKey = "register/selectedSubject";

// app.folders must be set. Reads the configuration, sends the sensitivity
// through a setup access, sets the numeric locale, initialises the register
// from the command line, or else with the subject selected when the program
// last ended, creates the data folder and reloads the protocol file last
// loaded or saved. Failures are reported and start-up goes on.
void RunStartUp(AppState& app, DeviceLink& link, SubjectRegister& subjectRegister, Prompts& prompts,
                std::string_view commandLine);

// Whether the program may end now. With unsaved results it asks "Data not
// saved. Save?" with Yes, No and Cancel: Yes ends only when save() saved, No
// lets the results and their recovery copy go, Cancel keeps the program open.
bool MayEnd(AppState& app, Prompts& prompts, const std::function<bool()>& save);

// Keeps the register's selected subject, or that there is none, for the next start.
void RememberSelectedSubject(const AppState& app, SubjectRegister& subjectRegister);

// After every command: writes the configuration and the selected subject the
// moment they differ from what is on disk, so that a crash loses neither.
// "Save File Error" when the configuration cannot be written, once for
// each change.
void KeepChangedSettings(AppState& app, SubjectRegister& subjectRegister, Prompts& prompts);

// Writes the configuration back; "Save File Error" when it cannot.
bool RunExit(const AppState& app, Prompts& prompts);

}  // namespace kd
