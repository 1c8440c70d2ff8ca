#pragma once
// The size of a text in a drawn control's font, as the label, check box and button measure their captions.
#include <cstdint>

class CControl;

// The extent of the text with the DrawText flags; width in is the wrapping limit. 0 by 0 without a font.
void MeasureControlText(CControl* control, const char* text, uint32_t flags, int32_t& width, int32_t& height);
