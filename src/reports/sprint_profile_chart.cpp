/*
 * Draws the sprint chart into a DisplayList, either in screen pixels or in page units through
 * DrawingMetrics. SprintChartScaleOf insets the plot frame from the area and sets three nice axes.
 * Distance runs to the farthest gate, time to the latest of the model time at the axis end and
 * each fitted gate time, and velocity to the model's maximum speed. DrawSprintChart then appends
 * legend, titles, axes, model curves and gate markers in that order. Every position goes through
 * the scale's X, TimeY and VelocityY, which clamp values into the frame.
 */
#include "reports/sprint_profile_chart.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>

namespace kd {

namespace {

// Each model curve is drawn as this many straight pieces.
constexpr int kCurveSegments = 64;
constexpr int kMaxTicks = 8;
// Page units per screen pixel: the 12-pixel small font becomes 30 units on the page.
constexpr double kPagePerPixel = 2.5;

// Offsets in screen pixels from the chart area's edges.
constexpr double kLegendHeight = 14;
constexpr double kTitleTop = 20;
constexpr double kTitleBottom = 34;
constexpr double kPlotTop = 42;
constexpr double kPlotLeft = 45;
constexpr double kPlotRight = 42;
constexpr double kPlotBottom = 38;
constexpr double kTick = 3;
constexpr double kMarker = 3;
constexpr double kLabelHalfHeight = 8;

int Trunc(double value) {
    return static_cast<int>(std::trunc(value));
}

// The value's place between the ends of an axis drawn from `from` to `to`;
// outside the axis at its nearer end, so that nothing leaves the frame.
int Along(int from, int to, double value, double max) {
    // Example: from 45, to 655, value 15, max 30 gives a share of 0.5, so the result is 45 + 305 =
    // 350. A zero max gives an infinite or NaN share, which maps to the start of the axis.
    const double share = value / max;
    return from + Trunc((to - from) * (std::isfinite(share) ? std::clamp(share, 0.0, 1.0) : 0.0));
}

// 0, step, ... max.
std::vector<double> TicksOf(const NiceAxis& axis) {
    std::vector<double> ticks;
    // The step count is rounded, so floating error cannot lose the last tick: max 30 with step 5
    // gives 7 ticks from 0 to 30.
    const long steps = std::lround(axis.max / axis.step);
    for (long i = 0; i <= steps; ++i) {
        ticks.push_back(static_cast<double>(i) * axis.step);
    }
    return ticks;
}

void DrawDistanceAxis(DisplayList& out, const SprintChartScale& scale, const DrawingMetrics& m) {
    const Rect& p = scale.plot;
    out.Line({p.left, p.bottom}, {p.right, p.bottom});
    for (const double d : TicksOf(scale.distance)) {
        const int x = scale.X(d);
        out.Line({x, p.bottom}, {x, m.Below(p.bottom, kTick)});
        // Each label box is 40 pixels wide and centred on its tick, just below the tick mark.
        out.Text({x - m.Length(20), m.Below(p.bottom, kTick + 1), x + m.Length(20),
                  m.Below(p.bottom, kTick + 15)},
                 TickLabel(d, scale.distance.step), m.font, kBlack, HorizontalAlign::kCenter);
    }
    out.Text({p.left, m.Below(p.bottom, 20), p.right, m.Below(p.bottom, kPlotBottom - 4)},
             "distance (m)", m.font, kBlack, HorizontalAlign::kCenter);
}

// The left axis carries the time, the right one the velocity.
void DrawValueAxis(DisplayList& out, const SprintChartScale& scale, const DrawingMetrics& m,
                   bool left) {
    const Rect& p = scale.plot;
    const NiceAxis& axis = left ? scale.time : scale.velocity;
    const Rgb colour = left ? kBlue : kRed;
    const int x = left ? p.left : p.right;
    // Ticks point left on the time axis and right on the velocity axis.
    const int outward = left ? -m.Length(kTick) : m.Length(kTick);
    out.Line({x, p.bottom}, {x, p.top}, colour);
    for (const double value : TicksOf(axis)) {
        const int y = left ? scale.TimeY(value) : scale.VelocityY(value);
        out.Line({x, y}, {x + outward, y}, colour);
        // The label box spans 8 pixels above and below the tick, so the text centres on it; a
        // negative Below moves the box up.
        const int labelTop = m.Below(y, -kLabelHalfHeight);
        const int labelBottom = m.Below(y, kLabelHalfHeight);
        if (left) {
            out.Text({x - m.Length(kPlotLeft - 5), labelTop, x - m.Length(5), labelBottom},
                     TickLabel(value, axis.step), m.font, colour, HorizontalAlign::kRight);
        } else {
            out.Text({x + m.Length(5), labelTop, x + m.Length(kPlotRight - 2), labelBottom},
                     TickLabel(value, axis.step), m.font, colour, HorizontalAlign::kLeft);
        }
    }
}

void DrawAxisTitles(DisplayList& out, const Rect& area, const SprintChartScale& scale,
                    const DrawingMetrics& m) {
    const int top = m.Below(area.top, kTitleTop);
    const int bottom = m.Below(area.top, kTitleBottom);
    out.Text({area.left, top, scale.plot.left + m.Length(120), bottom}, "time (s)", m.font, kBlue,
             HorizontalAlign::kLeft);
    out.Text({scale.plot.right - m.Length(120), top, area.right, bottom}, "velocity (m/s)", m.font,
             kRed, HorizontalAlign::kRight);
}

void Marker(DisplayList& out, Point centre, const DrawingMetrics& m) {
    const int half = m.Length(kMarker);
    // A square of 2 × kMarker pixels on each side. Its vertical edges go through Below, so it
    // stays centred on either coordinate system.
    out.Rectangle(
        {centre.x - half, m.Below(centre.y, -kMarker), centre.x + half, m.Below(centre.y, kMarker)},
        kBlack, kBlack);
}

void DrawLegend(DisplayList& out, const Rect& area, const SprintChartScale& scale,
                const DrawingMetrics& m) {
    struct Entry {
        const char* text;
        Rgb colour;
        bool marker;
    };
    constexpr std::array kEntries{Entry{"measured", kBlack, true},
                                  Entry{"model time", kBlue, false},
                                  Entry{"model velocity", kRed, false}};
    constexpr double kEntryWidth = 110;
    const int top = area.top;
    const int bottom = m.Below(area.top, kLegendHeight);
    const int middle = m.Below(area.top, kLegendHeight / 2);
    // Entries run left to right from the plot's left edge, 110 pixels apart. The measured entry
    // shows a marker square; the others show a 16-pixel line in their curve's colour.
    int x = scale.plot.left;
    for (const Entry& entry : kEntries) {
        if (entry.marker) {
            Marker(out, {x + m.Length(8), middle}, m);
        } else {
            out.Line({x, middle}, {x + m.Length(16), middle}, entry.colour);
        }
        out.Text({x + m.Length(22), top, x + m.Length(kEntryWidth - 4), bottom}, entry.text, m.font,
                 kBlack, HorizontalAlign::kLeft);
        x += m.Length(kEntryWidth);
    }
}

void DrawCurves(DisplayList& out, const SprintProfile& profile, const SprintChartScale& scale) {
    const SprintModel& model = profile.fit.model;
    // Both curves start at the origin.
    Point lastTime{scale.X(0.0), scale.TimeY(0.0)};
    Point lastVelocity{scale.X(0.0), scale.VelocityY(0.0)};
    for (int i = 1; i <= kCurveSegments; ++i) {
        // Example: an axis max of 40 m gives samples every 0.625 m. Velocity is evaluated at the
        // model time for that distance, so it too is plotted against distance.
        const double metres = scale.distance.max * i / kCurveSegments;
        const double seconds = ModelTimeAt(model, metres);
        const Point time{scale.X(metres), scale.TimeY(seconds)};
        const Point velocity{scale.X(metres), scale.VelocityY(ModelVelocityAt(model, seconds))};
        out.Line(lastTime, time, kBlue);
        out.Line(lastVelocity, velocity, kRed);
        lastTime = time;
        lastVelocity = velocity;
    }
}

}  // namespace

DrawingMetrics DrawingMetrics::For(Coordinates coordinates) {
    if (coordinates == Coordinates::kPageTenthsOfMm) {
        // On the page, lengths are 2.5 times larger and y grows upward, so down is -1.
        return {kPagePerPixel, -1, FontChoice::kLarge};
    }
    return {1.0, 1, FontChoice::kSmall};
}

int DrawingMetrics::Length(double pixels) const {
    // Rounded to the nearest unit: 3 pixels on the page give lround(7.5) = 8.
    return static_cast<int>(std::lround(pixels * scale));
}

int DrawingMetrics::Below(int y, double pixels) const {
    // Example on the page: y -430 moved 14 pixels down gives -430 - 35 = -465.
    return y + down * Length(pixels);
}

NiceAxis NiceAxisFor(double largestValue, int maxTicks) {
    // The negated comparison also rejects NaN. Non-positive, NaN or infinite values, or fewer than
    // one tick, give an axis of 0 to 1 with step 1.
    if (!(largestValue > 0.0) || !std::isfinite(largestValue) || maxTicks < 1) {
        return {1.0, 1.0};
    }
    // Example: largest 37 with 8 ticks gives rough 4.625 and power 1. Factors 1 and 2 are too
    // small, so the step is 5 and max is ceil(7.4) × 5 = 40. If rough lies above 5 × power, the
    // step stays 10 × power.
    const double rough = largestValue / maxTicks;
    const double power = std::pow(10.0, std::floor(std::log10(rough)));
    double step = 10.0 * power;
    for (const double factor : {1.0, 2.0, 5.0}) {
        if (factor * power >= rough * (1.0 - 1e-9)) {
            step = factor * power;
            break;
        }
    }
    // The tolerance keeps a value that is already a whole number of steps from gaining one.
    return {std::ceil(largestValue / step - 1e-9) * step, step};
}

std::string TickLabel(double value, double step) {
    // The decimals come from the step and are clamped to 0..6: step 5 gives ceil(-0.699) = 0, so
    // "10"; step 0.5 gives 1, so "2.5". The 1e-9 keeps step 0.1 at one decimal.
    const int decimals = std::clamp(Trunc(std::ceil(-std::log10(step) - 1e-9)), 0, 6);
    char text[32];
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    return text;
}

int SprintChartScale::X(double metres) const {
    return Along(plot.left, plot.right, metres, distance.max);
}

int SprintChartScale::TimeY(double seconds) const {
    // Both value axes run from the plot's bottom to its top, so larger values move up whichever
    // way y grows.
    return Along(plot.bottom, plot.top, seconds, time.max);
}

int SprintChartScale::VelocityY(double metresPerSecond) const {
    return Along(plot.bottom, plot.top, metresPerSecond, velocity.max);
}

std::vector<double> FittedGateTimes(const SprintProfile& profile) {
    std::vector<double> times;
    const auto& distances = profile.gates.distances;
    // Only as many times as both distances and residuals have entries. Each is the model time plus
    // its residual, which rebuilds the time the fit used.
    for (size_t i = 0; i < distances.size() && i < profile.fit.residuals.size(); ++i) {
        times.push_back(ModelTimeAt(profile.fit.model, distances[i]) + profile.fit.residuals[i]);
    }
    return times;
}

SprintChartScale SprintChartScaleOf(const SprintProfile& profile, const Rect& area,
                                    const DrawingMetrics& metrics) {
    const auto& distances = profile.gates.distances;
    // Without gates the farthest distance is 0, so the distance axis falls back to 0 to 1.
    const double farthest = distances.empty() ? 0.0 : distances.back();
    const NiceAxis distance = NiceAxisFor(farthest, kMaxTicks);
    // The time axis starts from the model time at the distance axis end, which may lie past the
    // last gate. Any gate time above that raises it, so no marker is clamped.
    double latest = ModelTimeAt(profile.fit.model, distance.max);
    for (const double seconds : FittedGateTimes(profile)) {
        latest = std::max(latest, seconds);
    }
    return {
        .plot = {area.left + metrics.Length(kPlotLeft), metrics.Below(area.top, kPlotTop),
                 area.right - metrics.Length(kPlotRight), metrics.Below(area.bottom, -kPlotBottom)},
        .distance = distance,
        .time = NiceAxisFor(latest, kMaxTicks),
        .velocity = NiceAxisFor(profile.fit.model.maxSpeed, kMaxTicks)};
}

void DrawSprintChart(DisplayList& out, const SprintProfile& profile, const Rect& area,
                     const DrawingMetrics& metrics) {
    const SprintChartScale scale = SprintChartScaleOf(profile, area, metrics);
    DrawLegend(out, area, scale, metrics);
    DrawAxisTitles(out, area, scale, metrics);
    DrawDistanceAxis(out, scale, metrics);
    DrawValueAxis(out, scale, metrics, true);
    DrawValueAxis(out, scale, metrics, false);
    DrawCurves(out, profile, scale);
    const std::vector<double> times = FittedGateTimes(profile);
    // There are never more times than distances, so distances[i] stays in range; the markers are
    // appended after the curves.
    for (size_t i = 0; i < times.size(); ++i) {
        Marker(out, {scale.X(profile.gates.distances[i]), scale.TimeY(times[i])}, metrics);
    }
}

}  // namespace kd
