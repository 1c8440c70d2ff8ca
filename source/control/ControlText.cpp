// The text sizes of the drawn controls.
#include "ControlText.h"

#include "cfont/CFont.h"
#include "controlbase/CControl.h"

void MeasureControlText(CControl* control, const char* text, uint32_t flags, int32_t& width, int32_t& height)
{
    CFont* font = control->GetFont();
    if (!font) {
        // Both values are overwritten, so a caller does not go on with the limits it passed in.
        width = 0;
        height = 0;
        return;
    }
    font->GetTextExtent(text, flags, &width, &height, true);
}
