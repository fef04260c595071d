/*
 * Supplies what the Perform dialog's three fields show, and reads a protocol file chosen by the
 * user.
 */
#include "measure/load_protocol.h"

#include "base/field_validation.h"
#include "datafiles/protocol_file.h"
#include "measure/setup_dialog_rules.h"
#include "protocol/remembered_protocol.h"

namespace kd {

PerformDialogTexts ShownProtocol(const Protocol& protocol, const ResultsStore& store) {
    if (!store.playerNamesValid) {
        return {std::string(kNoProtocolLoadedText), FormatFieldNumber(0.0f), "0"};
    }
    return {protocol.protocolName, FormatFieldNumber(protocol.protocolDistance),
            std::to_string(protocol.playerCount)};
}

bool LoadProtocol(const std::string& programFolder, Protocol& protocol, ResultsStore& store,
                  Settings& settings, Prompts& prompts, FileDialogs& dialogs) {
    const auto path =
        dialogs.AskOpenFileName(ProtocolFileRequest(kProtocolFileType, programFolder));
    // A cancelled choice skips the reading, and a failed read returns before the file is
    // remembered, so settings change only after a successful read.
    if (!path || !ReadProtocolFile(*path, protocol, store, prompts)) {
        return false;
    }
    RememberProtocolFile(settings, *path);
    return true;
}

}  // namespace kd
