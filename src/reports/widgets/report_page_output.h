// The report page on a paged device or in a PDF file, without any dialog:
// what Print, Print Preview and Export PDF share with the command line.
#pragma once

#include <QPageLayout>
#include <string>

#include "reports/display_list.h"
#include "reports/report_sources.h"

class QPagedPaintDevice;

namespace kd {

// A4 portrait with the 180 mm of the page's boxes centred.
QPageLayout ReportPageLayout();

// Draws one page. False when the device cannot start it.
bool RenderPage(QPagedPaintDevice& device, const DisplayList& page);
// The page of the current view mode, blank but for the reports.
bool RenderPage(QPagedPaintDevice& device, const ReportSources& sources);

// Writes the page as a one-page PDF; the file is replaced only once the whole
// document is written. False when it cannot be written.
bool WritePagePdf(const std::string& path, const DisplayList& page,
                  const QPageLayout& layout = ReportPageLayout());
bool WriteReportPdf(const std::string& path, const ReportSources& sources,
                    const QPageLayout& layout = ReportPageLayout());

}  // namespace kd
