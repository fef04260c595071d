/*
 * Checks how the report header draws and sizes itself by rendering it onto a white image and
 * reading pixels back. Render gives the fixture's model one column per heading and sets each
 * section to kColumnWidth, so section n covers x from n*120 to (n+1)*120. HasInk then looks for
 * dark pixels inside one line's band of one section, and the tests compare that against headings
 * whose lines are blank or filled. The last test places the header in a tree view to check where
 * the rows start.
 */
#include "reports/widgets/report_header_view.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QStandardItemModel>
#include <QTreeView>
#include <array>
#include <ostream>
#include <string>

#include "support/qt_printing.h"

namespace kd {
namespace {

constexpr int kColumnWidth = 120;

// Whether anything darker than the cell grey was drawn inside the band of
// one line of the section, its frame left out.
bool HasInk(const QImage& image, int section, int line) {
    // Bands stack down from kLineTop, one kLineHeight each. The loops stop before the last image
    // row and stay two pixels in from each section edge, so the black frame never counts as ink.
    const int top = ReportHeaderView::kLineTop + line * ReportHeaderView::kLineHeight;
    for (int y = top; y < top + ReportHeaderView::kLineHeight && y < image.height() - 1; ++y) {
        for (int x = section * kColumnWidth + 2; x < (section + 1) * kColumnWidth - 2; ++x) {
            // The threshold of 150 is below the cell grey of 200, so the fill itself never counts
            // as ink.
            if (qGray(image.pixel(x, y)) < 150) {
                return true;
            }
        }
    }
    return false;
}

class ReportHeaderViewTest : public testing::Test {
  protected:
    QImage Render(const QStringList& headings) {
        model.setColumnCount(static_cast<int>(headings.size()));
        model.setHorizontalHeaderLabels(headings);
        header.setModel(&model);
        for (int section = 0; section < headings.size(); ++section) {
            header.resizeSection(section, kColumnWidth);
        }
        // The height comes from sizeHint, which the first test pins at 64 for any font.
        header.resize(kColumnWidth * static_cast<int>(headings.size()), header.sizeHint().height());
        // RGB32 has no alpha channel, so the white fill shows wherever the header paints nothing.
        QImage image(header.size(), QImage::Format_RGB32);
        image.fill(Qt::white);
        header.render(&image);
        return image;
    }

    QStandardItemModel model;
    ReportHeaderView header;
};

TEST_F(ReportHeaderViewTest, IsSixtyFourPixelsHighWhateverTheFont) {
    for (const int pixels : {8, 12, 40}) {
        QFont font = header.font();
        font.setPixelSize(pixels);
        header.setFont(font);
        EXPECT_EQ(header.sizeHint().height(), 64) << pixels;
        EXPECT_EQ(header.height(), 64) << pixels;
    }
}

TEST_F(ReportHeaderViewTest, FillsEachCellGreyInsideABlackFrame) {
    // Headings made only of spaces leave the cells without text, so the sampled pixels show only
    // fill and frame.
    const QImage image = Render({" \n \n ", " \n \n "});
    EXPECT_EQ(image.height(), 64);
    EXPECT_EQ(QColor(image.pixel(5, 32)), QColor(200, 200, 200));
    EXPECT_EQ(QColor(image.pixel(kColumnWidth + 60, 5)), QColor(200, 200, 200));
    EXPECT_EQ(QColor(image.pixel(0, 32)), QColor(Qt::black));
    EXPECT_EQ(QColor(image.pixel(60, 0)), QColor(Qt::black));
}

struct Heading {
    const char* name;
    QString text;
    std::array<bool, 3> inkInLines;
    // gtest prints this name for a failing case instead of dumping the struct's bytes.
    friend void PrintTo(const Heading& value, std::ostream* out) { *out << value.name; }
};

class HeadingTest : public ReportHeaderViewTest, public testing::WithParamInterface<Heading> {};

TEST_P(HeadingTest, DrawsEachLineInItsOwnBand) {
    const QImage image = Render({GetParam().text});
    for (int line = 0; line < 3; ++line) {
        EXPECT_EQ(HasInk(image, 0, line), GetParam().inkInLines[line]) << "line " << line + 1;
    }
}

// A trailing newline leaves the third line empty, and a line holding one space draws nothing, so
// both expect no ink in that band.
INSTANTIATE_TEST_SUITE_P(
    ReportHeaderView, HeadingTest,
    testing::Values(Heading{"TwoLines", "Shuttle\nNo\n", {true, true, false}},
                    Heading{"BlankFirstLine", " \nDISTANCE\n(m)", {false, true, true}},
                    Heading{"ThreeLines", "SPLIT\nTIME\n(s)", {true, true, true}},
                    Heading{"Empty", " \n \n ", {false, false, false}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ReportHeaderViewTest, ClipsAHeadingWiderThanItsColumnToItsCell) {
    const QImage image = Render({"WWWWWWWWWWWWWWWWWWWWWWWWWWWWWW\n\n", " \n \n "});
    EXPECT_TRUE(HasInk(image, 0, 0));
    EXPECT_FALSE(HasInk(image, 1, 0));
}

TEST(ReportHeaderViewInAListTest, FirstRowStartsDirectlyBelowTheHeader) {
    QStandardItemModel model(3, 2);
    model.setHorizontalHeaderLabels({"SPLIT\nTIME\n(s)", "Shuttle\nNo\n"});
    QTreeView list;
    // The view is the header's parent, so the header is destroyed with the view.
    auto* header = new ReportHeaderView(&list);
    list.setHeader(header);
    list.setModel(&model);
    QFont font = list.font();
    font.setPixelSize(30);
    list.setFont(font);
    list.resize(400, 300);
    list.show();
    // Lets the shown view run its pending layout before any geometry is read.
    QApplication::processEvents();

    EXPECT_EQ(header->height(), 64);
    // QRect::bottom is the last row inside the rect, hence the +1. The viewport must begin at the
    // very next pixel, even with a 30-pixel font.
    EXPECT_EQ(list.viewport()->geometry().top(), header->geometry().bottom() + 1);
    EXPECT_EQ(list.visualRect(model.index(0, 0)).top(), 0);
}

}  // namespace
}  // namespace kd
