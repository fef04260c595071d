// Subject info: who is being tested, from the subject register or, when it
// is not in use, from the built-in subject dialog; and how the register's
// choice labels the data.
#pragma once

#include <functional>
#include <string>

#include "app/app_state.h"
#include "history/athlete_history.h"
#include "register/subject_register.h"

namespace kd {

// showSubjectDialog edits app.subject; the caller repaints afterwards
// whatever the user chose. A subject confirmed in the register labels the
// data only while they are unsaved: saved or loaded data keep their own.
void RunSubjectInfo(AppState& app, SubjectRegister& subjectRegister,
                    const std::function<void()>& showSubjectDialog);

// Every subject field from the register's selection, the age on the data's
// test day; empty fields without a selection.
void LabelWithSelectedSubject(AppState& app, SubjectRegister& subjectRegister);

// A test has just started: its data belong to the selected subject, not to
// whoever the previous data belonged to.
void LabelNewRun(AppState& app, SubjectRegister& subjectRegister);
// After a test command: labels the data as LabelNewRun does when the command
// started a test (it may have been cancelled or refused). True when it did.
bool LabelRunIfStarted(AppState& app, SubjectRegister& subjectRegister);

// The register is in use and has a subject selected.
bool SubjectSelected(const AppState& app, SubjectRegister& subjectRegister);

// The runs in the selected subject's folder. A folder without the register's
// descriptor still belongs to the subject selected, who then names it.
AthleteHistory ReadSelectedSubjectHistory(SubjectRegister& subjectRegister);

// The name the special shuttle's athlete starts with: the selected subject's,
// or the subject fields' own when the register is not in use.
std::string SelectedSubjectName(const AppState& app, const SubjectRegister& subjectRegister);

}  // namespace kd
