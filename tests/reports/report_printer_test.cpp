/*
 * Drives the report printer over a filled digital report and checks the PDFs it writes by page
 * count and extracted text. SetUp stores a two-segment microphone-start run, fills the digital
 * report from it and selects the digital view. Each test then builds a ReportPrinter over the
 * state's reports, its data folder and scripted dialogs and prompts. Dialog runners stand in for
 * modal dialogs: one answers at once with a preset result, the other sends a preview's page
 * request to a PDF printer. Files go to a temporary directory, and prompts and status lines are
 * recorded for the checks.
 */
#include "reports/widgets/report_printer.h"

#include <gtest/gtest.h>

#include <QPrintPreviewDialog>
#include <filesystem>
#include <memory>

#include "app/app_state.h"
#include "reports/report_fill.h"
#include "reports/widgets/report_page_output.h"
#include "support/pdf_text.h"
#include "support/recording_status_line.h"
#include "support/scripted_file_dialogs.h"
#include "support/scripted_prompts.h"
#include "support/temp_dir.h"

namespace kd {
namespace {

using test::PdfPageCount;
using test::PdfText;

// Answers each dialog at once instead of running it.
class AnsweringDialogs : public DialogRunner {
  public:
    // Records the dialog's class name and returns the preset answer without showing anything, so a
    // test can accept or cancel a dialog.
    int Run(QDialog& dialog) override {
        shown.push_back(dialog.metaObject()->className());
        return answer;
    }
    int answer = QDialog::Accepted;
    std::vector<std::string> shown;
};

class ReportPrinterTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ResultsStore& store = state->store;
        store.testKind = kMicrophoneStart;
        store.timeCount = 2;
        store.segmentDistance[0] = 10.0f;
        store.segmentDistance[1] = 10.0f;
        // Ticks show as thousandths in the report. 1850 becomes 1.850, and the elapsed time at the
        // second checkpoint is 1850 + 1200 = 3050, shown as 3.050.
        store.segmentTicks[0] = 1850;
        store.segmentTicks[1] = 1200;
        store.RecomputeElapsed(2);
        store.dataPresent = true;
        state->subject.subjectName = "Ann";
        FillDigitalReport(state->report, store, state->currentProtocol, "");
        state->viewMode = ViewMode::kDigital;
    }

    std::unique_ptr<AppState> state = std::make_unique<AppState>();
    test::ScriptedPrompts prompts;
    AnsweringDialogs dialogs;
    test::TempDir dir;
};

TEST_F(ReportPrinterTest, ExportsTheDigitalReportAsOnePdfPage) {
    const ReportPrinter printer(state->Reports(), state->folders.dataFolder, dialogs, prompts);
    const std::string path = dir.File("report.pdf");

    ASSERT_TRUE(printer.ExportPdf(path));

    EXPECT_EQ(PdfPageCount(path), 1);
    const std::string text = PdfText(path);
    // 5.41 is the first split speed: 10 m over 1.850 s is 5.405, rounded to two places.
    for (const char* expected : {"KELVO ZIZIV - Digital report", "Name: Ann", "SPLIT", "ELAPSED",
                                 "1.850", "3.050", "5.41"}) {
        EXPECT_NE(text.find(expected), std::string::npos) << expected << " in\n" << text;
    }
}

TEST_F(ReportPrinterTest, ALongNameKeepsItsBirthYearInTheHeader) {
    // 60 W's, a space and 39 M's make 100 characters before the birth year.
    state->subject.subjectName = std::string(60, 'W') + " " + std::string(39, 'M') + " (1990)";
    const ReportPrinter printer(state->Reports(), state->folders.dataFolder, dialogs, prompts);
    const std::string path = dir.File("report.pdf");

    ASSERT_TRUE(printer.ExportPdf(path));

    const std::string text = PdfText(path);
    EXPECT_NE(text.find("Name: WWW"), std::string::npos) << text;
    EXPECT_NE(text.find("MMM (1990)"), std::string::npos) << text;
    // Both ends of the name survive but the whole run does not, so the text is shortened between
    // the start of the name and its year.
    EXPECT_EQ(text.find(std::string(60, 'W') + " " + std::string(39, 'M')), std::string::npos)
        << "the name is not cut";
}

TEST_F(ReportPrinterTest, TheGraphPageCarriesTheChartsTexts) {
    state->viewMode = ViewMode::kGraph;
    const std::string path = dir.File("graph.pdf");

    // WriteReportPdf is called directly, with the view mode switched to the graph.
    ASSERT_TRUE(WriteReportPdf(path, state->Reports()));

    const std::string text = PdfText(path);
    for (const char* expected : {"KELVO ZIZIV - Graph report", "CHECKPOINT (no)", "split time (s)",
                                 "elapsed time (s)", "1.200"}) {
        EXPECT_NE(text.find(expected), std::string::npos) << expected << " in\n" << text;
    }
}

TEST_F(ReportPrinterTest, WithoutAReportShownPrintsTheDigitalReportOfTheResultsHeld) {
    state->viewMode = ViewMode::kNothing;
    // With the report list emptied, a page that shows data must be drawn from the results held in
    // the store.
    state->report.ClearReportList();
    for (const int32_t dataPresent : {1, 0}) {
        SCOPED_TRACE(dataPresent);
        state->store.dataPresent = dataPresent;
        ReportPrinter printer(state->Reports(), state->folders.dataFolder, dialogs, prompts);
        const std::string path = dir.File("printed" + std::to_string(dataPresent) + ".pdf");
        // Pointing the printer at a PDF file lets the print path run without a real printer.
        printer.Printer().setOutputFormat(QPrinter::PdfFormat);
        printer.Printer().setOutputFileName(QString::fromStdString(path));

        printer.Print(nullptr);

        EXPECT_EQ(PdfPageCount(path), 1);
        const std::string text = PdfText(path);
        if (dataPresent) {
            EXPECT_NE(text.find("Digital report"), std::string::npos);
            EXPECT_NE(text.find("1.850"), std::string::npos);
        } else {
            // Without data, the single page still exists but its text holds only spaces, newlines
            // and form feeds.
            EXPECT_EQ(text.find_first_not_of(" \n\f"), std::string::npos);
        }
    }
    // Neither case raises a prompt.
    EXPECT_TRUE(prompts.shown.empty());
}

TEST_F(ReportPrinterTest, PrintsNothingWhenThePrintDialogIsCancelled) {
    // A rejected print dialog must stop before any output file is created.
    dialogs.answer = QDialog::Rejected;
    ReportPrinter printer(state->Reports(), state->folders.dataFolder, dialogs, prompts);
    const std::string path = dir.File("printed.pdf");
    printer.Printer().setOutputFormat(QPrinter::PdfFormat);
    printer.Printer().setOutputFileName(QString::fromStdString(path));

    printer.Print(nullptr);

    EXPECT_FALSE(std::filesystem::exists(path));
}

// Asks the preview for its page as the preview window would, onto a PDF.
class PreviewToPdf : public DialogRunner {
  public:
    explicit PreviewToPdf(std::string path) : path_(std::move(path)) {}
    int Run(QDialog& dialog) override {
        // Any other dialog is refused, so only the preview path can produce a file.
        auto* preview = qobject_cast<QPrintPreviewDialog*>(&dialog);
        if (preview == nullptr) {
            return QDialog::Rejected;
        }
        QPrinter target(QPrinter::HighResolution);
        target.setOutputFormat(QPrinter::PdfFormat);
        target.setOutputFileName(QString::fromStdString(path_));
        // paintRequested is the signal QPrintPreviewDialog emits to have its pages drawn. Emitting
        // it with a PDF printer captures what the preview would show.
        emit preview->paintRequested(&target);
        return QDialog::Accepted;
    }

  private:
    std::string path_;
};

TEST_F(ReportPrinterTest, ThePreviewDrawsTheSamePage) {
    const std::string path = dir.File("preview.pdf");
    PreviewToPdf preview(path);
    ReportPrinter printer(state->Reports(), state->folders.dataFolder, preview, prompts);

    printer.PrintPreview(nullptr);

    EXPECT_EQ(PdfPageCount(path), 1);
    EXPECT_NE(PdfText(path).find("KELVO ZIZIV - Digital report"), std::string::npos);
}

TEST_F(ReportPrinterTest, SaysWhereThePdfWentOrReportsOneThatCannotBeWrittenAndKeepsNoPartOfIt) {
    ReportPrinter printer(state->Reports(), state->folders.dataFolder, dialogs, prompts);
    test::ScriptedFileDialogs files;
    test::RecordingStatusLine status;
    const std::string written = dir.File("report.pdf");
    const std::string path = dir.File("missing/report.pdf");
    // The scripted file dialog answers the first export with a writable path and the second with a
    // path in a directory that does not exist.
    files.answers = {written, path};

    printer.ExportPdfAs(files, status);
    EXPECT_EQ(status.shown, std::vector<std::string>{"Exported to " + written});
    EXPECT_TRUE(prompts.shown.empty());

    printer.ExportPdfAs(files, status);
    // The failed write shows the save-error prompt and adds no status line.
    EXPECT_EQ(prompts.shown, std::vector<std::string>{"File Save Error"});
    EXPECT_EQ(status.shown.size(), 1u);
    ASSERT_EQ(files.asked.size(), 2u);
    // The save request offers .pdf as its default extension.
    EXPECT_EQ(files.asked[1].request.defaultExtension, ".pdf");
    // No partial file may be left behind at the failing path.
    EXPECT_FALSE(std::filesystem::exists(path));
}

}  // namespace
}  // namespace kd
