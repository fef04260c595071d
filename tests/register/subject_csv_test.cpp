/*
 * Tests ParseSubjectCsv, which turns CSV text into records tagged with their source line, plus
 * per-row errors. The helpers reduce a result to the names read and the formatted error lines.
 */
#include "register/subject_csv.h"

#include <gtest/gtest.h>

#include "subject_fixtures.h"

namespace kd {
namespace {

std::vector<std::string> Names(const SubjectCsv& csv) {
    std::vector<std::string> names;
    for (const CsvSubjectRow& row : csv.rows) {
        names.push_back(row.record.name);
    }
    return names;
}

std::vector<std::string> Errors(const SubjectCsv& csv) {
    std::vector<std::string> errors;
    for (const CsvRowError& error : csv.errors) {
        errors.push_back(FormatRowError(error));
    }
    return errors;
}

TEST(SubjectCsv, ReadsAllColumnsAfterAHeader) {
    // A UTF-8 byte-order mark, a header row, CRLF endings and a quoted comma are all accepted. "M"
    // reads as sex 1 and "female" as 0.
    const SubjectCsv csv = ParseSubjectCsv(
        "\xEF\xBB\xBFName,Sex,Born,Height,Weight\r\n"
        "\"Novak, Jan\",M,1990-05-17,182,78\r\n"
        "Ιωάννα,female,,,\r\n");
    EXPECT_TRUE(csv.errors.empty()) << Errors(csv)[0];
    ASSERT_EQ(csv.rows.size(), 2u);
    EXPECT_EQ(csv.rows[0].record, test::Subject("Novak, Jan", 1, "1990-05-17", 182, 78));
    EXPECT_EQ(csv.rows[0].line, 2u);
    EXPECT_EQ(csv.rows[1].record, test::Subject("Ιωάννα", 0, "", 0, 0));
}

TEST(SubjectCsv, ReportsBadRowsByLineAndKeepsTheOthers) {
    const SubjectCsv csv = ParseSubjectCsv(
        "Ann;0;1991-01-01;170;60\n"
        "Bob;x;1990-01-01;180;80\n"
        "\n"
        "Cid;1;1990-02-30;180;80\n"
        "Dan;1;;400;80\n"
        "Eve;0;;;;extra\n"
        "\"Fay\"x;0\n"
        "Gus;1\n");
    EXPECT_EQ(Names(csv), (std::vector<std::string>{"Ann", "Gus"}));
    EXPECT_EQ(Errors(csv), (std::vector<std::string>{
                               "Line 2: \"x\" is not a sex (0, 1, f, m, female or male).",
                               "Line 4: The birth date must be a date written yyyy-mm-dd.",
                               "Line 5: The height must be 0 (unknown) or between 50 and 250 cm.",
                               "Line 6: Expected at most 5 columns, found 6.",
                               "Line 7: There is text after a closing quote.",
                           }));
}

TEST(SubjectCsv, QuotedFieldsFollowTheStandard) {
    const SubjectCsv csv = ParseSubjectCsv(
        "\"Say \"\"Hi\"\"\",1\n"
        "\"Two\nlines\",1\n"
        "Ok,0\n");
    EXPECT_EQ(Names(csv), (std::vector<std::string>{"Say \"Hi\"", "Ok"}));
    EXPECT_EQ(Errors(csv),
              (std::vector<std::string>{
                  "Line 2: The name must be a single line without control characters."}));
    EXPECT_EQ(csv.rows[1].line, 4u);
}

TEST(SubjectCsv, AnUnclosedQuoteLosesOnlyItsOwnRow) {
    const SubjectCsv csv = ParseSubjectCsv("Ann,0\n\"Bob,1\nCid,1\n");
    EXPECT_EQ(Names(csv), (std::vector<std::string>{"Ann", "Cid"}));
    EXPECT_EQ(Errors(csv), (std::vector<std::string>{"Line 2: A quoted field is not closed."}));
}

TEST(SubjectCsv, ReadsWindows1252WhenTheBytesAreNotUtf8) {
    // Bytes that are not valid UTF-8 are decoded as Windows-1252, giving the accented names.
    const SubjectCsv csv = ParseSubjectCsv("Fran\xE7ois;1\nM\xFCller;0\n");
    EXPECT_EQ(Names(csv), (std::vector<std::string>{"François", "Müller"}));
}

}  // namespace
}  // namespace kd
