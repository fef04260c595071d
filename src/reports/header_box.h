// The header box with the subject, the run's facts and the start time: on the screen above the
// live list and the reports, on the printed page under the title.
#pragma once

#include <cstdint>
#include <string>

#include "reports/display_list.h"

namespace kd {

// The screen box is filled over the view's background, in the small font;
// the printed one is outlined with lines (y upward), in the large font.
enum class HeaderTarget { kScreen, kPrinted };

struct HeaderContent {
    std::string subjectName;
    std::string facts;  // SubjectFactsLine, under the name
    std::string comment;
    int32_t startTime = 0;
    // A printed players report names its players in the table instead.
    bool showsSubject = true;
    // Screen only: "ESC - END of Test" below the box, while a running test
    // has seen its start.
    bool showsEscapeHint = false;
};

// Appends the box, its lines and the hint to out.
void DrawHeaderBox(DisplayList& out, const HeaderContent& content, HeaderTarget target);

}  // namespace kd
