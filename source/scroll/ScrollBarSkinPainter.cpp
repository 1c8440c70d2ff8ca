// Every own scroll bar painted through the control painter: from its scroll-bar skin the border, the arrow
// pictures, the track's tile pattern or centre colour, the pressed track picture and the thumb; the arrows
// without pictures and the compact thumb in the plain or the print look.
// The window base asks through the painter registered here, since the skins lie above it.
#include "ScrollBarSkinPainter.h"

#include "guiObjects/CCanvas.h"
#include "painter/CSkinnedPainter.h"
#include "painter/ControlPainterChoice.h"
#include "window/CWindowScrollBar.h"

namespace {

class CSkinnedScrollBars : public CScrollBarSkinPainter {
public:
    Rect GetBorder(const CSkinControl* skin) override { return CSkinnedPainter(skin).GetBorderWidths(); }
    bool GetArrowSize(const CSkinControl* skin, bool second, int32_t& width, int32_t& height) override
    {
        return CSkinnedPainter(skin).GetArrowSize(second, width, height);
    }
    void PaintBorder(const CSkinControl* skin, CCanvas* canvas, Rect& r) override
    {
        CSkinnedPainter(skin).PaintBorder(canvas, r);
    }
    CInUsePic* SelectArrowImage(const CSkinControl* skin, bool second, bool active, bool pressed, bool hot) override
    {
        return CSkinnedPainter(skin).SelectArrowImage(second, active, pressed, hot);
    }
    bool PaintTrack(const CSkinControl* skin, CCanvas* canvas, const Rect& part, int32_t phaseX,
                    int32_t phaseY) override
    {
        return CSkinnedPainter(skin).PaintTrack(canvas, part, phaseX, phaseY);
    }
    CInUsePic* GetTrackPicture(const CSkinControl* skin) override { return CSkinnedPainter(skin).GetTrackPicture(); }
    bool PaintThumb(const CSkinControl* skin, CCanvas* canvas, const Rect& thumb, bool enabled, bool pressed,
                    bool hot) override
    {
        return CSkinnedPainter(skin).PaintThumb(canvas, thumb, enabled, pressed, hot);
    }
    void PaintArrow(CCanvas* canvas, const Rect& r, bool vertical, bool second, bool enabled, bool pressed) override
    {
        const ArrowDirection direction = vertical ? (second ? ArrowDirection::Down : ArrowDirection::Up)
                                                  : (second ? ArrowDirection::Right : ArrowDirection::Left);
        CControlPainterChoice(nullptr, canvas->IsPrinting())
            ->PaintArrow(canvas, r, ArrowState{direction, enabled, pressed, false});
    }
    void PaintThumbFace(CCanvas* canvas, const Rect& thumb) override
    {
        Rect face = thumb;
        CControlPainterChoice(nullptr, canvas->IsPrinting())->PaintButtonFace(canvas, face, ButtonFace{});
    }
};

CSkinnedScrollBars g_skinnedScrollBars;

} // namespace

void RegisterScrollBarSkins()
{
    RegisterScrollBarSkinPainter(&g_skinnedScrollBars);
}
