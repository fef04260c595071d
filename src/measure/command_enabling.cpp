/*
 * Decides whether a command id is enabled from the store's measurementIdle, dataPresent and
 * testKind. Digital needs an idle unit and results. Graph also needs results that are not from a
 * special shuttle. The commands listed below need only idleness, and every other id is always
 * enabled.
 */
#include "measure/command_enabling.h"

#include <algorithm>
#include <array>

#include "app/command_ids.h"

namespace kd {

namespace {

// Commands refused while a measurement runs, whatever results are held.
constexpr std::array kIdleOnlyCommands{
    cmd::kFileOpen,     cmd::kOpenPlayersData,    cmd::kSave,         cmd::kSpecialShuttleData,
    cmd::kPrint,        cmd::kPrintPreview,       cmd::kSplitTest,    cmd::kShuttleTest,
    cmd::kPlayersTest,  cmd::kSpecialShuttleTest, cmd::kCommSetup,    cmd::kSubjectInfo,
    cmd::kGraphSetup,   cmd::kCreateProtocol,     cmd::kEditProtocol, cmd::kOpenProtocol,
    cmd::kSaveProtocol,
};

}  // namespace

bool IsCommandEnabled(const ResultsStore& store, int id) {
    const bool idle = store.measurementIdle != 0;
    switch (id) {
        case cmd::kDigital:
            return idle && store.dataPresent != 0;
        case cmd::kGraph:
            return idle && store.dataPresent != 0 && store.testKind != kSpecialShuttle;
        default:
            break;
    }
    if (std::find(kIdleOnlyCommands.begin(), kIdleOnlyCommands.end(), id) !=
        kIdleOnlyCommands.end()) {
        return idle;
    }
    // Any id not handled above, including an unknown one, stays enabled.
    return true;
}

}  // namespace kd
