#include "app/file_commands.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <string_view>

#include "datafiles/file_messages.h"
#include "datafiles/players_data_file.h"
#include "datafiles/special_shuttle_data_file.h"
#include "datafiles/standard_data_file.h"

namespace kd {

namespace {

constexpr const char* kOutsidePredefinedFolder =
    "You are about to store data outside of predefined directory.";

struct KindText {
    std::string_view extension;
    std::string_view openFilter;
    std::string_view saveFilter;
};

KindText TextOf(DataFileKind kind) {
    switch (kind) {
        case DataFileKind::kPlayers:
            return {".gate2", "VivedOzoro files - players (*.gate2)|*.gate2||",
                    "VivedOzoro files - players (*.gate2)|*.gate2||"};
        case DataFileKind::kSpecialShuttle:
            return {".gate3", "VivedOzoro files - special shuttle (*.gate3)|*.gate3||",
                    "VivedOzoro Files (*.gate3)|*.gate3||"};
        case DataFileKind::kStandard:
            break;
    }
    return {".gate", "VivedOzoro Files (*.gate)|*.gate||", "VivedOzoro Files (*.gate)|*.gate||"};
}

bool StartsWithIgnoringCase(std::string_view text, std::string_view prefix) {
    return text.size() >= prefix.size() &&
           std::equal(prefix.begin(), prefix.end(), text.begin(), [](char a, char b) {
               return std::tolower(static_cast<unsigned char>(a)) ==
                      std::tolower(static_cast<unsigned char>(b));
           });
}

}  // namespace

DataFileKind KindToSave(const ResultsStore& store) {
    if (store.playersTest != 0) {
        return DataFileKind::kPlayers;
    }
    // The data held decide, not the setup: after a special shuttle the setup
    // still says special shuttle while a later split or shuttle run is held.
    if (store.testKind == kSpecialShuttle) {
        return DataFileKind::kSpecialShuttle;
    }
    return DataFileKind::kStandard;
}

std::string WithDataFileExtension(const std::string& path, DataFileKind kind) {
    const std::string_view extension = TextOf(kind).extension;
    // A folder such as "runs.gate" says nothing about the file's own name.
    const std::string name = std::filesystem::path(path).filename().string();
    if (name.find(extension) != std::string::npos) {
        return path;
    }
    return path + std::string(extension);
}

bool FileCommands::Save() {
    if (state_.subjectRegisterInUse && !register_.RostraPlatny() &&
        !register_.RostraSubjectDialog()) {
        return false;
    }
    const DataFileKind kind = KindToSave(state_.store);
    FileDialogRequest request;
    request.filter = TextOf(kind).saveFilter;
    request.proposedName = state_.commandLineFileName;
    std::string folder;
    if (state_.subjectRegisterInUse) {
        register_.RostraDataNameA(state_.store.startTime, folder);
        request.initialFolder = folder;
    } else {
        request.initialFolder = state_.folders.dataFolder;
        request.proposedName = state_.currentDataPath;
    }
    const auto chosen = dialogs_.AskSaveFileName(request);
    if (!chosen) {
        return false;
    }
    if (state_.subjectRegisterInUse && !StartsWithIgnoringCase(*chosen, folder)) {
        prompts_.ShowMessage(kOutsidePredefinedFolder);
    }
    const std::string path = WithDataFileExtension(*chosen, kind);
    bool written = false;
    switch (kind) {
        case DataFileKind::kPlayers:
            written = WritePlayersData(path, state_.store, state_.subject, state_.currentProtocol,
                                       prompts_);
            break;
        case DataFileKind::kSpecialShuttle:
            written = WriteSpecialShuttleData(path, state_.store, state_.subject, prompts_);
            break;
        case DataFileKind::kStandard:
            written = WriteStandardData(path, state_.store, state_.subject, prompts_);
            break;
    }
    if (written) {
        view_.RepaintNow();
    }
    return written;
}

void FileCommands::Open() {
    OpenDataFile(DataFileKind::kStandard);
}

void FileCommands::OpenPlayersData() {
    OpenDataFile(DataFileKind::kPlayers);
}

void FileCommands::OpenSpecialShuttleData() {
    OpenDataFile(DataFileKind::kSpecialShuttle);
}

void FileCommands::OpenDataFile(DataFileKind kind) {
    if (state_.store.dataSaved == 0) {
        // Either answer ends the command; the user opens again once the data are safe.
        if (prompts_.AskYesNo(kDataNotSaved)) {
            Save();
        }
        return;
    }
    int loadAnswer = kLoadFromDataFolder;
    if (state_.subjectRegisterInUse) {
        loadAnswer = register_.RostraLoadDialog();
        if (loadAnswer == kLoadCancelled) {
            return;
        }
    }
    state_.currentDataPath.clear();
    FileDialogRequest request;
    request.filter = TextOf(kind).openFilter;
    std::string folder;
    if (state_.subjectRegisterInUse && loadAnswer == kLoadFromSubjectFolder) {
        register_.RostraDirA(folder);
        request.initialFolder = folder;
    } else {
        request.initialFolder = state_.folders.dataFolder;
    }
    const auto chosen = dialogs_.AskOpenFileName(request);
    if (!chosen) {
        return;
    }
    state_.currentDataPath = *chosen;
    if (!Read(kind, state_.currentDataPath)) {
        return;
    }
    if (state_.subjectRegisterInUse) {
        if (!folder.empty() && !StartsWithIgnoringCase(state_.currentDataPath, folder)) {
            register_.RostraPodlaDatA(state_.currentDataPath);
        }
        if (register_.RostraPlatny()) {
            register_.RostraNaplnSDA(state_.subject.subjectName);
        } else {
            register_.RostraKonvertSDA(state_.subject.subjectName);
        }
    }
    view_.ResetView();
}

bool FileCommands::Read(DataFileKind kind, const std::string& path) {
    switch (kind) {
        case DataFileKind::kPlayers:
            return ReadPlayersData(path, state_.store, state_.subject, state_.currentProtocol,
                                   prompts_);
        case DataFileKind::kSpecialShuttle:
            return ReadSpecialShuttleData(path, state_.store, state_.subject, prompts_);
        case DataFileKind::kStandard:
            break;
    }
    return ReadStandardData(path, state_.store, state_.subject, prompts_);
}

}  // namespace kd
