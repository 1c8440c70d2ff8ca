// Every own scroll bar painted from its scroll-bar skin: the border, the arrow pictures, the track's tile
// pattern or centre colour, the pressed track picture and the thumb. The window base asks through the
// painter registered here, since the skins lie above it.
#include "ScrollBarSkinPainter.h"

#include "guiObjects/CCanvas.h"
#include "guiObjects/DrawPicture.h"
#include "inusepic/CInUsePic.h"
#include "skins/CSkinControl.h"
#include "window/CWindowScrollBar.h"

namespace {

constexpr uint32_t kEdgeRaised = 5;
constexpr uint32_t kEdgeSunken = 10;
constexpr uint32_t kBorderRectMiddleAdjust = 0x200F;
constexpr uint32_t kCopy = 0xCC0020;
constexpr uint32_t kNoTransparentColor = 0xFFFFFFFF;

// The scroll targets are control skins; only a scroll-bar skin has arrows, track and thumb.
const CSkinScrollBar* scrollSkin(void* skin)
{
    const auto* control = static_cast<const CSkinControl*>(skin);
    if (!control || (control->GetType() != kSkinHScrollBarType && control->GetType() != kSkinVScrollBarType))
        return nullptr;
    return static_cast<const CSkinScrollBar*>(control);
}

class CSkinnedScrollBars : public CScrollBarSkinPainter {
public:
    Rect GetBorder(void* skin) override
    {
        const auto* control = static_cast<const CSkinControl*>(skin);
        if (!control)
            return Rect{0, 0, 0, 0};
        return Rect{control->GetLeftBorderWidth(), control->GetTopBorderHeight(), control->GetRightBorderWidth(),
                    control->GetBottomBorderHeight()};
    }
    bool GetArrowSize(void* skin, bool second, int32_t& width, int32_t& height) override
    {
        const CSkinScrollBar* bar = scrollSkin(skin);
        const CInUsePic* normal = bar ? (second ? bar->m_endArrow : bar->m_startArrow).m_normal : nullptr;
        if (!normal)
            return false;
        width = static_cast<int32_t>(normal->GetWidth());
        height = static_cast<int32_t>(normal->GetHeight());
        return true;
    }
    void PaintBorder(void* skin, CCanvas* canvas, Rect& r) override
    {
        const auto* control = static_cast<const CSkinControl*>(skin);
        if (!control || !canvas)
            return;
        switch (control->m_borderStyle) {
        case 1:
            canvas->DrawSolidBorder(r, control->m_lineColor);
            r = Rect{r.left + 1, r.top + 1, r.right - 1, r.bottom - 1};
            return;
        case 2:
            canvas->DrawBorder(r, kEdgeSunken, kBorderRectMiddleAdjust);
            return;
        case 3:
            canvas->DrawBorder(r, kEdgeRaised, kBorderRectMiddleAdjust);
            return;
        case 4: {
            Rect frame = r;
            control->m_frame.Paint(canvas, frame, false);
            return;
        }
        default:
            return;
        }
    }
    CInUsePic* SelectArrowImage(void* skin, bool second, bool active, bool pressed, bool hot) override
    {
        const CSkinScrollBar* bar = scrollSkin(skin);
        return bar ? (second ? bar->m_endArrow : bar->m_startArrow).SelectImage(active, pressed, hot) : nullptr;
    }
    bool PaintTrack(void* skin, CCanvas* canvas, const Rect& part, int32_t phaseX, int32_t phaseY) override
    {
        const auto* control = static_cast<const CSkinControl*>(skin);
        if (!control)
            return false;
        if (CInUsePic* tiles = control->m_frame.GetTiledCentre()) {
            DrawPicture(tiles, canvas, part, phaseX, phaseY, false, kCopy, kNoTransparentColor, 1);
            return true;
        }
        if (!control->m_frame.HasCentreColor())
            return false;
        canvas->FillRect(part, control->m_frame.m_centreColor);
        return true;
    }
    CInUsePic* GetTrackPicture(void* skin) override
    {
        const CSkinScrollBar* bar = scrollSkin(skin);
        return bar ? bar->m_track : nullptr;
    }
    bool PaintThumb(void* skin, CCanvas* canvas, const Rect& thumb, bool enabled, bool pressed, bool hot) override
    {
        const CSkinScrollBar* bar = scrollSkin(skin);
        return bar && bar->PaintPart(canvas, thumb, enabled, pressed, hot);
    }
};

CSkinnedScrollBars g_skinnedScrollBars;

} // namespace

void RegisterScrollBarSkins()
{
    RegisterScrollBarSkinPainter(&g_skinnedScrollBars);
}
