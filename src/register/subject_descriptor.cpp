/*
 * Reads and writes a subject's descriptor text. ParseSubjectDescriptor walks the text line by line
 * and stops at the first error. The first line must be the magic text with the supported version.
 * Each later non-blank line is key=value: its key is matched against kKeys and StoreField stores
 * its value. After the last line every key must have been seen, and then ValidateSubject judges
 * the record. EncodeSubjectDescriptor writes the same keys in kKeys order, so a record that
 * ValidateSubject accepts has no line breaks and parses back to itself.
 */
#include "register/subject_descriptor.h"

#include <array>
#include <charconv>

namespace kd {

namespace {

// Field, kKeys and the values array in EncodeSubjectDescriptor must list the fields in the same
// order, because a key's index in kKeys is cast to Field.
enum class Field { kName, kSex, kBirthDate, kHeight, kWeight, kComment1, kComment2, kComment3 };
constexpr std::array<std::string_view, 8> kKeys = {"name",   "sex",      "birthDate", "height",
                                                   "weight", "comment1", "comment2",  "comment3"};

std::string MagicLine() {
    return std::string(kSubjectDescriptorMagic) + " " + std::to_string(kSubjectDescriptorVersion);
}

std::string LineError(size_t line, const std::string& what) {
    return "line " + std::to_string(line) + ": " + what;
}

// The whole text must be the number. Empty text, a leading space or '+', and trailing characters
// are refused; "-5" is read as -5, and a value outside int32_t's range fails with an errc.
bool ParseInt(std::string_view text, int32_t& value) {
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return !text.empty() && error == std::errc() && end == text.data() + text.size();
}

// Empty when value was stored into the field.
std::string StoreField(Field field, std::string_view value, SubjectRecord& subject) {
    switch (field) {
        case Field::kName:
            subject.name = value;
            return {};
        case Field::kBirthDate:
            subject.birthDate = value;
            return {};
        case Field::kComment1:
            subject.comment1 = value;
            return {};
        case Field::kComment2:
            subject.comment2 = value;
            return {};
        case Field::kComment3:
            subject.comment3 = value;
            return {};
        case Field::kSex:
            // Only the form is checked here; whether sex, height and weight are in range is left
            // to ValidateSubject after all lines are read.
            return ParseInt(value, subject.sex) ? "" : "the sex is not a number";
        case Field::kHeight:
            return ParseInt(value, subject.height) ? "" : "the height is not a number";
        case Field::kWeight:
            return ParseInt(value, subject.weight) ? "" : "the weight is not a number";
    }
    return {};
}

// Checks the magic line; empty when it names a version this program reads.
std::string CheckMagic(std::string_view line) {
    // For a magic text M, "M 1" passes and "M 2" gives "format version 2 is not supported". "M",
    // "M1" and "M 1 " are all "not a subject file".
    const std::string_view magic = kSubjectDescriptorMagic;
    if (line.substr(0, magic.size()) != magic || line.size() <= magic.size() ||
        line[magic.size()] != ' ') {
        return "not a subject file";
    }
    int32_t version = 0;
    if (!ParseInt(line.substr(magic.size() + 1), version)) {
        return "not a subject file";
    }
    if (version != kSubjectDescriptorVersion) {
        return "format version " + std::to_string(version) + " is not supported";
    }
    return {};
}

}  // namespace

ParsedSubject ParseSubjectDescriptor(std::string_view text) {
    ParsedSubject parsed;
    std::array<bool, kKeys.size()> seen{};
    size_t lineNumber = 0;
    // Because parsed.ok() is part of the condition, the loop ends at the first error, and only
    // that error is reported.
    while (!text.empty() && parsed.ok()) {
        const size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        // The last line may lack a newline. A trailing "\r" is dropped below, so CRLF files read
        // the same as LF files.
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        if (!line.empty() && line.back() == '\r') {
            line.remove_suffix(1);
        }
        ++lineNumber;
        if (lineNumber == 1) {
            if (std::string problem = CheckMagic(line); !problem.empty()) {
                parsed.error = LineError(lineNumber, problem);
            }
            continue;
        }
        if (line.empty()) {
            continue;
        }
        // Only the first '=' splits the line, so a value may itself hold '='. Keys are matched
        // exactly, without trimming or case folding.
        const size_t equals = line.find('=');
        if (equals == std::string_view::npos) {
            parsed.error = LineError(lineNumber, "expected key=value");
            continue;
        }
        const std::string_view key = line.substr(0, equals);
        size_t index = 0;
        while (index < kKeys.size() && kKeys[index] != key) {
            ++index;
        }
        if (index == kKeys.size()) {
            parsed.error = LineError(lineNumber, "unknown key \"" + std::string(key) + "\"");
        } else if (seen[index]) {
            parsed.error = LineError(lineNumber, "\"" + std::string(key) + "\" appears twice");
        } else {
            seen[index] = true;
            if (std::string problem =
                    StoreField(static_cast<Field>(index), line.substr(equals + 1), parsed.record);
                !problem.empty()) {
                parsed.error = LineError(lineNumber, problem);
            }
        }
    }
    if (!parsed.ok()) {
        return parsed;
    }
    // Empty text never enters the loop, so no line was counted.
    if (lineNumber == 0) {
        parsed.error = "the file is empty";
        return parsed;
    }
    // Missing keys are checked in kKeys order, and only the first missing key is reported.
    for (size_t i = 0; i < kKeys.size(); ++i) {
        if (!seen[i]) {
            parsed.error = "\"" + std::string(kKeys[i]) + "\" is missing";
            return parsed;
        }
    }
    // Not checked against today: a clock set back must not hide a subject.
    parsed.error = ValidateSubject(parsed.record);
    return parsed;
}

std::string EncodeSubjectDescriptor(const SubjectRecord& subject) {
    const std::array<std::string, kKeys.size()> values = {subject.name,
                                                          std::to_string(subject.sex),
                                                          subject.birthDate,
                                                          std::to_string(subject.height),
                                                          std::to_string(subject.weight),
                                                          subject.comment1,
                                                          subject.comment2,
                                                          subject.comment3};
    // Every key is written, an empty value as "key=", and each line ends with "\n" only.
    std::string text = MagicLine() + "\n";
    for (size_t i = 0; i < kKeys.size(); ++i) {
        text.append(kKeys[i]).append("=").append(values[i]).append("\n");
    }
    return text;
}

}  // namespace kd
