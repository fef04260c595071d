/*
 * Builds a SpreadsheetML 2003 workbook as one string and writes it to disk. BuildSpreadsheetExport
 * picks the column set from the store. It writes the column widths, the info rows, three styled
 * header rows and one row per table row, with cells typed as Number or String. It then wraps this
 * body between the fixed prolog and epilog. ExportSpreadsheet writes the string atomically and
 * shows a save error when that fails.
 */
#include "reports/spreadsheet_export.h"

#include <array>
#include <cstdint>

#include "datafiles/atomic_file.h"
#include "datafiles/file_messages.h"
#include "reports/date_line.h"
#include "reports/report_text.h"

namespace kd {

namespace {

// Style 1, bold, is used by the info rows; style 2, bold on solid yellow, is used by the header
// cells. Both are referenced by their IDs below.
constexpr std::string_view kProlog =
    "<?xml version=\"1.0\"?>\n"
    "<ss:Workbook xmlns:ss=\"urn:schemas-microsoft-com:office:spreadsheet\">\n"
    "<ss:Styles>\n"
    "  <ss:Style ss:ID=\"1\">\n"
    "    <ss:Font ss:Bold=\"1\"/>\n"
    "  </ss:Style>\n"
    "  <ss:Style ss:ID=\"2\">\n"
    "    <ss:Font ss:Bold=\"1\"/>\n"
    "    <ss:Interior ss:Color=\"#FFFF00\" ss:Pattern=\"Solid\"/>\n"
    "  </ss:Style>\n"
    "</ss:Styles>\n"
    "<ss:Worksheet ss:Name=\"Sheet1\">\n";

constexpr std::string_view kEpilog =
    "</ss:Worksheet>\n"
    "</ss:Workbook>\n";

// Each column header is split into exactly this many spreadsheet rows.
constexpr int kHeaderLines = 3;

// Character data. Control characters other than tab, line feed and carriage
// return cannot appear in an XML document at all, so they become U+FFFD.
std::string Escaped(std::string_view text) {
    std::string xml;
    xml.reserve(text.size());
    for (const char c : text) {
        switch (c) {
            case '&':
                xml += "&amp;";
                break;
            case '<':
                xml += "&lt;";
                break;
            case '>':
                xml += "&gt;";
                break;
            default:
                // The byte is compared as unsigned, so UTF-8 bytes of 0x80 and above pass
                // unchanged. Only C0 control characters other than tab, line feed and carriage
                // return are replaced.
                if (static_cast<unsigned char>(c) < 0x20 && c != '\t' && c != '\n' && c != '\r') {
                    // The three-byte UTF-8 encoding of U+FFFD.
                    xml += "\xEF\xBF\xBD";
                } else {
                    xml += c;
                }
        }
    }
    return xml;
}

// Splits at "\n" into exactly kHeaderLines pieces. Missing lines are empty and text after a third
// line break is dropped: "Lap" gives "Lap", "" and "".
std::array<std::string_view, kHeaderLines> HeaderLines(std::string_view header) {
    std::array<std::string_view, kHeaderLines> lines{};
    for (auto& line : lines) {
        const size_t end = header.find('\n');
        line = header.substr(0, end);
        header = end == std::string_view::npos ? std::string_view() : header.substr(end + 1);
    }
    return lines;
}

void AppendInfoRow(std::string& body, std::string_view text) {
    body += "    <ss:Row ss:StyleID=\"1\"><ss:Cell><ss:Data ss:Type=\"String\">";
    body += Escaped(text);
    body += " </ss:Data></ss:Cell></ss:Row>\n";
}

void AppendDataCell(std::string& body, int column, std::string_view cell) {
    const std::string_view text = TrimWhitespace(cell);
    // Only numbers are rewritten: the list shows them with the locale's
    // decimal separator. Labels and names keep their commas, and a label in a
    // number column (" Total time:") stays text.
    const auto number = column > 0 ? NumberWithPoint(text) : std::nullopt;
    body += "      <ss:Cell><ss:Data ss:Type=\"";
    body += number ? "Number" : "String";
    body += "\">";
    body += Escaped(number ? std::string_view(*number) : text);
    body += "</ss:Data></ss:Cell>\n";
}

}  // namespace

ColumnSet ExportColumnSet(const ResultsStore& store) {
    // Players data wins over the test kind; only non-players data looks at kSpecialShuttle.
    if (store.playersTest) {
        return playersColumns;
    }
    if (store.testKind == kSpecialShuttle) {
        return specialShuttleColumns;
    }
    return splitColumns;
}

std::string BuildSpreadsheetExport(const ReportTable& table, const ResultsStore& store,
                                   const SubjectInfo& subject) {
    const ColumnSet columns = ExportColumnSet(store);
    std::string body;
    body += "  <ss:Table>\n";
    for (const ReportColumn& column : columns) {
        body += "      <ss:Column ss:Width=\"" + std::to_string(column.width) + "\"/>\n";
    }

    // Players data gets no name or comment rows, so its header rows start two rows higher.
    if (!store.playersTest) {
        AppendInfoRow(body, "Name: " + subject.subjectName);
        AppendInfoRow(body, "Comment: " + subject.subjectComment1);
    }
    AppendInfoRow(body, DateLine(store.startTime));
    AppendInfoRow(body, " ");

    // Header rows go line by line across all columns, so each column's header is split again for
    // every line.
    for (int line = 0; line < kHeaderLines; ++line) {
        body += "  <ss:Row>\n";
        for (const ReportColumn& column : columns) {
            body += "      <ss:Cell ss:StyleID=\"2\"><ss:Data ss:Type=\"String\"> ";
            body += Escaped(HeaderLines(column.header)[static_cast<size_t>(line)]);
            body += " </ss:Data></ss:Cell>\n";
        }
        body += "    </ss:Row>\n";
    }

    for (int row = 0; row < table.RowCount(); ++row) {
        body += "  <ss:Row>\n";
        // Cells are read for the columns of the export set, not the table's own column count, so
        // the table must have at least as many columns as the set.
        for (int column = 0; column < static_cast<int>(columns.size()); ++column) {
            AppendDataCell(body, column, table.Cell(row, column));
        }
        body += "  </ss:Row>\n";
    }
    body += "    </ss:Table>\n";

    std::string file;
    // The exact final size is reserved, so the three appends do not reallocate.
    file.reserve(kProlog.size() + body.size() + kEpilog.size());
    file += kProlog;
    file += body;
    file += kEpilog;
    return file;
}

bool ExportSpreadsheet(const std::string& path, const ReportTable& table, const ResultsStore& store,
                       const SubjectInfo& subject, Prompts& prompts) {
    // The whole file is built before the write. On failure the only report is kFileSaveError,
    // followed by false.
    if (!WriteFileAtomically(path, BuildSpreadsheetExport(table, store, subject))) {
        prompts.ShowMessage(kFileSaveError);
        return false;
    }
    return true;
}

}  // namespace kd
