/*
 * Tests the commands that put a register's selected subject into AppState's subject fields, and
 * how they are gated. The fixture gives the ScriptedRegister one subject and gives state->subject
 * a different one, so each test can tell by name, height or weight which of the two ended up in
 * the fields. Labelling takes the register's description as the name, while SelectedSubjectName
 * returns the bare name. Whether the register's subject is used at all depends on
 * state->subjectRegisterInUse, the register's valid flag, and for RunSubjectInfo on whether the
 * data is already saved.
 */
#include "app/subject_info_command.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "scripted_register.h"

namespace kd {
namespace {

using test::ScriptedRegister;

class SubjectInfoCommandTest : public ::testing::Test {
  protected:
    SubjectInfoCommandTest() {
        subjects.subject = {"Kral Peter", 1, "2004-05-10", 182, 75, "fast", "", ""};
        // ExpectPeter checks that this description, not the record's bare name, becomes
        // subjectName.
        subjects.description = "Kral Peter (2004)";
        state->store.startTime = 1'718'000'000;  // June 2024
        state->subject = {"From file", 0, 20, 170, 60, "", "", ""};
    }

    void ExpectPeter() const {
        EXPECT_EQ(state->subject.subjectName, "Kral Peter (2004)");
        EXPECT_EQ(state->subject.subjectSex, 1);
        EXPECT_EQ(state->subject.subjectAge, 20);
        EXPECT_EQ(state->subject.subjectHeight, 182);
        EXPECT_EQ(state->subject.subjectWeight, 75);
        EXPECT_EQ(state->subject.subjectComment1, "fast");
    }

    std::unique_ptr<AppState> state = std::make_unique<AppState>();
    ScriptedRegister subjects;
};

TEST_F(SubjectInfoCommandTest, AChosenSubjectLabelsOnlyUnsavedData) {
    // With saved data, a confirmed choice still leaves the fields as loaded from the file; only
    // unsaved data takes the chosen subject.
    for (const int32_t saved : {0, 1}) {
        SCOPED_TRACE(saved ? "saved" : "unsaved");
        state->store.dataSaved = saved;
        // Reset on each pass, so the saved case does not see the subject labelled by the unsaved
        // one.
        state->subject = {"From file", 0, 20, 170, 60, "", "", ""};
        subjects.dialogConfirms = true;

        // The callback must not run in either case; if it does, the test fails.
        RunSubjectInfo(*state, subjects, [] { FAIL() << "the register is in use"; });

        if (saved) {
            EXPECT_EQ(state->subject.subjectName, "From file");
            EXPECT_EQ(state->subject.subjectHeight, 170);
        } else {
            ExpectPeter();
        }
    }
}

TEST_F(SubjectInfoCommandTest, ACancelledChoiceLeavesTheFields) {
    state->store.dataSaved = false;
    subjects.dialogConfirms = false;
    // A refused choice keeps the fields as they were, weight 60 included.
    RunSubjectInfo(*state, subjects, [] {});
    EXPECT_EQ(state->subject.subjectName, "From file");
    EXPECT_EQ(state->subject.subjectWeight, 60);
}

TEST_F(SubjectInfoCommandTest, ANewRunBelongsToTheSelectedSubjectOrToNobody) {
    subjects.valid = true;
    // A valid register labels the new run with the selected subject.
    LabelNewRun(*state, subjects);
    ExpectPeter();

    subjects.valid = false;
    // An invalid register clears the fields, leaving an empty name and zero height.
    LabelNewRun(*state, subjects);
    EXPECT_EQ(state->subject.subjectName, "");
    EXPECT_EQ(state->subject.subjectHeight, 0);

    // Without the register the built-in dialog's fields stay for every run.
    state->subjectRegisterInUse = false;
    state->subject.subjectName = "Typed";
    LabelNewRun(*state, subjects);
    EXPECT_EQ(state->subject.subjectName, "Typed");
}

TEST_F(SubjectInfoCommandTest, TheSpecialShuttlesAthleteIsTheSelectedSubject) {
    subjects.valid = true;
    // Returns the record's bare name, not the description used for labelling, and falls back to
    // the typed fields only when the register is not in use.
    EXPECT_EQ(SelectedSubjectName(*state, subjects), "Kral Peter");
    subjects.valid = false;
    EXPECT_EQ(SelectedSubjectName(*state, subjects), "");
    state->subjectRegisterInUse = false;
    EXPECT_EQ(SelectedSubjectName(*state, subjects), "From file");
}

TEST_F(SubjectInfoCommandTest, OnlyATestThatStartedTakesTheSelectedSubject) {
    subjects.valid = true;
    state->store.measurementIdle = true;  // the dialog was cancelled
    // A false return leaves the fields alone; only a started test takes the selected subject.
    EXPECT_FALSE(LabelRunIfStarted(*state, subjects));
    EXPECT_EQ(state->subject.subjectName, "From file");

    state->store.measurementIdle = false;
    EXPECT_TRUE(LabelRunIfStarted(*state, subjects));
    ExpectPeter();
}

TEST_F(SubjectInfoCommandTest, ASubjectIsSelectedOnlyInTheRegisterInUse) {
    struct Case {
        bool inUse;
        bool valid;
        bool selected;
    };
    for (const Case& c :
         {Case{true, true, true}, Case{true, false, false}, Case{false, true, false}}) {
        state->subjectRegisterInUse = c.inUse;
        subjects.valid = c.valid;
        EXPECT_EQ(SubjectSelected(*state, subjects), c.selected) << c.inUse << c.valid;
    }
}

TEST_F(SubjectInfoCommandTest, AFolderWithoutADescriptorIsTheSelectedSubjectsHistory) {
    subjects.subjectFolder = "/nowhere/without/descriptor";
    // Without a descriptor the history still carries the register's description as its subject.
    EXPECT_EQ(ReadSelectedSubjectHistory(subjects).subject, "Kral Peter (2004)");
}

}  // namespace
}  // namespace kd
