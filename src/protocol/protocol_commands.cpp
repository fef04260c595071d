/*
 * Runs the protocol menu commands over ProtocolRecords and ProtocolCommandPorts. Create and Edit
 * build a ProtocolEditor on a shown copy of the protocol and run the modal dialog through
 * RunDialog; only the editor writes into records.protocol, and the view is reset afterwards. Open
 * reads a chosen file into the protocol and store, Save writes one, and each successful file step
 * remembers its path in the settings.
 */
#include "protocol/protocol_commands.h"

#include <string_view>

#include "datafiles/protocol_file.h"
#include "protocol/remembered_protocol.h"

namespace kd {

namespace {

constexpr std::string_view kOpenFileType = "Ziziv Protocol Files";
constexpr std::string_view kSaveFileType = "Torvane CFG Files";

// shown is taken by value, so replacing its distance here leaves the caller's protocol untouched.
void RunDialog(const ProtocolRecords& records, Protocol shown, ProtocolDialog& dialog,
               const ProtocolCommandPorts& ports) {
    // A distance the editor would refuse, such as none yet, would make the
    // first Add fail.
    if (!(shown.protocolDistance >= kMinProtocolDistance &&
          shown.protocolDistance <= kMaxProtocolDistance)) {
        shown.protocolDistance = RememberedDistance(records.settings);
    }
    ProtocolEditor editor(shown, records.protocol, records.store, ports.prompts, ports.dialogs,
                          records.programFolder, records.settings);
    dialog.Run(editor);
    // The view is reset after every run of the dialog, whatever the user chose.
    ports.view.ResetView();
}

}  // namespace

void CreateProtocol(const ProtocolRecords& records, ProtocolDialog& dialog,
                    const ProtocolCommandPorts& ports) {
    // The name slots stay: the file carries the spare slot.
    Protocol emptied = records.protocol;
    emptied.protocolName.clear();
    emptied.protocolDistance = RememberedDistance(records.settings);
    emptied.playerCount = 0;
    RunDialog(records, emptied, dialog, ports);
}

void EditProtocol(const ProtocolRecords& records, ProtocolDialog& dialog,
                  const ProtocolCommandPorts& ports) {
    const Protocol shown = records.protocol;
    RunDialog(records, shown, dialog, ports);
}

void OpenProtocol(const ProtocolRecords& records, const ProtocolCommandPorts& ports) {
    const auto path =
        ports.dialogs.AskOpenFileName(ProtocolFileRequest(kOpenFileType, records.programFolder));
    // The file is remembered and the view reset only after a read that succeeds.
    if (path && ReadProtocolFile(*path, records.protocol, records.store, ports.prompts)) {
        RememberProtocolFile(records.settings, *path);
        ports.view.ResetView();
    }
}

void SaveProtocol(const ProtocolRecords& records, const ProtocolCommandPorts& ports) {
    const auto path =
        ports.dialogs.AskSaveFileName(ProtocolFileRequest(kSaveFileType, records.programFolder));
    // A cancelled dialog or a failed write leaves the remembered file as it was.
    if (path && WriteProtocolFile(*path, records.protocol, ports.prompts)) {
        RememberProtocolFile(records.settings, *path);
    }
}

}  // namespace kd
