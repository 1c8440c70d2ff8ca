#include "scroll/ScrollRegistration.h"

#include "ScrollBarSkinPainter.h"

#include "control/ControlRegistration.h"
#include "scroll/CScrollBarCntrl.h"

namespace {

CControl* makeScrollBar(uint32_t kind)
{
    return new CScrollBarCntrl(kind);
}

} // namespace

void RegisterScrollControls()
{
    RegisterControlClass(ControlClass::ScrollBar, makeScrollBar);
    RegisterScrollBarSkins();
}
