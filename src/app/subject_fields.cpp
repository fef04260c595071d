/*
 * Applies the subject dialog's field rules without any widgets. OpenSubjectFields turns a
 * SubjectInfo into the texts the fields start with, and AcceptSubjectFields checks edited texts
 * and writes them back. Acceptance works on a copy and runs a fixed list of checks, returning the
 * first FieldError it meets, so the subject changes only when every check passes.
 */
#include "app/subject_fields.h"

#include <functional>

namespace kd {

namespace {

// Copies text into value only after ValidateTextLength returns no message; a text that is too long
// leaves value alone, and the error names the field.
std::optional<FieldError<SubjectField>> CheckText(SubjectField field, const std::string& text,
                                                  std::string& value) {
    if (auto message = ValidateTextLength(text, kMaxSubjectTextCharacters)) {
        return FieldError<SubjectField>{field, std::move(*message)};
    }
    value = text;
    return std::nullopt;
}

// The range is 0 to max. ValidateIntegerField writes value itself, so this helper only wraps its
// message into a FieldError.
std::optional<FieldError<SubjectField>> CheckInteger(SubjectField field, const std::string& text,
                                                     int32_t max, int32_t& value) {
    if (auto message = ValidateIntegerField(text, 0, max, value)) {
        return FieldError<SubjectField>{field, std::move(*message)};
    }
    return std::nullopt;
}

}  // namespace

SubjectFieldTexts OpenSubjectFields(const SubjectInfo& subject) {
    return {subject.subjectName,
            std::to_string(subject.subjectAge),
            std::to_string(subject.subjectWeight),
            std::to_string(subject.subjectHeight),
            subject.subjectComment1,
            subject.subjectComment2,
            subject.subjectComment3,
            subject.subjectSex};
}

std::optional<FieldError<SubjectField>> AcceptSubjectFields(const SubjectFieldTexts& texts,
                                                            SubjectInfo& subject) {
    SubjectInfo edited = subject;
    // Each entry captures edited by reference, so successful checks fill the copy in turn. Comment
    // 3 is checked before comment 2, so when both are bad the error names comment 3.
    const std::function<std::optional<FieldError<SubjectField>>()> checks[] = {
        [&] { return CheckText(SubjectField::kName, texts.name, edited.subjectName); },
        [&] {
            return CheckInteger(SubjectField::kAge, texts.age, kMaxSubjectAge, edited.subjectAge);
        },
        [&] {
            return CheckInteger(SubjectField::kWeight, texts.weight, kMaxSubjectWeight,
                                edited.subjectWeight);
        },
        [&] {
            return CheckInteger(SubjectField::kHeight, texts.height, kMaxSubjectHeight,
                                edited.subjectHeight);
        },
        [&] { return CheckText(SubjectField::kComment1, texts.comment1, edited.subjectComment1); },
        [&] { return CheckText(SubjectField::kComment3, texts.comment3, edited.subjectComment3); },
        [&] { return CheckText(SubjectField::kComment2, texts.comment2, edited.subjectComment2); },
    };
    for (const auto& check : checks) {
        if (auto error = check()) {
            return error;
        }
    }
    // Only 0 and 1 are kept; any other value, for example 2, becomes kNoSexChecked.
    edited.subjectSex = texts.sex == kFemale || texts.sex == kMale ? texts.sex : kNoSexChecked;
    subject = edited;
    return std::nullopt;
}

}  // namespace kd
