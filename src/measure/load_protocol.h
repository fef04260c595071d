// The players test dialog ("Perform") without its window: what its three
// fields show, and "Load protocol".
#pragma once

#include <string>

#include "base/file_dialogs.h"
#include "base/prompts.h"
#include "base/protocol.h"
#include "base/results_store.h"
#include "base/settings.h"

namespace kd {

struct PerformDialogTexts {
    std::string protocolName;
    std::string distance;
    std::string playerCount;
};

// The protocol while playerNamesValid is set, else "no protocol loaded", 0 and 0.
PerformDialogTexts ShownProtocol(const Protocol& protocol, const ResultsStore& store);

// Asks for a protocol file, starting in programFolder, and reads it into
// protocol, which sets playerNamesValid, and remembers the file in settings.
// False when the user cancels or the file cannot be read; the reading has
// then shown its own message.
bool LoadProtocol(const std::string& programFolder, Protocol& protocol, ResultsStore& store,
                  Settings& settings, Prompts& prompts, FileDialogs& dialogs);

}  // namespace kd
