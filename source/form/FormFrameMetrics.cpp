// The measures of a frame the form draws itself, as the hit test, the drag, the cascade and the painting
// read them.
#include "form/CFormFrame.h"

#include "form/CForm.h"
#include "FormFrame.h"
#include "general/SystemValues.h"
#include "inusepic/CInUsePic.h"
#include "skins/CSkinForm.h"

namespace {

int32_t widthOf(const CInUsePic* picture)
{
    return picture ? static_cast<int32_t>(picture->GetWidth()) : 0;
}

} // namespace

int32_t PlainBorderWidth(uint8_t borderStyle)
{
    switch (borderStyle) {
    case 1:
        return 1;
    case 2:
        return 4;
    case 3:
        return 3;
    default:
        return 0;
    }
}

FrameMetrics CFormFrame::GetMetrics() const
{
    FrameMetrics m;
    CForm* form = &m_form;
    // Without a skin of its own an MDI child draws the plain frame; a top-level form without a frame skin
    // leaves its frame to the Java frame.
    m.ownFrame = form->GetFrameSkin() != nullptr || form->IsMdiChild();
    if (!m.ownFrame)
        return m;
    CSkinForm* skin = form->GetFrameSkin();
    if (!skin || skin->m_plain) {
        m.plain = true;
        m.borderOffset = PlainBorderWidth(form->GetBorderStyle());
        m.captionHeight = !form->NeedsCaption() ? 0
                          : skin                ? skin->GetCaptionHeight()
                                                : GetSystemMetric(kMetricCaptionHeight);
        return m;
    }
    m.plain = false;
    m.borderOffset = static_cast<int32_t>(skin->m_borderOffset);
    m.captionHeight = skin->GetCaptionHeight();
    m.topLeftWidth = widthOf(skin->m_frame.m_topLeft);
    const uint32_t state = m_buttonState;
    const CSkinButtonSimple& close = skin->m_closeButton;
    m.closeWidth = widthOf(close.SelectImage(form->AllowsFormClose(), state == 5, state == 6));
    m.hasRestorePicture = !skin->m_restoreButton.IsEmpty();
    m.hasDisabledRestore = skin->m_restoreButton.m_disabled != nullptr;
    m.restoreWidth = widthOf(skin->m_restoreButton.m_normal);
    m.minimizeWidth = widthOf(skin->m_minimizeButton.m_normal);
    return m;
}

int32_t CFormFrame::GetCascadeStep() const
{
    CSkinForm* skin = m_form.GetFrameSkin();
    if (!skin)
        return GetSystemMetric(kMetricCaptionHeight);
    return skin->GetCaptionHeight() + static_cast<int32_t>(skin->m_borderOffset);
}
