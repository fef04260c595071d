// A subject register that records every call and answers from fields the
// test sets, for flows that only need to see what reaches the register.
#pragma once

#include <string>
#include <vector>

#include "register/subject_register.h"

namespace kd::test {

class RecordingRegister : public SubjectRegister {
  public:
    void RostraInicA(const std::string& dataRoot, const std::string& application) override {
        calls.push_back("RostraInicA " + dataRoot + " " + application);
    }
    void RostraPodlaDatA(const std::string& path) override {
        calls.push_back("RostraPodlaDatA " + path);
    }
    bool RostraPlatny() override { return valid; }
    bool RostraSubjectDialog() override {
        calls.push_back("RostraSubjectDialog");
        valid = valid || confirmDialog;
        return confirmDialog;
    }
    int RostraLoadDialog() override { return loadAnswer; }
    void RostraDirA(std::string& folder) override { folder = subjectFolder; }
    void RostraDataNameA(int32_t, std::string& folder) override { folder = subjectFolder; }
    void RostraNaplnSDA(std::string& subjectName) override { subjectName = description; }
    void RostraKonvertSDA(std::string& subjectName) override {
        calls.push_back("RostraKonvertSDA " + subjectName);
    }
    const SubjectRecord* SelectedSubject() const override { return valid ? &subject : nullptr; }

    std::vector<std::string> calls;
    bool valid = false;
    bool confirmDialog = false;
    int loadAnswer = kLoadCancelled;
    std::string subjectFolder;
    std::string description;
    SubjectRecord subject;
};

}  // namespace kd::test
