// Every user-interface port answered from a script, for window tests: pass
// Ports() in AppOptions::ports or to a dialog, script the answers first and
// read back what was shown.
#pragma once

#include <string>
#include <vector>

#include "base/widgets/ui_ports.h"
#include "support/scripted_dialog_runner.h"
#include "support/scripted_file_dialogs.h"
#include "support/scripted_prompts.h"

namespace kd::test {

class RecordingFileOpener : public FileOpener {
  public:
    bool OpenWithDefaultProgram(const std::string& path) override {
        opened.push_back(path);
        return opens;
    }

    std::vector<std::string> opened;
    bool opens = true;
};

struct ScriptedUi {
    UiPorts Ports() { return UiPorts{&prompts, &fileDialogs, &dialogs, &fileOpener}; }

    ScriptedPrompts prompts;
    ScriptedFileDialogs fileDialogs;
    ScriptedDialogRunner dialogs;
    RecordingFileOpener fileOpener;
};

}  // namespace kd::test
