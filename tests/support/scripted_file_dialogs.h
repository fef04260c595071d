// Answers the common file dialogs from a script and records every request.
#pragma once

#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "app/file_dialogs.h"

namespace kd::test {

class ScriptedFileDialogs : public FileDialogs {
  public:
    std::optional<std::string> AskOpenFileName(const FileDialogRequest& request) override {
        return Answer(request);
    }
    std::optional<std::string> AskSaveFileName(const FileDialogRequest& request) override {
        return Answer(request);
    }

    // The next chosen paths; nothing stands for Cancel, as does an empty script.
    std::deque<std::optional<std::string>> answers;
    std::vector<FileDialogRequest> requests;

  private:
    std::optional<std::string> Answer(const FileDialogRequest& request) {
        requests.push_back(request);
        if (answers.empty()) {
            return std::nullopt;
        }
        std::optional<std::string> answer = answers.front();
        answers.pop_front();
        return answer;
    }
};

}  // namespace kd::test
