// The fonts, text colours and text sizes of the drawn controls.
#include "ControlText.h"

#include "cfont/CFont.h"
#include "control/CControl.h"
#include "general/SystemValues.h"

CFont* ControlFont(CControl* control)
{
    if (auto* font = static_cast<CFont*>(control->GetCurrentFont()))
        return font;
    return control->GetOwnFont();
}

uint32_t ControlTextRGB(CControl* control)
{
    uint32_t color = control->GetForeColor();
    for (CWindow* parent = control->GetParent(); color == COLOR_PARENT && parent && parent->IsControlWindow();
         parent = parent->GetParent()) {
        if (parent->IsForm())
            break;
        color = static_cast<CControl*>(parent)->GetForeColor();
    }
    if (color == COLOR_PARENT)
        color = control->GetDefaultForeColor();
    return ResolveColor(color);
}

void MeasureControlText(CControl* control, const char* text, uint32_t flags, int32_t& width, int32_t& height)
{
    CFont* font = ControlFont(control);
    if (!font) {
        width = 0;
        height = 0;
        return;
    }
    font->GetTextExtent(text, flags, &width, &height, true);
}
