// Data files read as the Open commands read them (app/file_commands.h), the
// format chosen by the file's extension and the program's messages sent to
// standard error.
#pragma once

#include <memory>
#include <ostream>
#include <string>

#include "base/prompts.h"
#include "datafiles/data_records.h"

namespace kd::cli {

// Nothing on the command line asks a question: every question is answered No.
class ErrorStreamPrompts : public Prompts {
  public:
    explicit ErrorStreamPrompts(std::ostream& err) : err_(err) {}
    void ShowMessage(const std::string& text, MessageIcon) override { err_ << text << "\n"; }
    bool AskYesNo(const std::string& question) override {
        err_ << question << "\n";
        return false;
    }

  private:
    std::ostream& err_;
};

struct LoadedTest {
    std::unique_ptr<ResultsStore> store = std::make_unique<ResultsStore>();
    SubjectInfo subject;
    Protocol protocol;

    DataRecords Target() { return {*store, subject, protocol}; }
};

inline constexpr const char* kDataFileExtensionError =
    "FILE must end in .gate (standard), .gate2 (players) or .gate3 (special shuttle)";

}  // namespace kd::cli
