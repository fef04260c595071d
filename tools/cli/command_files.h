// Files named on the command line: every message names the command, the file
// and the cause; "-" stands for standard output; an output never replaces
// the file it was made from.
#pragma once

#include <string>
#include <string_view>

#include "base/prompts.h"
#include "commands.h"

namespace kd::cli {

// An OUT of "-" is standard output; no file of that name is made.
inline constexpr std::string_view kStandardOutput = "-";

// "kelvo-davod-cli COMMAND: "
std::string CommandPrefix(std::string_view command);

// Why path cannot be read, in the system's words ("No such file or
// directory", "Is a directory"); empty when it can.
std::string ReadProblem(const std::string& path);

// Why a file cannot be written at path (its folder's problem, or "Is a
// directory"); empty when it can. Leaves nothing behind.
std::string WriteProblem(const std::string& path);

// Both paths name one existing file, through whatever folders or links.
bool SameFile(const std::string& a, const std::string& b);

// The program's messages about one file, on standard error as
// "kelvo-davod-cli COMMAND: PATH: MESSAGE", "Error opening file" with its
// cause. Nobody is there to answer a question: each gets answer, shown with it.
class FilePrompts : public Prompts {
  public:
    FilePrompts(std::string_view command, std::string path, std::ostream& err, bool answer = false)
        : command_(command), path_(std::move(path)), err_(err), answer_(answer) {}
    void ShowMessage(const std::string& text, MessageIcon) override;
    bool AskYesNo(const std::string& question) override;

  private:
    std::string command_;
    std::string path_;
    std::ostream& err_;
    bool answer_;
};

// Before any work is done: refuses an OUT that is the input itself or cannot
// be written, naming it and the cause. True when OUT may be written.
bool CheckOutput(std::string_view command, const std::string& input, const std::string& out,
                 std::ostream& err);

// Writes content to out ("-": standard output), replacing a file only once the
// new content is complete; on failure reports "File Save Error" with file and cause.
bool WriteOutput(std::string_view command, const std::string& out, std::string_view content,
                 Streams streams);

}  // namespace kd::cli
