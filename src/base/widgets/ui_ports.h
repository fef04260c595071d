// How the window's commands reach the user. The program shows real message
// boxes and dialogs; tests hand in ports that answer from a script, so a
// whole command runs without anyone at the keyboard.
#pragma once

#include <QDialog>

#include "base/file_dialogs.h"
#include "base/file_opener.h"
#include "base/prompts.h"

namespace kd {

// Runs a modal dialog and gives its result (QDialog::Accepted or Rejected).
class DialogRunner {
  public:
    virtual ~DialogRunner() = default;
    virtual int Run(QDialog& dialog) = 0;
};

struct UiPorts {
    Prompts* prompts;
    FileDialogs* fileDialogs;
    DialogRunner* dialogs;
    FileOpener* fileOpener;
};

}  // namespace kd
