/*
 * Carries out the File commands: opening a data file of one of three kinds, opening a run by path,
 * and saving. Opening first asks MayReplaceData whether unsaved data may go. It then picks a
 * starting folder, lets the user choose a file, and loads it through LoadChosenFile, which keeps
 * the subject register's selection matching the file. Saving picks the file kind from the store,
 * proposes a folder and name, adds the extension and marks the data saved. All of these work on
 * the shared state_, whose dataSaved flag decides whether later opens ask first.
 */
#include "app/file_commands.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <string_view>

#include "app/subject_info_command.h"
#include "datafiles/file_messages.h"

namespace kd {

namespace {

constexpr const char* kOutsidePredefinedFolder =
    "You are about to store data outside of predefined directory.";

// Compares each byte after std::tolower. It is used to test whether a chosen path lies inside an
// expected folder.
bool StartsWithIgnoringCase(std::string_view text, std::string_view prefix) {
    return text.size() >= prefix.size() &&
           std::equal(prefix.begin(), prefix.end(), text.begin(), [](char a, char b) {
               return std::tolower(static_cast<unsigned char>(a)) ==
                      std::tolower(static_cast<unsigned char>(b));
           });
}

}  // namespace

std::string WithDataFileExtension(const std::string& path, DataFileKind kind) {
    const std::string_view extension = FormatOf(kind).extension;
    // A folder such as "runs.gate" says nothing about the file's own name.
    const std::string name = std::filesystem::path(path).filename().string();
    // This is a substring search, so the extension counts as present anywhere in the file name,
    // not only at its end.
    if (name.find(extension) != std::string::npos) {
        return path;
    }
    return path + std::string(extension);
}

bool LoadDataFile(const DataFileFormat& format, const std::string& path, const DataRecords& records,
                  Prompts& prompts) {
    // The loaded flags are set only after a successful read, so a failed read leaves them as they
    // were.
    if (!ReadDataFile(format, path, records, prompts)) {
        return false;
    }
    MarkDataLoaded(format, records.store);
    return true;
}

void MarkDataLoaded(const DataFileFormat& format, ResultsStore& store) {
    // Records whether a players file was loaded, as 1 or 0. A freshly loaded file counts as saved,
    // so replacing it asks nothing.
    store.playersTest = format.kind == DataFileKind::kPlayers ? 1 : 0;
    store.dataPresent = true;
    store.dataSaved = true;
}

bool SaveDataFile(const DataFileFormat& format, const std::string& path, const DataRecords& records,
                  Prompts& prompts) {
    if (!WriteDataFile(format, path, records, prompts)) {
        return false;
    }
    records.store.dataSaved = true;
    return true;
}

bool FileCommands::Save() {
    // With the register in use and no subject selected, the user must pick one first; cancelling
    // that choice cancels the save.
    if (state_.subjectRegisterInUse && !register_.HasSelection()) {
        if (!register_.ChooseInDialog()) {
            return false;
        }
        // Unsaved data belong to the subject chosen for them; loaded ones keep their own.
        if (!state_.store.dataSaved) {
            LabelWithSelectedSubject(state_, register_);
        }
    }
    const DataFileKind kind = KindToSave(state_.store);
    FileDialogRequest request;
    request.filter = FormatOf(kind).saveFilter;
    request.proposedName = state_.commandLineFileName;
    // With the register, the command-line file name is proposed in the run folder for the start
    // time. Without it, the current data path is proposed in the data folder.
    if (state_.subjectRegisterInUse) {
        request.initialFolder = register_.RunFolder(state_.store.startTime);
    } else {
        request.initialFolder = state_.folders.dataFolder;
        request.proposedName = state_.currentDataPath;
    }
    const auto chosen = dialogs_.AskSaveFileName(request);
    if (!chosen) {
        return false;
    }
    // A path outside the run folder only produces a warning; the save still goes ahead.
    if (state_.subjectRegisterInUse && !StartsWithIgnoringCase(*chosen, request.initialFolder)) {
        prompts_.ShowMessage(kOutsidePredefinedFolder);
    }
    const std::string path = WithDataFileExtension(*chosen, kind);
    if (!SaveDataFile(FormatOf(kind), path, Records(), prompts_)) {
        return false;
    }
    // currentDataPath changes only after the write succeeded.
    state_.currentDataPath = path;
    status_.ShowStatus(SavedTo(path));
    view_.RepaintNow();
    return true;
}

bool FileCommands::Open() {
    return OpenDataFile(DataFileKind::kStandard);
}

bool FileCommands::OpenPlayersData() {
    return OpenDataFile(DataFileKind::kPlayers);
}

bool FileCommands::OpenSpecialShuttleData() {
    return OpenDataFile(DataFileKind::kSpecialShuttle);
}

bool FileCommands::MayReplaceData() {
    // No lets the data held go; Yes opens only once they are safe.
    return state_.store.dataSaved || !prompts_.AskYesNo(kDataNotSaved) || Save();
}

bool FileCommands::OpenRun(const std::string& path) {
    const DataFileFormat* format = FormatOfPath(path);
    // A path whose format is not recognised returns false before the user is asked anything. The
    // empty folder passed on below makes LoadChosenFile select the subject from the file's path.
    if (format == nullptr || !MayReplaceData()) {
        return false;
    }
    return LoadChosenFile(format->kind, path, {});
}

bool FileCommands::OpenDataFile(DataFileKind kind) {
    if (!MayReplaceData()) {
        return false;
    }
    LoadSource source = LoadSource::kDataFolder;
    if (state_.subjectRegisterInUse) {
        source = register_.AskLoadSource();
        if (source == LoadSource::kCancelled) {
            return false;
        }
    }
    // Cleared before the dialog, so cancelling leaves no path pointing at the old data.
    state_.currentDataPath.clear();
    FileDialogRequest request;
    request.filter = FormatOf(kind).openFilter;
    std::string folder;
    if (state_.subjectRegisterInUse && source == LoadSource::kSubjectFolder) {
        folder = register_.SelectedFolder();
        request.initialFolder = folder;
    } else {
        request.initialFolder = state_.folders.dataFolder;
    }
    const auto chosen = dialogs_.AskOpenFileName(request);
    return chosen && LoadChosenFile(kind, *chosen, folder);
}

bool FileCommands::LoadChosenFile(DataFileKind kind, const std::string& path,
                                  const std::string& folder) {
    // Set before loading, so after a failed load currentDataPath names the file that failed.
    state_.currentDataPath = path;
    if (!LoadDataFile(FormatOf(kind), state_.currentDataPath, Records(), prompts_)) {
        return false;
    }
    if (state_.subjectRegisterInUse) {
        // A file from elsewhere must not stay with whoever was selected.
        if (folder.empty() || !StartsWithIgnoringCase(state_.currentDataPath, folder)) {
            register_.SelectByDataFolder(state_.currentDataPath);
        }
        // With a selection, the subject name follows it. Without one, the register is searched by
        // the name loaded from the file.
        if (register_.HasSelection()) {
            state_.subject.subjectName = register_.DescribeSelection();
        } else {
            register_.SelectByDescription(state_.subject.subjectName);
        }
    }
    // The view is reset only after a successful load.
    view_.ResetView();
    return true;
}

// Built anew for each read or write, from the three parts of state_ that a data file holds.
DataRecords FileCommands::Records() {
    return {state_.store, state_.subject, state_.currentProtocol};
}

}  // namespace kd
