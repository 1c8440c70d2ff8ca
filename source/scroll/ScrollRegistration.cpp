/*
 * Registers the makers of the two scroll-bar control types, horizontal as kind 0 and vertical as
 * kind 1, and then installs the skin painter for scroll bars.
 */
#include "scroll/ScrollRegistration.h"

#include "ScrollBarSkinPainter.h"

#include "controlbase/ControlMakers.h"
#include "general/protocol/WindowTypes.h"
#include "scroll/CScrollBarCntrl.h"

namespace {

CControl* makeHorizontal(uint32_t)
{
    return new CScrollBarCntrl(0);
}

CControl* makeVertical(uint32_t)
{
    return new CScrollBarCntrl(1);
}

} // namespace

void RegisterScrollControls()
{
    RegisterControlMaker(WindowType::HorzScrollBar, makeHorizontal);
    RegisterControlMaker(WindowType::VertScrollBar, makeVertical);
    RegisterScrollBarSkins();
}
