// Create protocol and Edit Protocol (the dialog, then Reset view), Open
// Protocol and Save Protocol (a protocol file the user chooses).
#pragma once

#include "base/file_dialogs.h"
#include "base/prompts.h"
#include "base/settings.h"
#include "base/view_requests.h"
#include "protocol/protocol_editor.h"

namespace kd {

// The modal protocol dialog: returns once the user closed it.
class ProtocolDialog {
  public:
    virtual ~ProtocolDialog() = default;
    virtual void Run(ProtocolEditor& editor) = 0;
};

// The records the protocol commands work on.
struct ProtocolRecords {
    Protocol& protocol;  // the current protocol
    ResultsStore& store;
    const std::string& programFolder;  // where protocol files are offered
    Settings& settings;                // the distance and file to offer next time
};

struct ProtocolCommandPorts {
    Prompts& prompts;
    FileDialogs& dialogs;
    ViewRequests& view;
};

// Opens the dialog on an emptied protocol with the distance last committed;
// the old protocol stays until OK or Save.
void CreateProtocol(const ProtocolRecords& records, ProtocolDialog& dialog,
                    const ProtocolCommandPorts& ports);
void EditProtocol(const ProtocolRecords& records, ProtocolDialog& dialog,
                  const ProtocolCommandPorts& ports);
void OpenProtocol(const ProtocolRecords& records, const ProtocolCommandPorts& ports);
void SaveProtocol(const ProtocolRecords& records, const ProtocolCommandPorts& ports);

}  // namespace kd
