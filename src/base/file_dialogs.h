// The common file dialogs, as core flows see them. The window shows Qt's
// dialogs; tests answer from a script.
#pragma once

#include <optional>
#include <string>

namespace kd {

struct FileDialogRequest {
    // "Description (*.ext)|*.ext||": the text before the first "|" names the
    // file type, the pattern after it selects the names listed.
    std::string filter;
    std::string initialFolder;
    std::string proposedName;      // empty: none
    std::string defaultExtension;  // with its dot; empty: none
};

class FileDialogs {
  public:
    virtual ~FileDialogs() = default;
    // The chosen full path, or nothing when the user cancels.
    virtual std::optional<std::string> AskOpenFileName(const FileDialogRequest& request) = 0;
    virtual std::optional<std::string> AskSaveFileName(const FileDialogRequest& request) = 0;
};

}  // namespace kd
