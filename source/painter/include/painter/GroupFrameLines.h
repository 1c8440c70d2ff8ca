#pragma once
// The lines of a group box's frame in the pen style of the look (the print look's pens differ).
#include <cstdint>

#include "painter/CControlPainter.h"

void PaintGroupFrameLines(CCanvas* canvas, const Rect& r, const GroupFrame& frame, uint32_t penStyle);

// Where the caption's text starts without a skin.
constexpr Java::Point kPlainGroupCaption{9, 0};
