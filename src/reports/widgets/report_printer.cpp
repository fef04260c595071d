/*
 * Print, print preview, page setup and PDF export for one report page. ReportPrinter keeps one
 * QPrinter whose layout starts as ReportPageLayout, and a page source that is called anew each
 * time a page is drawn. The dialogs run through DialogRunner and work on that printer, so a layout
 * chosen in page setup is also the layout used by ExportPdf. ExportPdfAs asks for a file name,
 * then reports the outcome on the status line or in a message.
 */
#include "reports/widgets/report_printer.h"

#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrintPreviewDialog>

#include "datafiles/file_messages.h"
#include "reports/print_page.h"
#include "reports/widgets/report_page_output.h"

namespace kd {

namespace {

constexpr const char* kPrintJobError = "Could not start print job.";
constexpr const char* kPdfFilter = "PDF Files (*.pdf)|*.pdf||";
constexpr const char* kPdfExtension = ".pdf";

}  // namespace

ReportPrinter::ReportPrinter(ReportSources sources, const std::string& dataFolder,
                             DialogRunner& dialogs, Prompts& prompts)
    : ReportPrinter([sources] { return PrintPage(sources); }, dataFolder, dialogs, prompts) {}

ReportPrinter::ReportPrinter(PageSource page, const std::string& dataFolder, DialogRunner& dialogs,
                             Prompts& prompts)
    : page_(std::move(page)),
      dataFolder_(dataFolder),
      dialogs_(dialogs),
      prompts_(prompts),
      printer_(QPrinter::HighResolution) {
    printer_.setPageLayout(ReportPageLayout());
}

void ReportPrinter::Print(QWidget* parent) {
    QPrintDialog dialog(&printer_, parent);
    // Only page 1 can be chosen.
    dialog.setMinMax(1, 1);
    if (dialogs_.Run(dialog) != QDialog::Accepted) {
        return;
    }
    // The page is built only after the dialog is accepted; failing to start the job shows a
    // message.
    if (!RenderPage(printer_, page_())) {
        prompts_.ShowMessage(kPrintJobError);
    }
}

void ReportPrinter::PrintPreview(QWidget* parent) {
    QPrintPreviewDialog preview(&printer_, parent);
    QObject::connect(&preview, &QPrintPreviewDialog::paintRequested, &preview,
                     [this](QPrinter* printer) { RenderPage(*printer, page_()); });
    dialogs_.Run(preview);
}

void ReportPrinter::PrintSetup(QWidget* parent) {
    QPageSetupDialog dialog(&printer_, parent);
    dialogs_.Run(dialog);
}

bool ReportPrinter::ExportPdf(const std::string& path) const {
    // Uses the printer's current layout, so the page setup's choices also apply to the PDF.
    return WritePagePdf(path, page_(), printer_.pageLayout());
}

void ReportPrinter::ExportPdfAs(FileDialogs& files, StatusLine& status) {
    FileDialogRequest request;
    request.filter = kPdfFilter;
    request.initialFolder = dataFolder_;
    request.defaultExtension = kPdfExtension;
    const auto path = files.AskSaveFileName(request);
    // A cancelled file dialog does nothing.
    if (!path) {
        return;
    }
    if (ExportPdf(*path)) {
        // A successful export shows the path on the status line; a failure shows the file-save
        // message.
        status.ShowStatus(ExportedTo(*path));
    } else {
        prompts_.ShowMessage(kFileSaveError);
    }
}

}  // namespace kd
