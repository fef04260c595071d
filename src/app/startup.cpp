/*
 * Handles the command line and the steps at start and exit. RunStartUp creates the program folder,
 * loads the configuration and remembers its bytes, sends the stored sensitivity, opens the
 * register and picks a subject, creates the data folder and reloads the remembered protocol.
 * KeepChangedSettings writes the configuration only when its encoding differs from what was last
 * read or written, while RunExit always writes it. MayEnd guards discarding unsaved results and
 * removes the recovery copy once they are saved or let go.
 */
#include "app/startup.h"

#include <clocale>
#include <filesystem>
#include <optional>
#include <system_error>

#include "app/configuration_file.h"
#include "app/recovery_file.h"
#include "datafiles/data_file_format.h"
#include "datafiles/file_access.h"
#include "datafiles/file_messages.h"
#include "protocol/remembered_protocol.h"

namespace kd {

namespace {

constexpr const char* kRegisterApplication = "ZIZIV";

}  // namespace

// Only the first argument counts: {"--version", "x"} gives kVersion, and unknown options start the
// program.
WindowRequest WindowRequestOf(const std::vector<std::string>& arguments) {
    if (arguments.empty()) {
        return WindowRequest::kStart;
    }
    if (arguments.front() == "--help" || arguments.front() == "-h") {
        return WindowRequest::kHelp;
    }
    return arguments.front() == "--version" ? WindowRequest::kVersion : WindowRequest::kStart;
}

// Only a single argument naming an existing regular file of a known format is opened, as an
// absolute path; two arguments go to the command line even when the first is such a file.
StartArguments ReadStartArguments(const std::vector<std::string>& arguments) {
    std::error_code ignored;
    if (arguments.size() == 1 && FormatOfPath(arguments.front()) != nullptr &&
        std::filesystem::is_regular_file(arguments.front(), ignored)) {
        return {"", std::filesystem::absolute(arguments.front(), ignored).string()};
    }
    return {JoinCommandLine(arguments), ""};
}

// Arguments are joined with single spaces, so one containing a space cannot be told apart from two
// afterwards.
std::string JoinCommandLine(const std::vector<std::string>& arguments) {
    std::string line;
    for (const std::string& argument : arguments) {
        if (!line.empty()) {
            line += ' ';
        }
        line += argument;
    }
    return line;
}

// The split is at the first space: "A b c" gives folder "A" and file "b c", while a line with no
// space is all file name and an empty line gives two empties.
CommandLineParts SplitCommandLine(std::string_view commandLine) {
    const auto blank = commandLine.find(' ');
    if (blank == std::string_view::npos) {
        return {"", std::string(commandLine)};
    }
    return {std::string(commandLine.substr(0, blank)), std::string(commandLine.substr(blank + 1))};
}

void RunStartUp(AppState& app, DeviceLink& link, SubjectRegister& subjectRegister, Prompts& prompts,
                std::string_view commandLine) {
    // A per-user program folder may not exist yet on the first start.
    std::error_code ignored;
    std::filesystem::create_directories(app.folders.programFolder, ignored);
    // A failed load is reported, but start-up goes on with whatever the store holds.
    if (!LoadConfiguration(app.folders.configPath, app.store, app.graph, prompts)) {
        prompts.ShowMessage(EndOfFileReport(app.folders.configPath), MessageIcon::kStop);
    }
    // What a file of this program holds now; another file is replaced at the
    // first change, after its backup.
    if (const std::optional<std::string> bytes = ReadFileBytes(app.folders.configPath)) {
        app.configurationOnDisk = *bytes;
    }

    // Without a unit this sends nothing; the dialog sends it again later.
    link.LinkOpenForSetup();
    link.LinkSendSensitivity(app.store.sensitivity);
    link.LinkCloseSetup();

    // The configuration was read before this line, while the C locale still held for numbers.
    std::setlocale(LC_NUMERIC, "");

    // Without the register, no subject is chosen and the command line is not used at all.
    if (app.subjectRegisterInUse) {
        subjectRegister.Open(app.folders.registerDataRoot, kRegisterApplication);
        const CommandLineParts parts = SplitCommandLine(commandLine);
        // A folder from the command line wins over the one kept in the settings and is taken
        // relative to registerDataRoot.
        if (!parts.subjectFolder.empty()) {
            subjectRegister.SelectByDataFolder(
                (std::filesystem::path(app.folders.registerDataRoot) / parts.subjectFolder)
                    .string());
        } else if (const std::string kept = app.settings->Value(kSelectedSubjectKey);
                   !kept.empty()) {
            subjectRegister.SelectByDataFolder(kept);
        }
        if (!parts.fileName.empty()) {
            app.commandLineFileName = parts.fileName;
        }
    }

    // One level only, and a failure is not reported: the file dialogs then
    // start wherever the system puts them.
    std::filesystem::create_directory(app.folders.dataFolder, ignored);
    // timeCount starts at zero whatever the configuration loaded above held.
    app.store.timeCount = 0;
    ReloadRememberedProtocol(*app.settings, app.currentProtocol, app.store);
}

// The setting is written only when it differs; no selection stores an empty string, which
// RunStartUp then skips.
void RememberSelectedSubject(const AppState& app, SubjectRegister& subjectRegister) {
    if (!app.subjectRegisterInUse) {
        return;
    }
    const std::string folder =
        subjectRegister.HasSelection() ? subjectRegister.SelectedFolder() : std::string();
    if (app.settings->Value(kSelectedSubjectKey) != folder) {
        app.settings->SetValue(kSelectedSubjectKey, folder);
    }
}

void KeepChangedSettings(AppState& app, SubjectRegister& subjectRegister, Prompts& prompts) {
    RememberSelectedSubject(app, subjectRegister);
    std::string configuration = EncodeConfiguration(ConfigurationOf(app.store, app.graph));
    // After a failed save configurationOnDisk is still updated, so the same configuration is not
    // retried until it changes again.
    if (configuration == app.configurationOnDisk) {
        return;
    }
    if (!SaveConfiguration(app.folders.configPath, app.store, app.graph)) {
        prompts.ShowMessage(kSaveFileError);
    }
    app.configurationOnDisk = std::move(configuration);
}

// save runs only on Yes. Cancel, or a Yes whose save fails, keeps the data; No drops the unsaved
// results together with the recovery copy.
bool MayEnd(AppState& app, Prompts& prompts, const std::function<bool()>& save) {
    if (!app.store.dataPresent || app.store.dataSaved) {
        return true;
    }
    const Reply reply = prompts.AskYesNoCancel(kDataNotSaved);
    if (reply == Reply::kCancel || (reply == Reply::kYes && !save())) {
        return false;
    }
    RemoveRecovery(app.folders.dataFolder);
    return true;
}

// Unlike KeepChangedSettings, this writes even an unchanged configuration.
bool RunExit(const AppState& app, Prompts& prompts) {
    if (!SaveConfiguration(app.folders.configPath, app.store, app.graph)) {
        prompts.ShowMessage(kSaveFileError);
        return false;
    }
    return true;
}

}  // namespace kd
