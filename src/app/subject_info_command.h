// Subject info: who is being tested, from the subject register or, when it
// is not in use, from the built-in subject dialog.
#pragma once

#include <functional>

#include "app/app_state.h"
#include "register/subject_register.h"

namespace kd {

// showSubjectDialog edits app.subject; the caller repaints afterwards
// whatever the user chose.
void RunSubjectInfo(AppState& app, SubjectRegister& subjectRegister,
                    const std::function<void()>& showSubjectDialog);

}  // namespace kd
