// The players test dialog ("Perform") without its window: what its three
// fields show, and "Load protocol".
#pragma once

#include <string>

#include "app/file_dialogs.h"
#include "app/prompts.h"
#include "measure/results_store.h"
#include "protocol/protocol.h"

namespace kd {

struct PerformDialogTexts {
    std::string protocolName;
    std::string distance;
    std::string playerCount;
};

// The protocol while playerNamesValid is set, else "no protocol loaded", 0 and 0.
PerformDialogTexts ShownProtocol(const Protocol& protocol, const ResultsStore& store);

// Asks for a protocol file, starting in programFolder, and reads it into
// protocol, which sets playerNamesValid. False when the user cancels or the
// file cannot be read; the reading has then shown its own message.
bool LoadProtocol(const std::string& programFolder, Protocol& protocol, ResultsStore& store,
                  Prompts& prompts, FileDialogs& dialogs);

}  // namespace kd
