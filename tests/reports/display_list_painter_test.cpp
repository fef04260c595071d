/*
 * Paints display lists into white QImages and checks single pixel colours. The screen chart's bars
 * land on their pixel rectangles, and an elided text stays inside its box. The printed page maps
 * one tenth of a millimetre to one pixel and turns y upward, so negative page y shows at positive
 * pixel rows. A shared helper builds an app state holding five 10 m splits for the chart and the
 * report.
 */
#include "reports/widgets/display_list_painter.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <memory>

#include "app/app_state.h"
#include "reports/graph_geometry.h"
#include "reports/print_page.h"
#include "reports/report_commands.h"
#include "reports/report_fill.h"

namespace kd {
namespace {

// 254 dots per inch: one pixel per tenth of a millimetre.
constexpr int kDotsPerMeterAtOnePixelPerUnit = 10000;

QImage WhiteImage(int width, int height) {
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::white);
    return image;
}

// The painter is ended before the image is returned, so all drawing is finished in the copy that
// leaves.
QImage Painted(QImage image, const DisplayList& list) {
    QPainter painter(&image);
    PaintDisplayList(painter, list);
    painter.end();
    return image;
}

// 1850 ticks print as 1.850 s, so each split speed is 10 / 1.85 = 5.41 m/s. RecomputeElapsed(5)
// derives the elapsed values from the five entries.
std::unique_ptr<AppState> FiveSplitsOfTenMetres() {
    auto state = std::make_unique<AppState>();
    ResultsStore& store = state->store;
    store.testKind = kMicrophoneStart;
    store.timeCount = 5;
    for (int entry = 0; entry < 5; ++entry) {
        store.segmentDistance[entry] = 10.0f;
        store.segmentTicks[entry] = 1850;
    }
    store.RecomputeElapsed(5);
    store.dataPresent = true;
    return state;
}

TEST(PaintDisplayList, DrawsTheScreenChartsBarsInPixels) {
    auto state = FiveSplitsOfTenMetres();
    // Parameter 0 plots speeds; the graph tests show that any other value plots times.
    state->graph.graphYParameter = 0;
    FillSplitReport(state->report, state->store, state->currentProtocol);
    DisplayList chart;
    DrawGraph(chart, GraphDataOf(state->Reports()), kScreenGraphArea, GraphTarget::kScreen);

    const QImage image = Painted(WhiteImage(730, 470), chart);

    // The split speed 5.41 is a blue bar from (175, 188) to (185, 220).
    for (const QPoint inside : {QPoint(177, 190), QPoint(183, 218), QPoint(180, 200)}) {
        EXPECT_EQ(image.pixelColor(inside), QColor(0, 0, 255)) << inside.x() << "," << inside.y();
    }
    // The row just above the bar's top at y 188 stays white.
    EXPECT_EQ(image.pixelColor(180, 185), QColor(Qt::white));
    EXPECT_EQ(image.pixelColor(190, 200), QColor(255, 0, 0));  // the elapsed bar beside it
    EXPECT_EQ(image.pixelColor(100, 150), QColor(Qt::black));  // the left axis
}

TEST(PaintDisplayList, CutsAnElidedTextAtTheRightEdgeOfItsBox) {
    DisplayList list;
    // Two hundred W glyphs cannot fit the box from x 20 to 200, so the text must be cut.
    list.ElidedText({20, 10, 200, 30}, std::string(200, 'W'), FontChoice::kSmall, kBlack);

    const QImage image = Painted(WhiteImage(400, 40), list);

    // Any pixel darker than mid lightness counts as ink, so anti-aliased edges still count.
    const auto darkIn = [&image](int fromX, int toX) {
        for (int x = fromX; x < toX; ++x) {
            for (int y = 10; y < 30; ++y) {
                if (image.pixelColor(x, y).lightness() < 128) {
                    return true;
                }
            }
        }
        return false;
    };
    EXPECT_TRUE(darkIn(150, 200));
    // Nothing may show past the box's right edge at x 200.
    EXPECT_FALSE(darkIn(201, 400));
}

TEST(PaintDisplayList, PutsThePageInTenthsOfAMillimetreWithYUpward) {
    auto state = FiveSplitsOfTenMetres();
    FillDigitalReport(state->report, state->store, state->currentProtocol, "");
    state->viewMode = ViewMode::kDigital;
    QImage image = WhiteImage(1900, 1000);
    image.setDotsPerMeterX(kDotsPerMeterAtOnePixelPerUnit);
    image.setDotsPerMeterY(kDotsPerMeterAtOnePixelPerUnit);

    // The painter flips page y, so the header box edges at y -100 and -380 appear at pixel rows
    // 100 and 380.
    image = Painted(image, PrintPage(state->Reports()));

    // The header block's box runs from y = -100 to y = -380 across the 1800 units.
    EXPECT_EQ(image.pixelColor(900, 100), QColor(Qt::black));
    EXPECT_EQ(image.pixelColor(900, 380), QColor(Qt::black));
    EXPECT_EQ(image.pixelColor(1800, 240), QColor(Qt::black));
    // Row 90 lies above the header box and column 1850 lies beyond its right edge at 1800.
    EXPECT_EQ(image.pixelColor(900, 90), QColor(Qt::white));
    EXPECT_EQ(image.pixelColor(1850, 240), QColor(Qt::white));
    // Text stands inside its boxes: the title between y = 0 and y = -80.
    bool titleInk = false;
    for (int x = 100; x < 600 && !titleInk; ++x) {
        for (int y = 5; y < 75 && !titleInk; ++y) {
            titleInk = image.pixelColor(x, y) != QColor(Qt::white);
        }
    }
    EXPECT_TRUE(titleInk);
}

}  // namespace
}  // namespace kd
