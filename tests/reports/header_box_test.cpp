// The header box on the screen and on the printed page.
#include "reports/header_box.h"

#include <gtest/gtest.h>

#include <ctime>
#include <string>
#include <vector>

#include "display_ops.h"
#include "reports/date_line.h"

namespace kd {
namespace {

using test::OpsOf;
using test::TextsOf;

// startTime comes from the current clock, so the date line is never a fixed string. The tests
// build the expected text with DateLine instead.
HeaderContent Ann() {
    HeaderContent content;
    content.subjectName = "Ann";
    content.facts = "Female, 20 y — Shuttle run";
    content.comment = "windy";
    content.startTime = static_cast<int32_t>(std::time(nullptr));
    return content;
}

// Keeps the boxes in draw order, so they can be compared row by row.
std::vector<Rect> TextBoxesOf(const DisplayList& list) {
    std::vector<Rect> boxes;
    for (const TextOp& text : OpsOf<TextOp>(list)) {
        boxes.push_back(text.box);
    }
    return boxes;
}

TEST(HeaderBox, OnTheScreenAFilledBoxWithFourLinesInTheSmallFont) {
    DisplayList list;
    DrawHeaderBox(list, Ann(), HeaderTarget::kScreen);

    const auto boxes = OpsOf<RectangleOp>(list);
    ASSERT_EQ(boxes.size(), 1u);
    // On screen the frame is a single white-filled rectangle with a black pen, not four separate
    // lines.
    EXPECT_EQ(boxes[0].rect, (Rect{10, 5, 711, 66}));
    EXPECT_EQ(boxes[0].pen, kBlack);
    EXPECT_EQ(boxes[0].brush, kWhite);
    EXPECT_TRUE(OpsOf<LineOp>(list).empty());
    EXPECT_EQ(TextsOf(list),
              (std::vector<std::string>{"Name: Ann", "Female, 20 y — Shuttle run", "Comment: windy",
                                        DateLine(Ann().startTime)}));
    // The rows start 13 px apart, at 13, 26, 39 and 52. Each is 11 px high and sits inside the
    // frame, which runs from 5 to 66. The date row ends at 371 rather than 701.
    EXPECT_EQ(TextBoxesOf(list),
              (std::vector<Rect>{
                  {20, 13, 701, 24}, {20, 26, 701, 37}, {20, 39, 701, 50}, {20, 52, 371, 63}}));
    for (const TextOp& text : OpsOf<TextOp>(list)) {
        EXPECT_EQ(text.font, FontChoice::kSmall);
        EXPECT_EQ(text.horizontal, HorizontalAlign::kLeft);
        EXPECT_EQ(text.vertical, VerticalAlign::kCenter);
    }
}

TEST(HeaderBox, TheEscapeHintGoesBelowTheBox) {
    HeaderContent content = Ann();
    content.showsEscapeHint = true;
    DisplayList list;
    DrawHeaderBox(list, content, HeaderTarget::kScreen);

    const auto texts = OpsOf<TextOp>(list);
    ASSERT_EQ(texts.size(), 5u);
    EXPECT_EQ(texts.back().text, "ESC - END of Test");
    // The hint starts at 78, below the frame's bottom edge at 66.
    EXPECT_EQ(texts.back().box, (Rect{10, 78, 201, 89}));
}

// Printed output uses page coordinates in which y grows negative down the page. The outline runs
// from -100 to -380, and each text row is 60 high on a 70 step.
TEST(HeaderBox, OnThePageAnOutlineWithFourLinesInTheLargeFont) {
    DisplayList list;
    DrawHeaderBox(list, Ann(), HeaderTarget::kPrinted);

    EXPECT_TRUE(OpsOf<RectangleOp>(list).empty());
    const auto lines = OpsOf<LineOp>(list);
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0].from, (Point{0, -100}));
    EXPECT_EQ(lines[0].to, (Point{1800, -100}));
    EXPECT_EQ(lines[2].from, (Point{1800, -380}));
    EXPECT_EQ(lines[2].to, (Point{0, -380}));
    EXPECT_EQ(TextBoxesOf(list), (std::vector<Rect>{{100, -100, 1700, -160},
                                                    {100, -170, 1700, -230},
                                                    {100, -240, 1700, -300},
                                                    {100, -310, 1000, -370}}));
    EXPECT_EQ(OpsOf<TextOp>(list).front().font, FontChoice::kLarge);
}

TEST(HeaderBox, WithoutTheSubjectOnlyTheDateLineStaysInItsPlace) {
    HeaderContent content = Ann();
    content.showsSubject = false;
    DisplayList list;
    DrawHeaderBox(list, content, HeaderTarget::kPrinted);

    // The date line keeps the box it has in the full layout, at -310, instead of moving up into
    // the freed rows.
    EXPECT_EQ(TextsOf(list), std::vector<std::string>{DateLine(content.startTime)});
    EXPECT_EQ(TextBoxesOf(list), (std::vector<Rect>{{100, -310, 1000, -370}}));
}

// The three free-text lines are elided at the frame on both targets. The date line is not elided.
TEST(HeaderBox, TheNameFactsAndCommentAreCutAtTheFrameOnBothTargets) {
    for (const HeaderTarget target : {HeaderTarget::kScreen, HeaderTarget::kPrinted}) {
        DisplayList list;
        DrawHeaderBox(list, Ann(), target);
        const auto texts = OpsOf<TextOp>(list);
        ASSERT_EQ(texts.size(), 4u);
        EXPECT_TRUE(texts[0].elided);
        EXPECT_TRUE(texts[1].elided);
        EXPECT_TRUE(texts[2].elided);
        EXPECT_FALSE(texts[3].elided);
    }
}

// Empty content still draws all four lines: each label with nothing after it, and an empty facts
// line.
TEST(HeaderBox, AnEmptySubjectShowsTheLabelsAlone) {
    DisplayList list;
    DrawHeaderBox(list, HeaderContent{}, HeaderTarget::kScreen);

    const auto texts = TextsOf(list);
    ASSERT_EQ(texts.size(), 4u);
    EXPECT_EQ(texts[0], "Name: ");
    EXPECT_EQ(texts[1], "");
    EXPECT_EQ(texts[2], "Comment: ");
}

}  // namespace
}  // namespace kd
