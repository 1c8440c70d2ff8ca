#pragma once
// What the check box and the option button share: the height they keep and the caption with its focus
// mark beside their mark.
#include <cstdint>

#include "general/Rect.h"

class CCanvas;
class CControlPainter;
class CFont;
class CSkinControl;
struct ItemText;

// The client height of a check control: its font's, at least 17 and the look's mark at rest.
int32_t CheckControlHeight(CFont* font, const CSkinControl* skin);

// Paints the caption in text (left and right placed by the control), centred in height in the window, and
// the focus mark round it when focused, kept inside the window.
void PaintCheckCaption(const CControlPainter& painter, CCanvas* canvas, Rect text, const Rect& window,
                       int32_t captionHeight, const ItemText& caption, bool focused);
