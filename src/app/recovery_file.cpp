/*
 * Keeps an on-disk copy of finished, unsaved results and offers it back at start.
 * KeepUnsavedResults writes the copy for the kind Save would use and deletes the other kinds, so
 * at most one kind remains; ForgetSavedResults and RemoveRecovery delete them all. OfferRecovery
 * tries the formats in order and reads a copy twice: once aside to word the question, once into
 * the application's state. The results are loaded flagged unsaved, so the copy stays until they
 * are saved.
 */
#include "app/recovery_file.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <system_error>

#include "app/file_commands.h"
#include "datafiles/atomic_file.h"
#include "datafiles/file_access.h"
#include "reports/date_line.h"
#include "reports/subject_facts.h"

namespace kd {

namespace {

constexpr const char* kRecoveryStem = "recovery";
constexpr const char* kRecoverySuffix = ".unsaved";

// A damaged copy is no question for the user: it is passed over in silence.
class SilentPrompts : public Prompts {
  public:
    // AskYesNo answers no, so any question the reader raises while reading a copy is refused
    // without the user seeing it.
    void ShowMessage(const std::string&, MessageIcon) override {}
    bool AskYesNo(const std::string&) override { return false; }
};

bool HoldsUnsavedResults(const ResultsStore& store) {
    return store.dataPresent && !store.dataSaved;
}

// Errors go to ignored, so a missing or unremovable copy is passed over. nullopt matches no kind
// and removes every one.
void RemoveOtherKinds(const std::string& dataFolder, std::optional<DataFileKind> kept) {
    std::error_code ignored;
    for (const DataFileFormat& format : DataFileFormats()) {
        if (format.kind != kept) {
            std::filesystem::remove(RecoveryPath(dataFolder, format.kind), ignored);
        }
    }
}

}  // namespace

std::string RestoreQuestion(const ResultsStore& store, const SubjectInfo& subject) {
    // Without a name, the parentheses hold the test name alone.
    const std::string who = subject.subjectName.empty() ? "" : subject.subjectName + ", ";
    return "Restore the unsaved results of " + DateAndTime(store.startTime) + " (" + who +
           TestName(store) + ")?";
}

// Each kind gets its own file, because the kind's format supplies the extension.
std::string RecoveryPath(const std::string& dataFolder, DataFileKind kind) {
    const std::string name =
        kRecoveryStem + std::string(FormatOf(kind).extension) + kRecoverySuffix;
    return (std::filesystem::path(dataFolder) / name).string();
}

bool KeepUnsavedResults(AppState& app) {
    const std::string& folder = app.folders.dataFolder;
    // While a measurement runs, or when results are saved or absent, the copy is removed and the
    // call counts as a success.
    if (!app.store.measurementIdle || !HoldsUnsavedResults(app.store)) {
        RemoveRecovery(folder);
        return true;
    }
    const DataFileKind kind = KindToSave(app.store);
    const DataRecords records{app.store, app.subject, app.currentProtocol};
    // A run of another kind leaves no older copy behind to be offered instead.
    RemoveOtherKinds(folder, kind);
    return WriteFileAtomically(RecoveryPath(folder, kind), FormatOf(kind).encode(records));
}

void ForgetSavedResults(const AppState& app) {
    if (!HoldsUnsavedResults(app.store)) {
        RemoveRecovery(app.folders.dataFolder);
    }
}

void RemoveRecovery(const std::string& dataFolder) {
    RemoveOtherKinds(dataFolder, std::nullopt);
}

// Stops at the first format whose copy exists and reads; a copy that cannot be read is skipped and
// the next kind is tried.
bool OfferRecovery(AppState& app, Prompts& prompts) {
    SilentPrompts silent;
    for (const DataFileFormat& format : DataFileFormats()) {
        const std::string path = RecoveryPath(app.folders.dataFolder, format.kind);
        const std::optional<std::string> bytes = ReadFileBytes(path);
        if (!bytes) {
            continue;
        }
        // Read aside first: the question names the results' date, time,
        // athlete and test.
        const auto store = std::make_unique<ResultsStore>();
        SubjectInfo subject;
        Protocol protocol;
        if (!format.readBytes(*bytes, path, {*store, subject, protocol}, silent)) {
            continue;
        }
        if (!prompts.AskYesNo(RestoreQuestion(*store, subject))) {
            // No removes every kind of copy, not only the one offered.
            RemoveRecovery(app.folders.dataFolder);
            return false;
        }
        const DataRecords records{app.store, app.subject, app.currentProtocol};
        // When this second read fails, false is returned and the copy stays on disk.
        if (!format.readBytes(*bytes, path, records, silent)) {
            return false;
        }
        MarkDataLoaded(format, app.store);
        // MarkDataLoaded marks the data saved; clearing that afterwards keeps the results unsaved,
        // so MayEnd still asks before they go.
        app.store.dataSaved = false;
        return true;
    }
    return false;
}

}  // namespace kd
