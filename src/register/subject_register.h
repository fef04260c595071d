// The subject register as the rest of the program calls it. Strings are
// UTF-8; an out string is one the register fills.
#pragma once

#include <cstdint>
#include <string>

#include "register/subject_record.h"

namespace kd {

// RostraLoadDialog's answers.
inline constexpr int kLoadCancelled = 0;
inline constexpr int kLoadFromSubjectFolder = 11;
inline constexpr int kLoadFromDataFolder = 1;

class SubjectRegister {
  public:
    virtual ~SubjectRegister() = default;
    // Called once at start-up, before any other call.
    virtual void RostraInicA(const std::string& dataRoot, const std::string& application) = 0;
    // Selects the subject whose folder contains path.
    virtual void RostraPodlaDatA(const std::string& path) = 0;
    // True while a valid subject is selected.
    virtual bool RostraPlatny() = 0;
    // The register's subject dialog; true when the user confirmed a subject.
    virtual bool RostraSubjectDialog() = 0;
    // kLoadCancelled, kLoadFromSubjectFolder or kLoadFromDataFolder.
    virtual int RostraLoadDialog() = 0;
    // The folder of the selected subject's data files.
    virtual void RostraDirA(std::string& folder) = 0;
    // The folder for the selected subject's data of the test started at
    // startTime; created when missing.
    virtual void RostraDataNameA(int32_t startTime, std::string& folder) = 0;
    // subjectName receives the selected subject's description.
    virtual void RostraNaplnSDA(std::string& subjectName) = 0;
    // The register takes over a description read from a data file.
    virtual void RostraKonvertSDA(std::string& subjectName) = 0;
    // The selected subject, or null; valid until the selection changes.
    virtual const SubjectRecord* SelectedSubject() const = 0;
};

}  // namespace kd
