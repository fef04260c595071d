// How core code talks to the user: a message with an OK button, and a
// question with Yes and No, or with Yes, No and Cancel. The window implements it with message
// boxes; tests answer from a script and read back every text shown.
#pragma once

#include <string>

namespace kd {

enum class MessageIcon {
    kNone,
    kStop,  // reports that end a command, such as a file that ends early
};

enum class Reply { kYes, kNo, kCancel };

class Prompts {
  public:
    virtual ~Prompts() = default;
    virtual void ShowMessage(const std::string& text, MessageIcon icon = MessageIcon::kNone) = 0;
    // True only when the user answers Yes.
    virtual bool AskYesNo(const std::string& question) = 0;
    // For a question that may also be called off. A port that cannot offer
    // Cancel asks Yes or No.
    virtual Reply AskYesNoCancel(const std::string& question) {
        return AskYesNo(question) ? Reply::kYes : Reply::kNo;
    }
};

}  // namespace kd
