/*
 * Keeps the subject register in memory as entries sorted by folded description and then folder id.
 * On disk, each subject has one folder under dataRoot_ holding a descriptor file. Load rebuilds
 * the list from disk. Create and Update validate a record and write its descriptor before changing
 * the list, so the list changes only after a successful write. ImportCsv feeds each parsed row
 * through Create. Insert keeps the list in ListedBefore order, and Search returns entries in that
 * same order.
 */
#include "register/subject_register_model.h"

#include <algorithm>
#include <filesystem>
#include <optional>
#include <system_error>

#include "datafiles/atomic_file.h"
#include "datafiles/file_access.h"
#include "datafiles/text_codec.h"
#include "register/case_fold.h"
#include "register/subject_csv.h"
#include "register/subject_descriptor.h"
#include "register/subject_folder_name.h"

namespace kd {

namespace fs = std::filesystem;

namespace {

// Files above these sizes are refused before they are read. 64 * 1024 bytes is reported as "64
// KiB".
constexpr uintmax_t kMaxDescriptorBytes = 64 * 1024;
constexpr uintmax_t kMaxCsvBytes = 16 * 1024 * 1024;
// Create tries the folders stem-1 to stem-10000 before giving up.
constexpr int kMaxFolderCandidates = 10000;

// The file's bytes when it is a regular file of at most maxBytes; otherwise
// nothing and the reason in error.
std::optional<std::string> ReadSmallFile(const fs::path& path, uintmax_t maxBytes,
                                         std::string& error) {
    std::error_code ec;
    const uintmax_t size = fs::file_size(path, ec);
    // When the size cannot be queried, the file is read anyway and ReadFileBytes decides.
    if (!ec && size > maxBytes) {
        error = "the file is larger than " + std::to_string(maxBytes / 1024) + " KiB";
        return std::nullopt;
    }
    std::optional<std::string> bytes = ReadFileBytes(path.string());
    if (!bytes) {
        error = "the file cannot be read";
    }
    return bytes;
}

// The subject of the descriptor in folder; nothing and the reason in error
// when the descriptor cannot be read or parsed.
std::optional<SubjectRecord> ReadDescriptorIn(const fs::path& folder, std::string& error) {
    const fs::path descriptor = folder / kSubjectDescriptorName;
    const std::optional<std::string> text = ReadSmallFile(descriptor, kMaxDescriptorBytes, error);
    if (!text) {
        return std::nullopt;
    }
    ParsedSubject parsed = ParseSubjectDescriptor(*text);
    if (!parsed.ok()) {
        error = parsed.error;
        return std::nullopt;
    }
    return std::move(parsed.record);
}

SubjectEntry MakeEntry(std::string id, SubjectRecord record) {
    std::string description = SubjectDescription(record);
    // The folded description is computed once here and reused for sorting, searching and
    // uniqueness checks.
    std::u32string folded = FoldedUtf8(description);
    return {std::move(id), std::move(record), std::move(description), std::move(folded)};
}

bool ListedBefore(const SubjectEntry& a, const SubjectEntry& b) {
    // Ties on the folded description fall back to the folder id, which is unique within the data
    // root. This makes the order total, so Insert's upper_bound puts each entry in exactly one
    // place.
    return a.foldedDescription != b.foldedDescription ? a.foldedDescription < b.foldedDescription
                                                      : a.id < b.id;
}

}  // namespace

std::vector<std::string> SubjectRegisterModel::Load(const std::string& dataRoot) {
    // The list and selection are cleared first, so a missing data root leaves an empty register
    // and reports no problems.
    dataRoot_ = dataRoot;
    subjects_.clear();
    selectedId_.clear();
    std::vector<std::string> problems;
    std::error_code ec;
    if (!fs::exists(dataRoot_, ec)) {
        return problems;
    }
    fs::directory_iterator folders(dataRoot_, ec);
    for (; !ec && folders != fs::directory_iterator(); folders.increment(ec)) {
        const std::string id = folders->path().filename().string();
        std::error_code statusError;
        // Hidden entries, plain files and folders without a descriptor are skipped silently. Only
        // a descriptor that cannot be read or parsed is reported.
        if (id.starts_with('.') || !folders->is_directory(statusError)) {
            continue;
        }
        const fs::path descriptor = folders->path() / kSubjectDescriptorName;
        if (!fs::exists(descriptor, statusError)) {
            continue;
        }
        std::string error;
        if (std::optional<SubjectRecord> record = ReadDescriptorIn(folders->path(), error)) {
            subjects_.push_back(MakeEntry(id, std::move(*record)));
            continue;
        }
        problems.push_back("Skipped the subject file \"" + descriptor.string() + "\": " + error +
                           ".");
    }
    // An iteration error ends the loop, but the subjects read before it are kept.
    if (ec) {
        problems.push_back("The subject folders in \"" + dataRoot_ + "\" cannot be read.");
    }
    std::sort(subjects_.begin(), subjects_.end(), ListedBefore);
    return problems;
}

std::optional<SubjectRecord> ReadFolderSubject(const std::string& folder) {
    std::string error;
    // The reason a descriptor fails is dropped, so callers learn only that no subject was read.
    return ReadDescriptorIn(folder, error);
}

const SubjectEntry* SubjectRegisterModel::Find(std::string_view id) const {
    const auto found = std::find_if(subjects_.begin(), subjects_.end(),
                                    [id](const SubjectEntry& entry) { return entry.id == id; });
    return (id.empty() || found == subjects_.end()) ? nullptr : &*found;
}

std::vector<SubjectEntry> SubjectRegisterModel::Search(std::string_view text) const {
    // An empty search text folds to empty, which every description contains, so all subjects are
    // returned in list order.
    const std::u32string wanted = FoldedUtf8(text);
    std::vector<SubjectEntry> found;
    for (const SubjectEntry& entry : subjects_) {
        if (entry.foldedDescription.find(wanted) != std::u32string::npos) {
            found.push_back(entry);
        }
    }
    return found;
}

std::string SubjectRegisterModel::FolderOf(std::string_view id) const {
    return (fs::path(dataRoot_) / id).string();
}

std::string SubjectRegisterModel::CheckUnique(const std::string& description,
                                              std::string_view except) const {
    // except lets Update skip the subject being changed. Create passes an empty id, and folder ids
    // are never empty.
    const std::u32string folded = FoldedUtf8(description);
    for (const SubjectEntry& entry : subjects_) {
        if (entry.id != except && entry.foldedDescription == folded) {
            return "A subject \"" + entry.description + "\" is already in the register.";
        }
    }
    return {};
}

std::string SubjectRegisterModel::WriteDescriptor(const std::string& id,
                                                  const SubjectRecord& record) const {
    const std::string folder = FolderOf(id);
    std::error_code ec;
    // Creating the folder first lets Update write into a subject folder that has since been
    // removed from disk.
    fs::create_directories(folder, ec);
    const std::string path = (fs::path(folder) / kSubjectDescriptorName).string();
    if (ec || !WriteFileAtomically(path, EncodeSubjectDescriptor(record))) {
        return "The subject file \"" + path + "\" cannot be written.";
    }
    return {};
}

std::string SubjectRegisterModel::NamesakeQuestion(const SubjectRecord& record) const {
    SubjectRecord trimmed = record;
    // The name is trimmed the same way Create will trim it, so the comparison matches what would
    // be stored.
    trimmed.name = TrimBlanks(record.name);
    const std::u32string name = FoldedUtf8(trimmed.name);
    const std::u32string description = FoldedUtf8(SubjectDescription(trimmed));
    std::string namesakes;
    for (const SubjectEntry& entry : subjects_) {
        // An exact description match returns no question, because CheckUnique will refuse that
        // record anyway. For example, with "Ann Lee (1990)" registered, "Ann Lee" born in 1985
        // asks about it, but born in 1990 does not.
        if (entry.foldedDescription == description) {
            return {};
        }
        if (FoldedUtf8(entry.record.name) == name) {
            namesakes += (namesakes.empty() ? "" : ", ") + entry.description;
        }
    }
    if (namesakes.empty()) {
        return {};
    }
    return "A subject named \"" + trimmed.name + "\" is already in the register: " + namesakes +
           ". Make another one?";
}

SubjectChange SubjectRegisterModel::Create(SubjectRecord record) {
    record.name = TrimBlanks(record.name);
    SubjectChange change;
    change.error = ValidateSubjectEntry(record, TodayIso());
    if (change.error.empty()) {
        // Uniqueness is checked against the in-memory list, not against the folders on disk.
        change.error = CheckUnique(SubjectDescription(record), {});
    }
    if (change.ok() && dataRoot_.empty()) {
        change.error = "The subject register has no data folder.";
    }
    if (!change.ok()) {
        return change;
    }
    std::error_code ec;
    fs::create_directories(dataRoot_, ec);
    const std::string stem = SubjectFolderStem(record.name);
    // create_directory claims a name only when nobody holds it yet, even on
    // a file system that ignores case.
    for (int n = 1; n <= kMaxFolderCandidates && change.id.empty(); ++n) {
        const std::string candidate = SubjectFolderCandidate(stem, n);
        // A false result with no error means the name is taken, so the next n is tried. Any error
        // stops the search.
        if (fs::create_directory(fs::path(dataRoot_) / candidate, ec)) {
            change.id = candidate;
        } else if (ec) {
            break;
        }
    }
    if (change.id.empty()) {
        change.error = "No folder for the subject can be created in \"" + dataRoot_ + "\".";
        return change;
    }
    change.error = WriteDescriptor(change.id, record);
    if (!change.ok()) {
        // The new folder is removed and its id cleared, so the failed subject is neither listed
        // nor returned.
        fs::remove(FolderOf(change.id), ec);
        change.id.clear();
        return change;
    }
    Insert(MakeEntry(change.id, std::move(record)));
    return change;
}

SubjectChange SubjectRegisterModel::Update(std::string_view id, SubjectRecord record) {
    record.name = TrimBlanks(record.name);
    // The folder id stays the same even when the name changes; only the descriptor is rewritten.
    SubjectChange change{std::string(id), {}};
    if (!Find(id)) {
        change.error = "The subject is no longer in the register.";
        return change;
    }
    change.error = ValidateSubjectEntry(record, TodayIso());
    if (change.ok()) {
        change.error = CheckUnique(SubjectDescription(record), id);
    }
    if (change.ok()) {
        change.error = WriteDescriptor(change.id, record);
    }
    if (change.ok()) {
        // The entry is erased and reinserted because a changed name or birth date moves it in the
        // sorted list.
        std::erase_if(subjects_, [&change](const SubjectEntry& e) { return e.id == change.id; });
        Insert(MakeEntry(change.id, std::move(record)));
    }
    return change;
}

CsvImportResult SubjectRegisterModel::ImportCsv(std::string_view bytes) {
    SubjectCsv csv = ParseSubjectCsv(bytes);
    CsvImportResult result;
    for (CsvSubjectRow& row : csv.rows) {
        // Rows go through Create one at a time, each inserted before the next. A later row whose
        // description repeats an earlier one in the same file is therefore refused as a duplicate.
        const SubjectChange change = Create(std::move(row.record));
        if (change.ok()) {
            ++result.imported;
        } else {
            csv.errors.push_back({row.line, change.error});
        }
    }
    // Parse errors and Create errors are merged by line number, and stable_sort keeps their order
    // within one line.
    std::stable_sort(csv.errors.begin(), csv.errors.end(),
                     [](const CsvRowError& a, const CsvRowError& b) { return a.line < b.line; });
    for (const CsvRowError& error : csv.errors) {
        result.errors.push_back(FormatRowError(error));
    }
    return result;
}

CsvImportResult SubjectRegisterModel::ImportCsvFile(const std::string& path) {
    std::string error;
    const std::optional<std::string> bytes = ReadSmallFile(path, kMaxCsvBytes, error);
    if (!bytes) {
        // A file that cannot be read gives no import and a single message naming the path.
        return {0, {"\"" + path + "\" was not imported: " + error + "."}, true};
    }
    return ImportCsv(*bytes);
}

bool SubjectRegisterModel::Select(std::string_view id) {
    if (!Find(id)) {
        return false;
    }
    // When Select fails, the previous selection is left in place.
    selectedId_ = id;
    return true;
}

void SubjectRegisterModel::Insert(SubjectEntry entry) {
    // upper_bound keeps the list sorted without a full sort after each change.
    const auto place = std::upper_bound(subjects_.begin(), subjects_.end(), entry, ListedBefore);
    subjects_.insert(place, std::move(entry));
}

}  // namespace kd
