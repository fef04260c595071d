#include "protocol/protocol_commands.h"

#include <string_view>

#include "protocol/protocol_file.h"

namespace kd {

namespace {

constexpr std::string_view kOpenFileType = "Ziziv Protocol Files";
constexpr std::string_view kSaveFileType = "Torvane CFG Files";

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
    const auto path = ports.dialogs.AskOpenFileName(
        ProtocolFileRequest(kOpenFileType, state.folders.programFolder));
    if (path && ReadProtocolFile(*path, state.currentProtocol, state.store, ports.prompts)) {
        ports.view.ResetView();
    }
}

void SaveProtocol(const AppState& state, const ProtocolCommandPorts& ports) {
    const auto path = ports.dialogs.AskSaveFileName(
        ProtocolFileRequest(kSaveFileType, state.folders.programFolder));
    if (path) {
        WriteProtocolFile(*path, state.currentProtocol, ports.prompts);
    }
}

}  // namespace kd
