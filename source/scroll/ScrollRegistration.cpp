#include "scroll/ScrollRegistration.h"

#include "ScrollBarSkinPainter.h"

#include "controlbase/ControlMakers.h"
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
    RegisterControlMaker(WINDOW_TYPE_HSCROLLBAR, makeHorizontal);
    RegisterControlMaker(WINDOW_TYPE_VSCROLLBAR, makeVertical);
    RegisterScrollBarSkins();
}
