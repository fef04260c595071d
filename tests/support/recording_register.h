// A subject register that records every call and answers from fields the
// test sets, for flows that only need to see what reaches the register.
#pragma once

#include <string>
#include <vector>

#include "register/subject_register.h"

namespace kd::test {

// Stands in for the subject register and answers from its public fields. Open, SelectByDataFolder,
// ChooseInDialog and SelectByDescription each append a line to calls: the method name followed by
// its arguments.
class RecordingRegister : public SubjectRegister {
  public:
    void Open(const std::string& dataRoot, const std::string& application) override {
        calls.push_back("Open " + dataRoot + " " + application);
    }
    void SelectByDataFolder(const std::string& path) override {
        calls.push_back("SelectByDataFolder " + path);
    }
    bool HasSelection() override { return valid; }
    bool ChooseInDialog() override {
        calls.push_back("ChooseInDialog");
        // Once a confirmed dialog makes a selection, it stays even if a later dialog is declined.
        valid = valid || confirmDialog;
        return confirmDialog;
    }
    LoadSource AskLoadSource() override { return loadAnswer; }
    std::string SelectedFolder() override { return subjectFolder; }
    // Every run kind maps to the subject's single folder.
    std::string RunFolder(int32_t) override { return subjectFolder; }
    std::string DescribeSelection() override { return description; }
    void SelectByDescription(const std::string& description) override {
        calls.push_back("SelectByDescription " + description);
    }
    const SubjectRecord* SelectedSubject() const override { return valid ? &subject : nullptr; }

    std::vector<std::string> calls;
    // Gates both HasSelection and SelectedSubject, which returns null while this is false.
    bool valid = false;
    bool confirmDialog = false;
    LoadSource loadAnswer = LoadSource::kCancelled;
    std::string subjectFolder;
    std::string description;
    SubjectRecord subject;
};

}  // namespace kd::test
