// The sprint profile report as drawn on the screen and on the printed page:
// the figures as a column of text on the left, the chart on the right.
#pragma once

#include <string>
#include <string_view>

#include "reports/display_list.h"
#include "reports/store_sprint_profile.h"

namespace kd {

// Below the view's header (y 70 on) within the 730 by 460 pixel client area.
inline constexpr Rect kScreenSprintProfileArea{10, 75, 720, 450};
// Below the printed page's header block, the same shape 2.5 times larger.
inline constexpr Rect kPrintedSprintProfileArea{0, -430, 1800, -1380};

// Breaks the text at blanks into lines of at most width characters, joined
// by "\n"; a word longer than width gets a line of its own.
std::string WrappedText(std::string_view text, int width);

// Appends the report for area to out. Without a profile it shows why there is none.
void DrawSprintProfile(DisplayList& out, const SprintProfileResult& result, const Rect& area,
                       Coordinates coordinates);

}  // namespace kd
