// The flow of a dock's bars into rows and columns.
#include "dock/DockFlow.h"

#include <algorithm>

namespace {

struct Line {
    int32_t start;
    int32_t x;
    int32_t rowTop;
    int32_t rowBottom;
};

} // namespace

DockFlowResult FlowDockBars(uint32_t count, const DockFlowInput& input, CDockFlowMeasure& measure, Rect* placed)
{
    const int32_t halfX = input.gapX / 2;
    const int32_t halfY = input.gapY / 2;
    int32_t availableWidth = input.availableWidth;
    DockFlowResult result;
    Line line{halfX, halfX, halfY, halfY};
    // The right edge of the columns before the current one, and where the current one starts.
    int32_t columnsRight = 0;
    uint32_t columnFirst = 0;
    // Each restart widens the flow to a bar that did not fit alone; a bar whose size follows the width
    // could ask for more every time, so the restarts are bounded.
    uint32_t restarts = 0;
    for (uint32_t i = 0; i < count; ++i) {
        if (input.horizontal && line.x > halfX)
            line.x += input.gapX;
        int32_t width = 0;
        int32_t height = 0;
        measure.Measure(i, availableWidth, input.availableHeight, input.horizontal, width, height);
        if (line.x + width > availableWidth) {
            if (line.x == line.start && restarts <= count) {
                ++restarts;
                availableWidth = width + line.start;
                if (input.horizontal) {
                    line = Line{halfX, halfX, halfY, halfY};
                    result = DockFlowResult{};
                    i = static_cast<uint32_t>(-1);
                } else {
                    line = Line{line.start, line.start, halfY, halfY};
                    result.largestRight = columnsRight;
                    i = columnFirst - 1;
                }
                continue;
            }
            if (line.x != line.start) {
                line.rowTop = line.rowBottom + input.gapY;
                line.x = line.start;
                if (!input.horizontal && line.rowTop > halfY && line.rowTop + height > input.availableHeight) {
                    columnsRight = result.largestRight;
                    line.start = line.x = result.largestRight + input.gapX;
                    line.rowTop = line.rowBottom = halfY;
                    columnFirst = i;
                }
            }
        }
        if (placed)
            placed[i] = Rect{line.x, line.rowTop, line.x + width, line.rowTop + height};
        line.x += width;
        line.rowBottom = std::max(line.rowBottom, line.rowTop + height);
        result.largestRight = std::max(result.largestRight, line.x);
        result.largestBottom = std::max(result.largestBottom, line.rowTop + height);
    }
    return result;
}
