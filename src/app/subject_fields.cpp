#include "app/subject_fields.h"

#include <functional>

namespace kd {

namespace {

std::optional<FieldError> CheckText(int controlId, const std::string& text, std::string& value) {
    if (auto message = ValidateTextLength(text, kMaxSubjectTextCharacters)) {
        return FieldError{controlId, std::move(*message)};
    }
    value = text;
    return std::nullopt;
}

std::optional<FieldError> CheckInteger(int controlId, const std::string& text, int32_t max,
                                       int32_t& value) {
    if (auto message = ValidateIntegerField(text, 0, max, value)) {
        return FieldError{controlId, std::move(*message)};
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

std::optional<FieldError> AcceptSubjectFields(const SubjectFieldTexts& texts,
                                              SubjectInfo& subject) {
    SubjectInfo edited = subject;
    const std::function<std::optional<FieldError>()> checks[] = {
        [&] { return CheckText(kSubjectNameControl, texts.name, edited.subjectName); },
        [&] {
            return CheckInteger(kSubjectAgeControl, texts.age, kMaxSubjectAge, edited.subjectAge);
        },
        [&] {
            return CheckInteger(kSubjectWeightControl, texts.weight, kMaxSubjectWeight,
                                edited.subjectWeight);
        },
        [&] {
            return CheckInteger(kSubjectHeightControl, texts.height, kMaxSubjectHeight,
                                edited.subjectHeight);
        },
        [&] { return CheckText(kSubjectComment1Control, texts.comment1, edited.subjectComment1); },
        [&] { return CheckText(kSubjectComment3Control, texts.comment3, edited.subjectComment3); },
        [&] { return CheckText(kSubjectComment2Control, texts.comment2, edited.subjectComment2); },
    };
    for (const auto& check : checks) {
        if (auto error = check()) {
            return error;
        }
    }
    edited.subjectSex = texts.sex == kFemale || texts.sex == kMale ? texts.sex : kNoSexChecked;
    subject = edited;
    return std::nullopt;
}

}  // namespace kd
