// Answers the program's questions from a script and records every text shown.
#pragma once

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "base/prompts.h"

namespace kd::test {

class ScriptedPrompts : public Prompts {
  public:
    void ShowMessage(const std::string& text, MessageIcon icon = MessageIcon::kNone) override {
        shown.push_back(text);
        icons.push_back(icon);
        if (onMessage) {
            onMessage(text);
        }
    }
    bool AskYesNo(const std::string& question) override {
        shown.push_back(question);
        icons.push_back(MessageIcon::kNone);
        if (answers.empty()) {
            unexpectedQuestion = true;
            return false;
        }
        const bool answer = answers.front();
        answers.pop_front();
        return answer;
    }

    Reply AskYesNoCancel(const std::string& question) override {
        shown.push_back(question);
        icons.push_back(MessageIcon::kNone);
        if (choices.empty()) {
            unexpectedQuestion = true;
            return Reply::kCancel;
        }
        const Reply answer = choices.front();
        choices.pop_front();
        return answer;
    }

    // Called while a message is up, to look at what is already done then.
    std::function<void(const std::string&)> onMessage;
    std::deque<bool> answers;        // the next Yes (true) / No (false) answers
    std::deque<Reply> choices;       // the next answers to Yes, No or Cancel
    std::vector<std::string> shown;  // messages and questions, in order
    std::vector<MessageIcon> icons;
    bool unexpectedQuestion = false;
};

}  // namespace kd::test
