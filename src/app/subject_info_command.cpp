/*
 * Links the subject register to the subject fields held in AppState. When the register is not in
 * use, the built-in dialog edits app.subject directly. When it is in use, the register's selection
 * is copied into app.subject: the age is taken on the data's start time, and the name is replaced
 * by the register's description of the selection.
 */
#include "app/subject_info_command.h"

#include "register/subject_fields_of_record.h"

namespace kd {

void RunSubjectInfo(AppState& app, SubjectRegister& subjectRegister,
                    const std::function<void()>& showSubjectDialog) {
    if (!app.subjectRegisterInUse) {
        showSubjectDialog();
        return;
    }
    // A choice made while the results are saved leaves their labels alone.
    if (subjectRegister.ChooseInDialog() && !app.store.dataSaved) {
        LabelWithSelectedSubject(app, subjectRegister);
    }
}

void LabelWithSelectedSubject(AppState& app, SubjectRegister& subjectRegister) {
    const SubjectRecord* subject = subjectRegister.SelectedSubject();
    if (subject == nullptr) {
        // Resets to a default SubjectInfo instead of keeping the previous athlete's fields.
        app.subject = SubjectInfo{};
        return;
    }
    app.subject = SubjectFieldsOf(*subject, app.store.startTime);
    app.subject.subjectName = subjectRegister.DescribeSelection();
}

void LabelNewRun(AppState& app, SubjectRegister& subjectRegister) {
    if (app.subjectRegisterInUse) {
        LabelWithSelectedSubject(app, subjectRegister);
    }
}

bool LabelRunIfStarted(AppState& app, SubjectRegister& subjectRegister) {
    // A store that is still idle after a test command means no run started, so nothing is
    // relabelled.
    if (app.store.measurementIdle) {
        return false;
    }
    LabelNewRun(app, subjectRegister);
    return true;
}

bool SubjectSelected(const AppState& app, SubjectRegister& subjectRegister) {
    return app.subjectRegisterInUse && subjectRegister.HasSelection();
}

AthleteHistory ReadSelectedSubjectHistory(SubjectRegister& subjectRegister) {
    AthleteHistory history = ReadAthleteHistory(subjectRegister.SelectedFolder());
    // A history with no subject name of its own takes the register's description.
    if (history.subject.empty()) {
        history.subject = subjectRegister.DescribeSelection();
    }
    return history;
}

std::string SelectedSubjectName(const AppState& app, const SubjectRegister& subjectRegister) {
    if (!app.subjectRegisterInUse) {
        return app.subject.subjectName;
    }
    const SubjectRecord* subject = subjectRegister.SelectedSubject();
    return subject ? subject->name : std::string();
}

}  // namespace kd
