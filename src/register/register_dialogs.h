// The register's two dialogs, which the window implements and tests script.
#pragma once

#include <optional>
#include <string>

#include "register/subject_register.h"
#include "register/subject_register_model.h"

namespace kd {

class RegisterDialogs {
  public:
    virtual ~RegisterDialogs() = default;
    // Lets the user find, create and edit subjects through model and pick
    // one: its id, or nothing when the user cancelled. model.selected() is
    // the subject to show first, if any.
    virtual std::optional<std::string> ChooseSubject(SubjectRegisterModel& model) = 0;
    // Where the open dialog starts: the subject's folder is offered only when
    // subjectDescription is not empty.
    virtual LoadSource ChooseLoadSource(const std::string& subjectDescription) = 0;
};

}  // namespace kd
