/*
 * Turns the bytes of a subject CSV file into subject records and per-line errors. The bytes are
 * read as UTF-8 when they decode as UTF-8, with a byte order mark dropped, and otherwise converted
 * from Windows-1252. The separator is chosen from the first record's unquoted commas and
 * semicolons. CsvReader then yields one record at a time with its starting line number and
 * recovers from quoting errors by skipping past a line. Blank records and a leading "name" header
 * are skipped, and every other record becomes either a row or an error.
 */
#include "register/subject_csv.h"

#include "datafiles/text_codec.h"
#include "register/case_fold.h"

namespace kd {

namespace {

// The columns are name, sex, birth date, height and weight. Fewer columns are allowed, and the
// missing ones read as empty.
constexpr size_t kColumns = 5;

struct CsvRecord {
    size_t line = 0;
    std::vector<std::string> fields;
    std::string error;
};

std::string AsUtf8(std::string_view bytes) {
    if (DecodeUtf8(bytes)) {
        constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
        // The mark is stripped so that the first header cell reads "name" and IsHeader can match
        // it.
        if (bytes.substr(0, kByteOrderMark.size()) == kByteOrderMark) {
            bytes.remove_prefix(kByteOrderMark.size());
        }
        return std::string(bytes);
    }
    // Text that is not valid UTF-8 is converted from Windows-1252.
    return Windows1252ToUtf8(bytes);
}

char DetectSeparator(std::string_view text) {
    size_t commas = 0;
    size_t semicolons = 0;
    bool quoted = false;
    for (const char c : text) {
        // Quotes toggle a flag, so separators inside a quoted cell are not counted, and a newline
        // inside quotes does not end the first record.
        if (c == '"') {
            quoted = !quoted;
        } else if (!quoted && c == '\n') {
            break;
        } else if (!quoted) {
            commas += c == ',';
            semicolons += c == ';';
        }
    }
    // For example, name;sex;"a,b" counts two semicolons and no commas, so the separator is ';'. A
    // tie, including a line with neither, gives ','.
    return semicolons > commas ? ';' : ',';
}

// Reads records one at a time; the reader stays on the text's line numbers.
class CsvReader {
  public:
    CsvReader(std::string_view text, char separator) : text_(text), separator_(separator) {}

    bool AtEnd() const { return pos_ >= text_.size(); }

    CsvRecord Next() {
        CsvRecord record;
        record.line = line_;
        recordStart_ = pos_;
        // Each record starts with one empty field, so an empty line comes back as a single empty
        // field, which IsBlank then skips.
        record.fields.emplace_back();
        while (true) {
            std::string& field = record.fields.back();
            if (Peek() == '"') {
                ++pos_;
                if (!ReadQuoted(field)) {
                    record.error = "A quoted field is not closed.";
                    ResumeAfterLine(recordStart_);
                    line_ = record.line + 1;
                    return record;
                }
                if (!AtEnd() && Peek() != separator_ && Peek() != '\n' &&
                    !(Peek() == '\r' && PeekNext() == '\n')) {
                    record.error = "There is text after a closing quote.";
                    // The rest of the offending line is skipped, and line_ counts the newline that
                    // the skip passes over.
                    ResumeAfterLine(pos_);
                    ++line_;
                    return record;
                }
            } else {
                ReadUnquoted(field);
            }
            if (AtEnd()) {
                return record;
            }
            // A CR can only reach this point when an LF follows it, since both field readers stop
            // at a CR only in that case; the pair ends the record.
            if (Peek() == '\r') {
                ++pos_;
            }
            if (Peek() == '\n') {
                ++pos_;
                ++line_;
                return record;
            }
            // Only a separator can remain here, so the record goes on with a new field. A trailing
            // separator gives a last empty field.
            ++pos_;  // the separator
            record.fields.emplace_back();
        }
    }

  private:
    char Peek() const { return pos_ < text_.size() ? text_[pos_] : '\0'; }
    char PeekNext() const { return pos_ + 1 < text_.size() ? text_[pos_ + 1] : '\0'; }

    bool ReadQuoted(std::string& field) {
        while (!AtEnd()) {
            const char c = text_[pos_++];
            if (c != '"') {
                // Newlines inside quotes stay in the field and still advance the line count, so
                // later records keep their true line numbers.
                line_ += c == '\n';
                field.push_back(c);
            } else if (Peek() == '"') {
                field.push_back('"');
                ++pos_;
            } else {
                return true;
            }
        }
        return false;
    }

    // Up to the separator or the line end; a CR before LF is not part of it.
    void ReadUnquoted(std::string& field) {
        while (!AtEnd() && Peek() != separator_ && Peek() != '\n' &&
               !(Peek() == '\r' && PeekNext() == '\n')) {
            field.push_back(text_[pos_++]);
        }
    }

    void ResumeAfterLine(size_t from) {
        const size_t end = text_.find('\n', from);
        pos_ = end == std::string_view::npos ? text_.size() : end + 1;
    }

    std::string_view text_;
    char separator_;
    size_t pos_ = 0;
    size_t recordStart_ = 0;
    size_t line_ = 1;
};

bool IsBlank(const CsvRecord& record) {
    for (const std::string& field : record.fields) {
        if (!TrimBlanks(field).empty()) {
            return false;
        }
    }
    // A record with a reader error is never blank, so a broken line that holds only spaces is
    // still reported.
    return record.error.empty();
}

bool IsHeader(const CsvRecord& record) {
    return record.error.empty() && FoldedUtf8(TrimBlanks(record.fields[0])) == U"name";
}

// Empty when text is a sex; otherwise the reason.
std::string ParseSex(std::string_view text, int32_t& sex) {
    const std::u32string folded = FoldedUtf8(text);
    // The text is case-folded, so "F", "Female" and "MALE" are accepted as well.
    if (folded == U"0" || folded == U"f" || folded == U"female") {
        sex = 0;
    } else if (folded == U"1" || folded == U"m" || folded == U"male") {
        sex = 1;
    } else if (text.empty()) {
        return "The sex is missing.";
    } else {
        return "\"" + std::string(text) + "\" is not a sex (0, 1, f, m, female or male).";
    }
    return {};
}

std::string ToSubject(const std::vector<std::string>& fields, SubjectRecord& subject) {
    // A sixth field, for example, gives "Expected at most 5 columns, found 6."
    if (fields.size() > kColumns) {
        return "Expected at most " + std::to_string(kColumns) + " columns, found " +
               std::to_string(fields.size()) + ".";
    }
    auto column = [&fields](size_t i) {
        return i < fields.size() ? TrimBlanks(fields[i]) : std::string_view();
    };
    // Every column is trimmed before use. column() returns an empty view past the end of the
    // record, so missing trailing columns read as empty.
    subject.name = column(0);
    if (std::string problem = ParseSex(column(1), subject.sex); !problem.empty()) {
        return problem;
    }
    subject.birthDate = column(2);
    if (std::string problem = ParseSubjectNumber(column(3), "height", subject.height);
        !problem.empty()) {
        return problem;
    }
    if (std::string problem = ParseSubjectNumber(column(4), "weight", subject.weight);
        !problem.empty()) {
        return problem;
    }
    // ValidateSubject runs only once every column has parsed, and its answer, empty or not, is the
    // result.
    return ValidateSubject(subject);
}

}  // namespace

SubjectCsv ParseSubjectCsv(std::string_view bytes) {
    const std::string text = AsUtf8(bytes);
    CsvReader reader(text, DetectSeparator(text));
    SubjectCsv csv;
    bool first = true;
    while (!reader.AtEnd()) {
        const CsvRecord record = reader.Next();
        if (IsBlank(record)) {
            continue;
        }
        // Only the first non-blank record is tried as a header, with trimming and case folding, so
        // " NAME " counts. A "name" row later in the file goes through ToSubject like any other
        // record.
        const bool header = first && IsHeader(record);
        first = false;
        if (header) {
            continue;
        }
        if (!record.error.empty()) {
            // An error keeps the record's starting line, and reading carries on with the next
            // record.
            csv.errors.push_back({record.line, record.error});
            continue;
        }
        CsvSubjectRow row{record.line, {}};
        if (std::string problem = ToSubject(record.fields, row.record); !problem.empty()) {
            csv.errors.push_back({record.line, std::move(problem)});
        } else {
            csv.rows.push_back(std::move(row));
        }
    }
    return csv;
}

std::string FormatRowError(const CsvRowError& error) {
    return "Line " + std::to_string(error.line) + ": " + error.message;
}

}  // namespace kd
