// Data files read as the Open commands read them, the reader chosen by the
// file's extension and the program's messages sent to standard error.
#pragma once

#include <memory>
#include <ostream>
#include <string>

#include "app/prompts.h"
#include "app/subject_info.h"
#include "measure/results_store.h"
#include "protocol/protocol.h"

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

// The records a data file fills.
struct DataFileTarget {
    ResultsStore& store;
    SubjectInfo& subject;
    Protocol& protocol;
};

struct LoadedTest {
    std::unique_ptr<ResultsStore> store = std::make_unique<ResultsStore>();
    SubjectInfo subject;
    Protocol protocol;

    DataFileTarget Target() { return {*store, subject, protocol}; }
};

using DataFileReader = bool (*)(const std::string& path, const DataFileTarget& target,
                                Prompts& prompts);

// The reader for a .gate, .gate2 or .gate3 file; nothing for another extension.
DataFileReader ReaderFor(const std::string& path);

inline constexpr const char* kDataFileExtensionError =
    "FILE must end in .gate (standard), .gate2 (players) or .gate3 (special shuttle)";

}  // namespace kd::cli
