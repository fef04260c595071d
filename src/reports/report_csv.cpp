/*
 * Turns a report table into CSV text and writes it to a file. BuildReportCsv makes a title line
 * from the column headers and then one line per row. ReportCsvWithFacts puts the subject's facts
 * in front of that text. SaveReportCsv and ExportCsvFile write through WriteFileAtomically and
 * show the file-save message when the write fails.
 */
#include "reports/report_csv.h"

#include <string_view>

#include "datafiles/atomic_file.h"
#include "datafiles/file_messages.h"
#include "reports/date_line.h"
#include "reports/report_text.h"
#include "reports/subject_facts.h"

namespace kd {

namespace {

// Joins the non-empty trimmed lines of a header with single blanks. "SPLIT\nDISTANCE\n(m)" gives
// "SPLIT DISTANCE (m)", and "Shuttle\nNo\n" drops its empty last line to give "Shuttle No".
std::string ColumnTitle(std::string_view header) {
    std::string title;
    while (true) {
        const size_t end = header.find('\n');
        const std::string_view line = TrimWhitespace(header.substr(0, end));
        if (!line.empty()) {
            if (!title.empty()) {
                title += ' ';
            }
            title += line;
        }
        if (end == std::string_view::npos) {
            return title;
        }
        // Drops the line just read and its newline. The text after the last newline ends the loop
        // above.
        header.remove_prefix(end + 1);
    }
}

}  // namespace

void AppendCsvField(std::string& csv, std::string_view field) {
    if (field.find_first_of(",\"\r\n") == std::string_view::npos) {
        csv += field;
        return;
    }
    // Inside quotes each quote is doubled, so a"b becomes "a""b".
    csv += '"';
    for (const char c : field) {
        if (c == '"') {
            csv += '"';
        }
        csv += c;
    }
    csv += '"';
}

std::string BuildReportCsv(const ReportTable& table) {
    std::string csv;
    for (int column = 0; column < table.ColumnCount(); ++column) {
        if (column > 0) {
            csv += ',';
        }
        AppendCsvField(csv, ColumnTitle(table.Columns()[static_cast<size_t>(column)].header));
    }
    csv += "\r\n";
    for (int row = 0; row < table.RowCount(); ++row) {
        for (int column = 0; column < table.ColumnCount(); ++column) {
            if (column > 0) {
                csv += ',';
            }
            const std::string_view text = table.Cell(row, column);
            // Column 0 holds labels and names, which keep their commas.
            const auto number = column > 0 ? NumberWithPoint(text) : std::nullopt;
            AppendCsvField(csv, number ? std::string_view(*number) : TrimWhitespace(text));
        }
        csv += "\r\n";
    }
    return csv;
}

std::string ReportCsvWithFacts(const ReportSources& sources) {
    const SubjectInfo& subject = sources.subject;
    // An age, height or weight of 0 or less leaves its field empty. Sex 1 is Male and any other
    // value is Female.
    const auto given = [](int32_t value) { return value > 0 ? std::to_string(value) : ""; };
    const std::string values[] = {
        subject.subjectName,          subject.subjectSex == 1 ? "Male" : "Female",
        given(subject.subjectAge),    given(subject.subjectHeight),
        given(subject.subjectWeight), TestName(sources.store),
        StartName(sources.store),     DateAndTime(sources.store.startTime)};
    std::string csv = "Name,Sex,Age (y),Height (cm),Weight (kg),Test,Start,Date\r\n";
    for (size_t field = 0; field < std::size(values); ++field) {
        if (field > 0) {
            csv += ',';
        }
        AppendCsvField(csv, values[field]);
    }
    // The first CRLF ends the values line and the second leaves the empty line before the table.
    return csv + "\r\n\r\n" + BuildReportCsv(sources.table);
}

namespace {

bool SaveCsv(const std::string& path, const std::string& csv, Prompts& prompts) {
    if (!WriteFileAtomically(path, csv)) {
        prompts.ShowMessage(kFileSaveError);
        return false;
    }
    return true;
}

}  // namespace

bool SaveReportCsv(const std::string& path, const ReportTable& table, Prompts& prompts) {
    return SaveCsv(path, BuildReportCsv(table), prompts);
}

bool ExportCsvFile(const std::string& csv, const std::string& folder, FileDialogs& files,
                   Prompts& prompts, StatusLine& status) {
    FileDialogRequest request;
    request.filter = "CSV Files (*.csv)|*.csv||";
    request.initialFolder = folder;
    request.defaultExtension = ".csv";
    const auto path = files.AskSaveFileName(request);
    // A cancelled dialog gives no path, so nothing is written and no message is shown. The status
    // line changes only after a successful write.
    if (!path || !SaveCsv(*path, csv, prompts)) {
        return false;
    }
    status.ShowStatus(ExportedTo(*path));
    return true;
}

}  // namespace kd
