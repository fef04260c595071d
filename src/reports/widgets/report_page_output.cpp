/*
 * Puts a report page on a paged device or into a PDF file. RenderPage opens a painter on the
 * device and draws the display list with PaintDisplayList; the overloads taking sources first
 * build the page with PrintPage. A PDF is first rendered into a memory buffer, and only then
 * written to its path with WriteFileAtomically.
 */
#include "reports/widgets/report_page_output.h"

#include <QBuffer>
#include <QPainter>
#include <QPdfWriter>

#include "base/program_name.h"
#include "datafiles/atomic_file.h"
#include "reports/print_page.h"
#include "reports/widgets/display_list_painter.h"

namespace kd {

namespace {

constexpr double kPageMarginMm = 15.0;

}  // namespace

QPageLayout ReportPageLayout() {
    // Margins of 15 mm on each side leave 180 mm of A4's 210 mm width.
    return QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                       QMarginsF(kPageMarginMm, kPageMarginMm, kPageMarginMm, kPageMarginMm),
                       QPageLayout::Millimeter);
}

bool RenderPage(QPagedPaintDevice& device, const DisplayList& page) {
    QPainter painter;
    if (!painter.begin(&device)) {
        return false;
    }
    PaintDisplayList(painter, page);
    // The result of ending the painter is what the caller gets, so a failure on ending also
    // counts.
    return painter.end();
}

bool RenderPage(QPagedPaintDevice& device, const ReportSources& sources) {
    return RenderPage(device, PrintPage(sources));
}

bool WritePagePdf(const std::string& path, const DisplayList& page, const QPageLayout& layout) {
    QBuffer document;
    document.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&document);
        writer.setPageLayout(layout);
        writer.setCreator(QString::fromLatin1(kProgramName));
        if (!RenderPage(writer, page)) {
            // When rendering fails, nothing is written to the path.
            return false;
        }
    }
    const QByteArray& bytes = document.data();
    return WriteFileAtomically(path, std::string_view(bytes.constData(), bytes.size()));
}

bool WriteReportPdf(const std::string& path, const ReportSources& sources,
                    const QPageLayout& layout) {
    return WritePagePdf(path, PrintPage(sources), layout);
}

}  // namespace kd
