// The report page on a paged device or in a PDF file, without any dialog:
// what Print, Print Preview and Export PDF share with the command line.
#pragma once

#include <QPageLayout>
#include <string>

#include "reports/report_sources.h"

class QPagedPaintDevice;

namespace kd {

// A4 portrait with the 180 mm of the page's boxes centred.
QPageLayout ReportPageLayout();

// Draws the page of the current view mode, blank but for the digital and the
// graph report. False when the device cannot start the page.
bool RenderPage(QPagedPaintDevice& device, const ReportSources& sources);

// Writes the page as a one-page PDF; the file is replaced only once the whole
// document is written. False when it cannot be written.
bool WriteReportPdf(const std::string& path, const ReportSources& sources,
                    const QPageLayout& layout = ReportPageLayout());

}  // namespace kd
