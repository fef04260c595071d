// The sprint profile's chart: measured gate times and the model's time
// against distance on the left axis, the model's velocity at the same
// distances on the right axis, for the screen or the printed page.
#pragma once

#include <string>
#include <vector>

#include "reports/display_list.h"
#include "reports/store_sprint_profile.h"

namespace kd {

// Sizes are given in screen pixels; the page multiplies them, so that the
// large font (30 units) stands where the small one (12 pixels) does.
struct DrawingMetrics {
    double scale;
    int down;  // +1 when y grows downward, -1 when it grows upward
    FontChoice font;

    static DrawingMetrics For(Coordinates coordinates);
    int Length(double pixels) const;
    // y moved downward on the drawing by the given pixels.
    int Below(int y, double pixels) const;
};

// 0, step, ... max: max is a whole number of steps of 1, 2 or 5 times a
// power of ten, at least the largest value, with at most maxTicks steps.
struct NiceAxis {
    double max;
    double step;
};
NiceAxis NiceAxisFor(double largestValue, int maxTicks);

// "%.*f" with as many decimals as the step needs.
std::string TickLabel(double value, double step);

struct SprintChartScale {
    Rect plot;  // the frame; its corners as the coordinates have them
    NiceAxis distance;
    NiceAxis time;
    NiceAxis velocity;

    int X(double metres) const;
    int TimeY(double seconds) const;
    int VelocityY(double metresPerSecond) const;
};

// The scale for a chart drawn into area (the whole chart with its labels).
SprintChartScale SprintChartScaleOf(const SprintProfile& profile, const Rect& area,
                                    const DrawingMetrics& metrics);

// Each measured gate time as the fit saw it, after any time correction.
std::vector<double> FittedGateTimes(const SprintProfile& profile);

void DrawSprintChart(DisplayList& out, const SprintProfile& profile, const Rect& area,
                     const DrawingMetrics& metrics);

}  // namespace kd
