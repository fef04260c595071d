/*
 * Implements the setup dialogs for `measure` without a window. Each Show method opens the same
 * dialog state the window would, lays the given option texts over its fields and runs the dialog's
 * own OK check. A refused check stores its message and returns false. Measure reads that message
 * through Refusal() once the test command returns.
 */
#include "measure_dialogs.h"

#include <array>

#include "app/app_state.h"
#include "command_files.h"
#include "datafiles/protocol_file.h"
#include "history/athlete_history.h"
#include "measure/setup_dialog_rules.h"
#include "measure/split_setup.h"

namespace kd::cli {

// Walks every start configuration index and skips any with no run start mode. It returns the first
// index whose mode name equals the value exactly, so case or spacing must match the help text.
std::optional<int> StartOptionIndex(const std::string& value) {
    for (int index = 0; index < static_cast<int>(kStartConfigurationNames.size()); ++index) {
        const std::optional<RunStartMode> mode = StartModeOf(StartConfigOf(index));
        if (mode && value == RunStartModeName(*mode)) {
            return index;
        }
    }
    return std::nullopt;
}

// Always returns false, so a Show method can refuse and return in one statement; a later refusal
// replaces an earlier message.
bool MeasureDialogs::Refuse(std::string message) {
    refusal_ = std::move(message);
    return false;
}

bool MeasureDialogs::ShowSplitDialog(ResultsStore& store) {
    TestSetup& setup = store.setup;
    SplitDialogState dialog = OpenSplitDialog(setup.startConfig);
    // Without --start, the configuration already in the setup stays selected.
    if (options_.start) {
        const std::optional<int> index = StartOptionIndex(*options_.start);
        if (!index) {
            return Refuse(
                "--start takes microphone, photocell, start-block or "
                "microphone+start-block");
        }
        SelectStartConfiguration(dialog, *index);
    }
    // Fields begin as the current distances, in the text the dialog field would show.
    std::array<std::string, kSplitDistanceFields.size()> texts;
    for (size_t i = 0; i < texts.size(); ++i) {
        texts[i] = FormatFieldNumber(setup.splitDistance[i]);
    }
    if (options_.distances) {
        // Checked before the copy below, which has room only for as many distances as there are
        // fields.
        if (options_.distances->size() > texts.size()) {
            return Refuse("--distances takes at most 6 distances");
        }
        // The distances listed replace all six fields; the rest are 0.
        texts.fill("0");
        std::copy(options_.distances->begin(), options_.distances->end(), texts.begin());
    }
    // Any value the dialog's check rejects comes back as its message and is passed on unchanged.
    if (auto error = AcceptSplitDialog(dialog, texts, setup)) {
        return Refuse(std::move(error->message));
    }
    return true;
}

bool MeasureDialogs::ShowShuttleDialog(ResultsStore& store) {
    TestSetup& setup = store.setup;
    // A left-out option keeps the setup's current value, turned back into field text.
    const std::string length = options_.length.value_or(FormatFieldNumber(setup.shuttleDistance));
    const std::string segments = options_.segments.value_or(std::to_string(setup.shuttleSegments));
    if (auto error = AcceptShuttleDialog(length, segments, setup)) {
        return Refuse(std::move(error->message));
    }
    return true;
}

bool MeasureDialogs::ShowPerformDialog(const ProtocolRecords& records) {
    // Problems reading the file go to err_. Whether the test may run is decided by
    // RefusePlayersTest on the store, not by the read itself.
    if (options_.protocol) {
        FilePrompts prompts("measure", *options_.protocol, err_);
        ReadProtocolFile(*options_.protocol, records.protocol, records.store, prompts);
    }
    if (auto message = RefusePlayersTest(records.store)) {
        return Refuse(std::move(*message));
    }
    return true;
}

bool MeasureDialogs::ShowSpecialShuttleDialog(ResultsStore& store) {
    // Opening with the --subject name fills the name field as the window does; --name still
    // overrides it.
    SpecialShuttleDialogTexts texts =
        OpenSpecialShuttleDialog(store.specialShuttleSetup, options_.subjectName);
    texts.athleteName = options_.name.value_or(texts.athleteName);
    texts.shuttleCount = options_.shuttles.value_or(texts.shuttleCount);
    texts.distanceI = options_.distanceI.value_or(texts.distanceI);
    texts.distanceII = options_.distanceII.value_or(texts.distanceII);
    if (auto error = AcceptSpecialShuttleDialog(texts, store)) {
        return Refuse(std::move(error->message));
    }
    return true;
}

}  // namespace kd::cli
