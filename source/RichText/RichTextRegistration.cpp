/*
 * Makes the rich-text control known by its window type; RegisterRichTextControls must run before
 * makers are looked up.
 */
#include "RichText/RichTextRegistration.h"

#include "RichText/CRichText.h"
#include "controlbase/ControlMakers.h"
#include "general/protocol/WindowTypes.h"

namespace {

CControl* makeRichText(uint32_t)
{
    return new CRichText;
}

} // namespace

void RegisterRichTextControls()
{
    RegisterControlMaker(WindowType::RichText, makeRichText);
}
