#include "app/subject_info_command.h"

namespace kd {

void RunSubjectInfo(AppState& app, SubjectRegister& subjectRegister,
                    const std::function<void()>& showSubjectDialog) {
    if (!app.subjectRegisterInUse) {
        showSubjectDialog();
        return;
    }
    if (subjectRegister.RostraSubjectDialog()) {
        subjectRegister.RostraNaplnSDA(app.subject.subjectName);
    }
}

}  // namespace kd
