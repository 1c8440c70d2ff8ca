#pragma once
// The row and column flow of a dock's bars: bars placed left to right in rows (a horizontal dock) or one
// above the other in columns (a vertical dock), with half a gap before the first and a gap between.
#include <cstdint>

#include "general/Rect.h"

struct DockFlowInput {
    bool horizontal = true;
    // Either may be 0: a bar that does not fit alone widens the width to itself.
    int32_t availableWidth = 0;
    int32_t availableHeight = 0;
    int32_t gapX = 0;
    int32_t gapY = 0;
};

// The size of bar index for the available extents of the flow.
class CDockFlowMeasure {
public:
    virtual void Measure(uint32_t index, int32_t availableWidth, int32_t availableHeight, bool horizontal,
                         int32_t& width, int32_t& height) = 0;

protected:
    ~CDockFlowMeasure() = default;
};

struct DockFlowResult {
    int32_t largestRight = 0;
    int32_t largestBottom = 0;
};

// Places count bars; placed (count entries, or none) receives each bar's rectangle in the dock's client
// area.
DockFlowResult FlowDockBars(uint32_t count, const DockFlowInput& input, CDockFlowMeasure& measure, Rect* placed);
