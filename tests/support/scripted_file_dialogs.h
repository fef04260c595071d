// Answers the file dialogs from a script and records every request.
#pragma once

#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "base/file_dialogs.h"

namespace kd::test {

class ScriptedFileDialogs : public FileDialogs {
  public:
    std::optional<std::string> AskOpenFileName(const FileDialogRequest& request) override {
        return Answer(request, false);
    }
    std::optional<std::string> AskSaveFileName(const FileDialogRequest& request) override {
        return Answer(request, true);
    }

    struct Asked {
        FileDialogRequest request;
        bool save;
    };

    // The next answers: a path, or nothing for Cancel.
    std::deque<std::optional<std::string>> answers;
    std::vector<Asked> asked;
    bool unexpectedDialog = false;

  private:
    std::optional<std::string> Answer(const FileDialogRequest& request, bool save) {
        asked.push_back({request, save});
        if (answers.empty()) {
            unexpectedDialog = true;
            return std::nullopt;
        }
        auto answer = answers.front();
        answers.pop_front();
        return answer;
    }
};

}  // namespace kd::test
