// Subject info: who is being tested, from the subject register or, when it
// is not in use, from the built-in subject dialog; and how the register's
// choice labels the data.
#pragma once

#include <functional>
#include <string>

#include "app/app_state.h"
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

// The name the special shuttle's athlete starts with: the selected subject's,
// or the subject fields' own when the register is not in use.
std::string SelectedSubjectName(const AppState& app, const SubjectRegister& subjectRegister);

}  // namespace kd
