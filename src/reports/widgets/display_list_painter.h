// Puts a display list on any Qt paint device: the view, a printer, the print
// preview, a PDF or an image, so that all of them show the same drawing.
#pragma once

#include "reports/display_list.h"

class QPainter;

namespace kd {

// Screen lists are drawn in the painter's own pixels. Page lists are drawn in
// tenths of a millimetre at the device's resolution, with y upward from the
// top-left corner of the painter's area.
void PaintDisplayList(QPainter& painter, const DisplayList& list);

}  // namespace kd
