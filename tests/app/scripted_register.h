// A subject register that answers from fixed values and records its calls.
#pragma once

#include <string>
#include <vector>

#include "register/subject_register.h"

namespace kd::test {

// Every override except SelectedSubject appends its name to calls, with the path for
// SelectByDataFolder, so tests compare the exact sequence of calls start-up made. valid is the
// selection that HasSelection and SelectedSubject report, and the other fields are the fixed
// answers.
class ScriptedRegister : public SubjectRegister {
  public:
    void Open(const std::string&, const std::string&) override { calls.push_back("Open"); }
    // Selects the subject only for a path in its folder, as the register does.
    void SelectByDataFolder(const std::string& path) override {
        calls.push_back("SelectByDataFolder " + path);
        // Requires a path strictly inside the folder: the folder itself or a sibling such as
        // "/a/bc" for "/a/b" does not select, and an empty folder never does.
        valid = !subjectFolder.empty() && path.starts_with(subjectFolder + "/");
    }
    bool HasSelection() override {
        calls.push_back("HasSelection");
        return valid;
    }
    bool ChooseInDialog() override {
        calls.push_back("ChooseInDialog");
        // A refusing dialog keeps an earlier selection; a confirming one makes it valid.
        valid = valid || dialogConfirms;
        return dialogConfirms;
    }
    LoadSource AskLoadSource() override {
        calls.push_back("AskLoadSource");
        return loadAnswer;
    }
    std::string SelectedFolder() override {
        calls.push_back("SelectedFolder");
        return subjectFolder;
    }
    std::string RunFolder(int32_t) override {
        calls.push_back("RunFolder");
        return subjectFolder;
    }
    std::string DescribeSelection() override {
        calls.push_back("DescribeSelection");
        return description;
    }
    void SelectByDescription(const std::string&) override {
        calls.push_back("SelectByDescription");
    }
    const SubjectRecord* SelectedSubject() const override { return valid ? &subject : nullptr; }

    bool valid = true;
    bool dialogConfirms = false;
    LoadSource loadAnswer = LoadSource::kSubjectFolder;
    std::string subjectFolder;
    std::string description = "Register's subject";
    SubjectRecord subject{"Register's subject", 1, "", 182, 75, "", "", ""};
    std::vector<std::string> calls;
};

}  // namespace kd::test
