// Print, Print Preview, Print Setup and Export PDF of the report page. Every
// device gets the same one page from the same routine; the printer and its
// settings are kept for the whole session.
#pragma once

#include <QPrinter>
#include <functional>
#include <string>

#include "base/file_dialogs.h"
#include "base/prompts.h"
#include "base/status_line.h"
#include "base/widgets/ui_ports.h"
#include "reports/display_list.h"
#include "reports/report_sources.h"

class QWidget;

namespace kd {

class ReportPrinter {
  public:
    // The dialogs run through `dialogs`, so tests can answer them without a modal loop.
    // PDF files are first offered in dataFolder.
    ReportPrinter(ReportSources sources, const std::string& dataFolder, DialogRunner& dialogs,
                  Prompts& prompts);
    // Any other page, drawn anew for every device.
    using PageSource = std::function<DisplayList()>;
    ReportPrinter(PageSource page, const std::string& dataFolder, DialogRunner& dialogs,
                  Prompts& prompts);

    void Print(QWidget* parent);
    void PrintPreview(QWidget* parent);
    void PrintSetup(QWidget* parent);
    // On the paper chosen in Print Setup.
    bool ExportPdf(const std::string& path) const;
    // Asks for the file, writes it and says where in the status bar, or tells
    // the user when it could not be written.
    void ExportPdfAs(FileDialogs& files, StatusLine& status);

    QPrinter& Printer() { return printer_; }

  private:
    PageSource page_;
    const std::string& dataFolder_;
    DialogRunner& dialogs_;
    Prompts& prompts_;
    QPrinter printer_;
};

}  // namespace kd
