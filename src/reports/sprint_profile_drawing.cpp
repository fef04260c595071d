/*
 * Lays out the sprint profile report. The figures go in a text column over the left 30% of the
 * area and the chart starts at 32%. TextColumn counts lines and places each one a pitch below the
 * last through DrawingMetrics, so the same layout serves the screen and the page. Without a
 * profile, the error text is wrapped across the whole area instead.
 */
#include "reports/sprint_profile_drawing.h"

#include <cstdio>

#include "reports/sprint_profile_chart.h"

namespace kd {

namespace {

// The pitch exceeds the line height by 2 pixels, which leaves a gap between lines.
constexpr double kLinePitch = 16;
constexpr double kLineHeight = 14;
// Arial's average advance is a little over half its height.
constexpr double kCharacterWidth = 6.5;
constexpr double kFiguresShare = 0.3;
// The chart starts 2% of the width after the figure column ends.
constexpr double kChartShare = 0.32;
constexpr double kNameWidth = 55;
constexpr double kValueWidth = 60;
constexpr double kUnitGap = 6;

// printf-style, so that the decimal separator follows the numeric locale.
std::string Format(const char* format, double value) {
    char text[64];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

struct Figure {
    const char* name;
    std::string value;
    const char* unit;
};

// Lays out lines of text from the top of a column, one pitch apart.
class TextColumn {
  public:
    // Only a reference to the metrics is kept, so they must outlive the column.
    TextColumn(DisplayList& out, int left, int right, int top, const DrawingMetrics& metrics)
        : out_(out), left_(left), right_(right), top_(top), m_(metrics) {}

    void Line(std::string text) {
        out_.Text(Box(left_, right_), std::move(text), m_.font, kBlack, HorizontalAlign::kLeft);
        ++line_;
    }

    // One line in three boxes: the name in 55 pixels, the value right-aligned in the next 60, and
    // the unit from a 6-pixel gap to the column's right edge.
    void Add(const Figure& figure) {
        const int nameRight = left_ + m_.Length(kNameWidth);
        const int valueRight = nameRight + m_.Length(kValueWidth);
        out_.Text(Box(left_, nameRight), figure.name, m_.font, kBlack, HorizontalAlign::kLeft);
        out_.Text(Box(nameRight, valueRight), figure.value, m_.font, kBlack,
                  HorizontalAlign::kRight);
        out_.Text(Box(valueRight + m_.Length(kUnitGap), right_), figure.unit, m_.font, kBlack,
                  HorizontalAlign::kLeft);
        ++line_;
    }

    // Several lines in one box, as wide as the column allows.
    void Paragraph(std::string_view text) {
        // The column width is converted back to screen pixels and divided by the average character
        // width. For example, 213 screen pixels give 32 characters, and 540 page units give 540 /
        // 2.5 / 6.5 = 33.
        const int width = static_cast<int>((right_ - left_) / m_.scale / kCharacterWidth);
        std::string wrapped = WrappedText(text, width);
        // The line count is the number of line breaks plus one, so the box height and the line
        // counter cover the whole wrapped text; empty text still takes one line.
        int lines = 1;
        for (const char c : wrapped) {
            lines += c == '\n' ? 1 : 0;
        }
        const int top = m_.Below(top_, kLinePitch * line_);
        out_.Text({left_, top, right_, m_.Below(top, kLinePitch * lines)}, std::move(wrapped),
                  m_.font, kBlack, HorizontalAlign::kLeft, VerticalAlign::kTop);
        line_ += lines;
    }

    void Skip() { ++line_; }

  private:
    Rect Box(int left, int right) const {
        // The top comes from the line index times the pitch, measured downward with Below, so the
        // page's upward y axis needs no special case.
        const int top = m_.Below(top_, kLinePitch * line_);
        return {left, top, right, m_.Below(top, kLineHeight)};
    }

    DisplayList& out_;
    int left_;
    int right_;
    int top_;
    const DrawingMetrics& m_;
    int line_ = 0;
};

void DrawFigures(TextColumn& column, const SprintProfile& profile) {
    const SprintFit& fit = profile.fit;
    column.Line("Sprint model, " + std::to_string(profile.gates.distances.size()) + " gates");
    for (const Figure& figure : {
             Figure{"MSS", Format("%.3f", fit.model.maxSpeed), "m/s"},
             Figure{"TAU", Format("%.3f", fit.model.timeConstant), "s"},
             Figure{"MAC", Format("%.2f", fit.maxAcceleration), "m/s²"},
             Figure{"PMAX", Format("%.2f", fit.maxRelativePower), "W/kg"},
             Figure{"RSE", Format("%.3f", fit.residualStandardError), "s"},
         }) {
        column.Add(figure);
    }
    column.Skip();
    // Without force-velocity figures, the note paragraph takes their place.
    if (!profile.forceVelocity) {
        column.Paragraph(profile.forceVelocityNote);
        return;
    }
    const ForceVelocityFigures& fv = *profile.forceVelocity;
    column.Line("Force-velocity profile");
    column.Line("body " + Format("%.1f", profile.massKg) + " kg, " +
                Format("%.1f", profile.heightCm) + " cm");
    for (const Figure& figure : {
             Figure{"F0", Format("%.1f", fv.maxForce), "N"},
             Figure{"F0 rel", Format("%.2f", fv.maxForceRelative), "N/kg"},
             Figure{"V0", Format("%.3f", fv.maxVelocity), "m/s"},
             Figure{"Pmax", Format("%.1f", fv.maxPower), "W"},
             Figure{"Pmax rel", Format("%.2f", fv.maxPowerRelative), "W/kg"},
             Figure{"FV slope", Format("%.3f", fv.slope), "N·s/(kg·m)"},
             Figure{"RFmax", Format("%.3f", fv.maxRatioOfForces), ""},
             Figure{"Drf", Format("%.3f", fv.ratioOfForcesDecrease), "s/m"},
         }) {
        column.Add(figure);
    }
}

}  // namespace

std::string WrappedText(std::string_view text, int width) {
    std::string wrapped;
    size_t lineLength = 0;
    size_t start = 0;
    while (start < text.size()) {
        const size_t blank = text.find(' ', start);
        const size_t end = blank == std::string_view::npos ? text.size() : blank;
        const std::string_view word = text.substr(start, end - start);
        // Skipping past the blank means that runs of blanks yield empty words, which are dropped,
        // so they collapse to one.
        start = end + 1;
        if (word.empty()) {
            continue;
        }
        // Example with width 10, "alpha beta gamma": "alpha beta" fills exactly 10, then 10 + 1 +
        // 5 exceeds it, so the result is "alpha beta\ngamma". A first word on a line is never
        // broken.
        if (lineLength > 0 && lineLength + 1 + word.size() > static_cast<size_t>(width)) {
            wrapped += '\n';
            lineLength = 0;
        } else if (lineLength > 0) {
            wrapped += ' ';
            ++lineLength;
        }
        wrapped += word;
        lineLength += word.size();
    }
    return wrapped;
}

void DrawSprintProfile(DisplayList& out, const SprintProfileResult& result, const Rect& area,
                       Coordinates coordinates) {
    const DrawingMetrics metrics = DrawingMetrics::For(coordinates);
    const int width = area.right - area.left;
    if (!result.profile) {
        TextColumn(out, area.left, area.right, area.top, metrics).Paragraph(result.error);
        return;
    }
    // The figure column and the chart share metrics, which lives until both have been appended.
    TextColumn figures(out, area.left, area.left + static_cast<int>(width * kFiguresShare),
                       area.top, metrics);
    DrawFigures(figures, *result.profile);
    DrawSprintChart(
        out, *result.profile,
        {area.left + static_cast<int>(width * kChartShare), area.top, area.right, area.bottom},
        metrics);
}

}  // namespace kd
