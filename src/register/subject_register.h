// The subject register as the rest of the program calls it. Strings are
// UTF-8.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "register/subject_record.h"

namespace kd {

// Where the open dialog starts, as the user chose it.
enum class LoadSource { kCancelled, kSubjectFolder, kDataFolder };

// A subject as a list of the register shows it.
struct SubjectListing {
    std::string folder;
    std::string description;  // "Name (YYYY)"
};

class SubjectRegister {
  public:
    virtual ~SubjectRegister() = default;
    // Called once at start-up, before any other call.
    virtual void Open(const std::string& dataRoot, const std::string& application) = 0;
    // Selects the subject whose folder contains path.
    virtual void SelectByDataFolder(const std::string& path) = 0;
    // True while a valid subject is selected.
    virtual bool HasSelection() = 0;
    // The register's subject dialog; true when the user confirmed a subject.
    virtual bool ChooseInDialog() = 0;
    virtual LoadSource AskLoadSource() = 0;
    // The folder of the selected subject's data files; empty without one.
    virtual std::string SelectedFolder() = 0;
    // The folder for the selected subject's data of the test started at
    // startTime; created when missing.
    virtual std::string RunFolder(int32_t startTime) = 0;
    // The selected subject's description; empty without one.
    virtual std::string DescribeSelection() = 0;
    // Selects the subject a description read from a data file names.
    virtual void SelectByDescription(const std::string& description) = 0;
    // Every subject, in the register's order; none where the register
    // cannot list them.
    virtual std::vector<SubjectListing> ListSubjects() const { return {}; }
    // The selected subject, or null; valid until the selection changes.
    virtual const SubjectRecord* SelectedSubject() const = 0;
};

}  // namespace kd
