// The built-in subject dialog's rules, without its window.
#include "app/subject_fields.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <tuple>

namespace kd {
namespace {

// Same tuple of all eight members as the dialog tests, so a whole subject is compared in one step.
auto Fields(const SubjectInfo& s) {
    return std::tie(s.subjectName, s.subjectSex, s.subjectAge, s.subjectHeight, s.subjectWeight,
                    s.subjectComment1, s.subjectComment2, s.subjectComment3);
}

SubjectInfo Sample() {
    return {"Ann Runner", 0, 24, 170, 60, "club", "indoor", "spikes"};
}

// Numbers come back as decimal text, while the sex stays a number that the dialog maps to its
// radio buttons.
TEST(SubjectFields, OpenShowsEveryFieldAndTheStoredSex) {
    const SubjectFieldTexts texts = OpenSubjectFields(Sample());
    EXPECT_EQ(texts.name, "Ann Runner");
    EXPECT_EQ(texts.age, "24");
    EXPECT_EQ(texts.weight, "60");
    EXPECT_EQ(texts.height, "170");
    EXPECT_EQ(texts.comment1, "club");
    EXPECT_EQ(texts.comment2, "indoor");
    EXPECT_EQ(texts.comment3, "spikes");
    EXPECT_EQ(texts.sex, kFemale);
}

// Sixty-six characters is the longest accepted name, and 130 and 300 are the highest accepted age
// and height.
TEST(SubjectFields, OkCopiesEveryFieldAtTheUpperBounds) {
    SubjectInfo subject = Sample();
    SubjectFieldTexts texts = OpenSubjectFields(subject);
    texts.name = std::string(66, 'n');
    texts.age = "130";
    texts.weight = "200";
    texts.height = "300";
    texts.comment2 = "wet track";
    texts.sex = kMale;

    // A null optional means the texts were accepted and written into subject.
    EXPECT_EQ(AcceptSubjectFields(texts, subject), std::nullopt);
    EXPECT_EQ(Fields(subject), Fields(SubjectInfo{std::string(66, 'n'), kMale, 130, 300, 200,
                                                  "club", "wet track", "spikes"}));
}

TEST(SubjectFields, NeitherSexCheckedStoresMinusOne) {
    SubjectInfo subject = Sample();
    // Seven is neither female nor male. Open passes it through unchanged, but accept stores
    // kNoSexChecked, because no button matches it.
    subject.subjectSex = 7;  // from a data file
    SubjectFieldTexts texts = OpenSubjectFields(subject);
    ASSERT_EQ(texts.sex, 7);

    EXPECT_EQ(AcceptSubjectFields(texts, subject), std::nullopt);
    EXPECT_EQ(subject.subjectSex, kNoSexChecked);
}

struct RefusedCase {
    const char* name;
    std::function<void(SubjectFieldTexts&)> edit;
    SubjectField control;
    const char* message;
};

// Each case starts from a fresh sample and also changes comment1 and sex to valid values, so an
// unchanged subject proves that nothing was copied before the refusal.
TEST(SubjectFields, OkRefusesTheFirstBadFieldInExchangeOrderAndCopiesNothing) {
    const RefusedCase cases[] = {
        {"age above", [](auto& t) { t.age = "131"; }, SubjectField::kAge,
         "Please enter an integer between 0 and 130."},
        {"age below", [](auto& t) { t.age = "-1"; }, SubjectField::kAge,
         "Please enter an integer between 0 and 130."},
        {"weight empty", [](auto& t) { t.weight = ""; }, SubjectField::kWeight,
         "Please enter an integer."},
        {"height above", [](auto& t) { t.height = "301"; }, SubjectField::kHeight,
         "Please enter an integer between 0 and 300."},
        {"height not a number", [](auto& t) { t.height = "tall"; }, SubjectField::kHeight,
         "Please enter an integer."},
        {"long name", [](auto& t) { t.name = std::string(67, 'n'); }, SubjectField::kName,
         "Please enter no more than 66 characters."},
        {"comment 3 before comment 2",
         [](auto& t) {
             // Both comments are too long, and the error names comment3, so comment3 is checked
             // before comment2.
             t.comment2 = std::string(67, 'b');
             t.comment3 = std::string(67, 'c');
         },
         SubjectField::kComment3, "Please enter no more than 66 characters."},
        {"name before age",
         [](auto& t) {
             // Name and age are both bad, and the name is reported, so the name is checked before
             // the age.
             t.name = std::string(67, 'n');
             t.age = "x";
         },
         SubjectField::kName, "Please enter no more than 66 characters."},
        {"comment 1", [](auto& t) { t.comment1 = std::string(67, 'a'); }, SubjectField::kComment1,
         "Please enter no more than 66 characters."},
        {"comment 2", [](auto& t) { t.comment2 = std::string(67, 'b'); }, SubjectField::kComment2,
         "Please enter no more than 66 characters."},
    };
    for (const RefusedCase& c : cases) {
        // All cases share one test, so the trace names the case that failed.
        SCOPED_TRACE(c.name);
        SubjectInfo subject = Sample();
        SubjectFieldTexts texts = OpenSubjectFields(subject);
        texts.comment1 = "changed before the bad field";
        texts.sex = kMale;
        c.edit(texts);

        const auto error = AcceptSubjectFields(texts, subject);
        // Stops before error is dereferenced when accept wrongly succeeds.
        ASSERT_TRUE(error);
        EXPECT_EQ(error->field, c.control);
        EXPECT_EQ(error->message, c.message);
        EXPECT_EQ(Fields(subject), Fields(Sample()));
    }
}

TEST(SubjectFields, TextLimitsCountCharactersNotBytes) {
    std::string accented;
    for (size_t i = 0; i < kMaxSubjectTextCharacters; ++i) {
        // Each pair of bytes is one two-byte character, so the name has exactly the limit in
        // characters but twice that in bytes; acceptance shows the limit counts characters.
        accented += "\xC3\xA9";
    }
    SubjectInfo subject;
    SubjectFieldTexts texts = OpenSubjectFields(subject);
    texts.name = accented;
    EXPECT_EQ(AcceptSubjectFields(texts, subject), std::nullopt);
    EXPECT_EQ(subject.subjectName, accented);
}

}  // namespace
}  // namespace kd
