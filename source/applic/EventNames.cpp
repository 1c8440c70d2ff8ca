/*
 * Maps event numbers to their names through one constant table, with EventTableName as the
 * bounds-checked way to read it. The lookup indexes the table directly, so a row's position is
 * what gives an event its number.
 */
#include "applic/EventNames.h"

// The third value of each row repeats its position, from 0 to 75, so a row inserted or removed in
// the middle shifts the lookup of those after it. Names are not unique: "click" stands at 4 and at
// 33, and "*spare*" fills several rows, so a name alone does not identify an event.
const EventNameEntry EventNameTable[kEventCount] = {
    {"activate", 1, 0}, {"querySheetChg", 1, 1}, {"validate", 1, 2}, {"cellInputReady", 1, 3}, {"click", 1, 4},
    {"closeup", 1, 5}, {"change", 1, 6}, {"dblClick", 1, 7}, {"deactivate", 1, 8}, {"dragOver", 0, 9},
    {"dropDown", 1, 10}, {"formMove", 1, 11}, {"gotFocus", 1, 12}, {"keyDown", 1, 13}, {"keyPress", 1, 14},
    {"keyUp", 1, 15}, {"queryRowColChg", 1, 16}, {"lostFocus", 1, 17}, {"mouseDown", 1, 18},
    {"mouseEnter", 1, 19}, {"mouseLeave", 1, 20}, {"mouseMove", 0, 21}, {"mouseUp", 1, 22},
    {"firstChange", 1, 23}, {"paint", 0, 24}, {"contextMenu", 1, 25}, {"queryDock", 1, 26}, {"scrolled", 1, 27},
    {"resize", 1, 28}, {"select", 1, 29}, {"rowColumnChg", 1, 30}, {"sheetChg", 1, 31}, {"userNotify", 1, 32},
    {"click", 1, 33}, {"displayEntry", 1, 34}, {"updated", 1, 35}, {"dragDrop", 1, 36}, {"notifyMedia", 1, 37},
    {"notifyMode", 1, 38}, {"notifyPosition", 1, 39}, {"windowCreated", 1, 40}, {"resizeColumn", 1, 41},
    {"resizeRow", 1, 42}, {"sysNotify", 1, 43}, {"unload", 1, 44}, {"browse", 1, 45}, {"queryColumnMove", 1, 46},
    {"queryRowMove", 1, 47}, {"load", 1, 48}, {"displayRow", 1, 49}, {"openup", 1, 50},
    {"pictureDblClick", 1, 51}, {"queryUnload", 1, 52}, {"pictureClick", 1, 53}, {"docked", 1, 54},
    {"floated", 1, 55}, {"trayIconClicked", 1, 56}, {"userResize", 1, 57}, {"linkClicked", 1, 58},
    {"selChanged", 1, 59}, {"protected", 1, 60}, {"dynamicTextBuilder", 1, 61}, {"*spare*", 1, 62},
    {"*spare*", 1, 63}, {"painter_DblClick", 1, 64}, {"painter_MouseDown", 1, 65}, {"painter_MouseMove", 0, 66},
    {"painter_MouseUp", 1, 67}, {"painter_Click", 1, 68}, {"painter_sheetChg", 1, 69}, {"*spare*", 1, 70},
    {"*spare*", 1, 71}, {"*spare*", 1, 72}, {"*spare*", 1, 73}, {"*spare*", 1, 74}, {"*spare*", 1, 75},
};

// A spare number yields the text "*spare*", not null; only numbers from kEventCount up give null.
const char* EventTableName(uint32_t event)
{
    return event < kEventCount ? EventNameTable[event].name : nullptr;
}
