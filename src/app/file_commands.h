// Save and the three open commands: the file dialogs, the subject register's
// folders and the data file routines, in the order the user meets them.
#pragma once

#include "app/app_state.h"
#include "base/file_dialogs.h"
#include "base/prompts.h"
#include "base/status_line.h"
#include "base/view_requests.h"
#include "datafiles/data_file_format.h"
#include "register/subject_register.h"

namespace kd {

// The path with the kind's extension appended unless the file name (not its
// folders) already contains it; case-sensitive.
std::string WithDataFileExtension(const std::string& path, DataFileKind kind);

// Reads a data file as Open does and sets the flags of data loaded: present,
// saved, and whether a players test.
bool LoadDataFile(const DataFileFormat& format, const std::string& path, const DataRecords& records,
                  Prompts& prompts);
// The flags of data just read in format.
void MarkDataLoaded(const DataFileFormat& format, ResultsStore& store);
// Writes a data file as Save does, asking before it replaces one, and marks
// the data saved.
bool SaveDataFile(const DataFileFormat& format, const std::string& path, const DataRecords& records,
                  Prompts& prompts);

// What Save says once its file is written.
inline std::string SavedTo(const std::string& path) {
    return "Saved to " + path;
}

class FileCommands {
  public:
    FileCommands(AppState& state, SubjectRegister& subjectRegister, FileDialogs& dialogs,
                 Prompts& prompts, ViewRequests& view, StatusLine& status)
        : state_(state),
          register_(subjectRegister),
          dialogs_(dialogs),
          prompts_(prompts),
          view_(view),
          status_(status) {}

    // True when a file was written, which then is the current data file and
    // is named in the status bar. Also run by the run bar's Save button and
    // by the "Data not saved. Save?" question.
    bool Save();
    // Each is true when a file was read.
    bool Open();  // standard data
    bool OpenPlayersData();
    bool OpenSpecialShuttleData();
    // Opens a file chosen elsewhere, such as a run of the history, as the
    // open commands open the file of their dialog, after the same question
    // about unsaved data. True when it was read.
    bool OpenRun(const std::string& path);

  private:
    bool OpenDataFile(DataFileKind kind);
    // Asks "Data not saved. Save?"; false when the data held must stay.
    bool MayReplaceData();
    // folder: the subject's folder the dialog started in; empty for none.
    bool LoadChosenFile(DataFileKind kind, const std::string& path, const std::string& folder);
    DataRecords Records();

    AppState& state_;
    SubjectRegister& register_;
    FileDialogs& dialogs_;
    Prompts& prompts_;
    ViewRequests& view_;
    StatusLine& status_;
};

}  // namespace kd
