// A copy of finished results not yet saved, kept in the data folder so that a
// crash or a power cut between the end of a run and Save loses nothing. It
// is an ordinary data file under a name the open dialogs do not list, and it
// exists only while the results it holds are neither saved nor discarded.
#pragma once

#include <string>

#include "app/app_state.h"
#include "base/prompts.h"
#include "datafiles/data_file_format.h"

namespace kd {

// "recovery.gate.unsaved" and its kin in the data folder.
std::string RecoveryPath(const std::string& dataFolder, DataFileKind kind);

// After the held results changed (a run ended, a shuttle was dropped, a test
// began): writes them atomically while they are finished and unsaved,
// otherwise removes the copy. False when the copy could not be written.
bool KeepUnsavedResults(AppState& app);
// Removes the copy once nothing unsaved is held: after a save or an open.
void ForgetSavedResults(const AppState& app);
// The user let the results go.
void RemoveRecovery(const std::string& dataFolder);

// "Restore the unsaved results of <date> <time> (<athlete>, <test>)?"; a
// copy without a name names the test alone.
std::string RestoreQuestion(const ResultsStore& store, const SubjectInfo& subject);

// At start, when the data folder holds a readable copy: asks RestoreQuestion. Yes loads the results
// as unsaved, so that the copy stays until they are saved; No removes the copy. True when results
// were restored.
bool OfferRecovery(AppState& app, Prompts& prompts);

}  // namespace kd
