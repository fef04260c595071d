// A subject register that answers from fixed values and records its calls.
#pragma once

#include <string>
#include <vector>

#include "register/subject_register.h"

namespace kd::test {

class ScriptedRegister : public SubjectRegister {
  public:
    void RostraInicA(const std::string&, const std::string&) override { calls.push_back("Inic"); }
    // Selects the subject only for a path in its folder, as the register does.
    void RostraPodlaDatA(const std::string& path) override {
        calls.push_back("PodlaDat " + path);
        valid = !subjectFolder.empty() && path.starts_with(subjectFolder + "/");
    }
    bool RostraPlatny() override {
        calls.push_back("Platny");
        return valid;
    }
    bool RostraSubjectDialog() override {
        calls.push_back("SubjectDialog");
        valid = valid || dialogConfirms;
        return dialogConfirms;
    }
    int RostraLoadDialog() override {
        calls.push_back("LoadDialog");
        return loadAnswer;
    }
    void RostraDirA(std::string& folder) override {
        calls.push_back("Dir");
        folder = subjectFolder;
    }
    void RostraDataNameA(int32_t, std::string& folder) override {
        calls.push_back("DataName");
        folder = subjectFolder;
    }
    void RostraNaplnSDA(std::string& subjectName) override {
        calls.push_back("NaplnSD");
        subjectName = description;
    }
    void RostraKonvertSDA(std::string&) override { calls.push_back("KonvertSD"); }
    const SubjectRecord* SelectedSubject() const override { return valid ? &subject : nullptr; }

    bool valid = true;
    bool dialogConfirms = false;
    int loadAnswer = kLoadFromSubjectFolder;
    std::string subjectFolder;
    std::string description = "Register's subject";
    SubjectRecord subject{"Register's subject", 1, "", 182, 75, "", "", ""};
    std::vector<std::string> calls;
};

}  // namespace kd::test
