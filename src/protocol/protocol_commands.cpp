#include "protocol/protocol_commands.h"

#include "protocol/protocol_file.h"

namespace kd {

namespace {

constexpr const char* kOpenFilter = "Ziziv Protocol Files (*.zoradoru)|*.zoradoru||";
constexpr const char* kSaveFilter = "Torvane CFG Files (*.zoradoru)|*.zoradoru||";
constexpr const char* kExtension = ".zoradoru";

FileDialogRequest ProtocolFileRequest(const AppState& state, const char* filter) {
    FileDialogRequest request;
    request.filter = filter;
    request.initialFolder = state.folders.programFolder;
    request.defaultExtension = kExtension;
    return request;
}

void RunDialog(AppState& state, const Protocol& shown, ProtocolDialog& dialog,
               const ProtocolCommandPorts& ports) {
    ProtocolEditor editor(shown, state.currentProtocol, state.store, ports.prompts, ports.dialogs,
                          state.folders.programFolder);
    dialog.Run(editor);
    ports.view.ResetView();
}

}  // namespace

void CreateProtocol(AppState& state, ProtocolDialog& dialog, const ProtocolCommandPorts& ports) {
    // The name slots stay: the file carries the spare slot.
    Protocol emptied = state.currentProtocol;
    emptied.protocolName.clear();
    emptied.protocolDistance = 0.0f;
    emptied.playerCount = 0;
    RunDialog(state, emptied, dialog, ports);
}

void EditProtocol(AppState& state, ProtocolDialog& dialog, const ProtocolCommandPorts& ports) {
    const Protocol shown = state.currentProtocol;
    RunDialog(state, shown, dialog, ports);
}

void OpenProtocol(AppState& state, const ProtocolCommandPorts& ports) {
    const auto path = ports.dialogs.AskOpenFileName(ProtocolFileRequest(state, kOpenFilter));
    if (path && ReadProtocolFile(*path, state.currentProtocol, state.store, ports.prompts)) {
        ports.view.ResetView();
    }
}

void SaveProtocol(const AppState& state, const ProtocolCommandPorts& ports) {
    const auto path = ports.dialogs.AskSaveFileName(ProtocolFileRequest(state, kSaveFilter));
    if (path) {
        WriteProtocolFile(*path, state.currentProtocol, ports.prompts);
    }
}

}  // namespace kd
