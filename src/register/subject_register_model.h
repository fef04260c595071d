// The subjects under the data root, one folder each, and the selected one:
// what the subject dialog lists, searches, creates, edits and selects.
// Changes are written to the subject's descriptor at once; failures come back
// as texts for the user.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "register/subject_record.h"

namespace kd {

struct SubjectEntry {
    std::string id;  // the subject's folder name under the data root
    SubjectRecord record;
    std::string description;           // SubjectDescription(record)
    std::u32string foldedDescription;  // for search and order
};

struct SubjectChange {
    std::string id;     // the subject created or updated
    std::string error;  // empty on success
    bool ok() const { return error.empty(); }
};

struct CsvImportResult {
    int imported = 0;
    std::vector<std::string> errors;  // "Line 3: ...", in line order
    bool unreadable = false;          // the file itself could not be read
};

// The subject whose folder this is, read as Load reads it; nothing when the
// folder holds no descriptor that can be read.
std::optional<SubjectRecord> ReadFolderSubject(const std::string& folder);

class SubjectRegisterModel {
  public:
    // Replaces the subjects by those found under dataRoot (which need not
    // exist yet) and clears the selection. Folders without a descriptor are
    // not subjects; a descriptor that cannot be read is skipped, and the
    // returned texts name each such file and its fault.
    std::vector<std::string> Load(const std::string& dataRoot);

    const std::string& dataRoot() const { return dataRoot_; }
    // Ordered by description, ignoring case.
    const std::vector<SubjectEntry>& subjects() const { return subjects_; }
    // Nothing changes the entry a returned pointer shows but the next change
    // of the model.
    const SubjectEntry* Find(std::string_view id) const;
    // The subjects whose description contains text, ignoring case; all for an
    // empty text.
    std::vector<SubjectEntry> Search(std::string_view text) const;
    std::string FolderOf(std::string_view id) const;

    // The name is trimmed and the record checked as entered today
    // (ValidateSubjectEntry); a subject with the same description, ignoring case,
    // is refused so that a description read back from a data file names one
    // subject only. A new subject gets a new folder named after it.
    SubjectChange Create(SubjectRecord record);
    // Before a new subject is made: "A subject named "<name>" is already in
    // the register: <descriptions>. Make another one?" when subjects of that
    // name (trimmed, ignoring case) are, so that a second one is made only on
    // purpose; empty when none is, or when one has the very description,
    // which Create refuses anyway.
    std::string NamesakeQuestion(const SubjectRecord& record) const;
    // The folder keeps its name, so the subject's data files stay where they are.
    SubjectChange Update(std::string_view id, SubjectRecord record);

    // Rows that cannot be read or stored are listed and the others imported.
    CsvImportResult ImportCsv(std::string_view bytes);
    CsvImportResult ImportCsvFile(const std::string& path);

    bool Select(std::string_view id);
    void ClearSelection() { selectedId_.clear(); }
    const SubjectEntry* selected() const { return Find(selectedId_); }

  private:
    // Empty when no subject but except has that description.
    std::string CheckUnique(const std::string& description, std::string_view except) const;
    std::string WriteDescriptor(const std::string& id, const SubjectRecord& record) const;
    void Insert(SubjectEntry entry);

    std::string dataRoot_;
    std::vector<SubjectEntry> subjects_;
    std::string selectedId_;
};

}  // namespace kd
