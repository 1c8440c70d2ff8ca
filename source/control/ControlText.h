#pragma once
// What the label, check box and button share for their texts: the font they draw and measure in, the
// colour of their text, and the size of a text in that font.
#include <cstdint>

class CControl;
class CFont;

// The control's font in force, else its own; none while neither is set.
CFont* ControlFont(CControl* control);
// The fore colour as RGB, an inherited one from the parent and a system colour resolved.
uint32_t ControlTextRGB(CControl* control);
// The extent of the text with the DrawText flags; width in is the wrapping limit. 0 by 0 without a font.
void MeasureControlText(CControl* control, const char* text, uint32_t flags, int32_t& width, int32_t& height);
