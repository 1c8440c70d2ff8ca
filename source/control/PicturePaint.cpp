// The picture control painted: the shown picture placed by the stretch mode, rotated and with its
// transparent colour keyed out, a GIF's frames, the compact host's menu bar part, and the control's
// answers on erasing and clipping.
#include <cstring>

#include "applic/CApplication.h"
#include "applic/RunTimeState.h"
#include "control/CPicture.h"
#include "form/CForm.h"
#include "guiObjects/CCanvas.h"
#include "guiObjects/DrawPicture.h"
#include "inusepic/CInUsePic.h"
#include "window/CPictureAnimation.h"
#include "window/FormServices.h"

namespace {

// The raster operation handed to DrawPicture, which is a plain copy of the source pixels.
constexpr uint32_t kCopy = 0xCC0020;
// Tells DrawPicture to key out nothing. The control itself marks "no transparent colour" with 0,
// so DrawShown translates the one into the other.
constexpr uint32_t kNoTransparentColor = 0xFFFFFFFF;
constexpr int32_t kKindIcon = 3;
constexpr int32_t kKindJpeg = 7;
constexpr int32_t kKindPng = 8;
constexpr int32_t kKindGif = 9;
constexpr int32_t kKindJpeg2000 = 10;
constexpr int32_t kKindSvg = 97;
constexpr int32_t kKindIconImage = 98;
constexpr int32_t kPrinting = 2;
constexpr int32_t kAnimationDelay = 500;
constexpr int32_t kLeastRotationOsLevel = 3;

// Screen rotation needs a runtime state whose OS level is at least 3. Without a runtime state the
// answer is no, and the picture is drawn upright.
bool rotationShown()
{
    const CRunTimeState* runtime = AppRunTime();
    return runtime && runtime->GetOsLevel() >= kLeastRotationOsLevel;
}

// Drops the fraction toward zero, so a slightly negative margin such as -0.25 becomes 0 and does
// not move the picture. Callers that want rounding add 0.5 first.
int32_t trunc(float value)
{
    return static_cast<int32_t>(value);
}

// The compact host's menu bar part shows the menu bar of the form the host shows, else of the first
// visible form but the host.
void paintCompactMenuBar(CWindow* control, CCanvas* canvas, const Rect& r)
{
    constexpr const char* kHostName = "Compact Host Form";
    CApplication* application = control->GetApplication();
    if (!application || !application->IsCompact() || std::strcmp(control->GetName(), "Compact Menu Bar") != 0)
        return;
    CWindow* hosted = FormServices().FindHostForm(application);
    // The form that holds this control is refused here, so its own menu bar is not painted into
    // itself through this path; the search below then looks for another form.
    CForm* form = hosted && hosted != control->GetForm() && hosted->IsForm() ? static_cast<CForm*>(hosted) : nullptr;
    // The loop ends with the first match, because a form already found stops it. If the chain
    // offers none, nothing is painted.
    for (CForm* f = application->GetFormChain(); f && !form; f = f->GetNextForm()) {
        if (f->IsVisible() && std::strcmp(f->GetName(), kHostName) != 0)
            form = f;
    }
    if (form)
        form->PaintMenuBarArea(canvas, r);
}

} // namespace

// Works out the target rectangle for the stretch mode, turns the canvas if needed, and draws. Fill
// and aspect size keep the whole window as target, while centre and aspect fit compute a smaller
// or shifted one.
void CPicture::DrawShown(CInUsePic* shown, CCanvas* canvas, const Rect& window, int32_t mode)
{
    const int32_t pw = static_cast<int32_t>(shown->GetWidth());
    const int32_t ph = static_cast<int32_t>(shown->GetHeight());
    const bool stretch = m_stretch == PICTURE_STRETCH_FILL || m_stretch == PICTURE_STRETCH_ASPECT_SIZE ||
                         m_stretch == PICTURE_STRETCH_ASPECT_FIT;
    // An axis without a scroll bar counts as unscrolled.
    const int32_t x = HasHorzScrollBar() ? GetScrollOffset(0) : 0;
    const int32_t y = HasVertScrollBar() ? GetScrollOffset(1) : 0;
    Rect d = window;
    // Centring keeps the picture's own size. A 40 wide picture in a window from 0 to 100 gets left
    // 30 and right 70; a 140 wide one gets left -20 and hangs over both sides equally. A picture
    // without a usable size takes the window's.
    if (m_stretch == PICTURE_STRETCH_CENTRE) {
        const int32_t w = pw >= 1 && ph >= 1 ? pw : window.right - window.left;
        const int32_t h = pw >= 1 && ph >= 1 ? ph : window.bottom - window.top;
        d.top = window.top + ((window.bottom - window.top) - h) / 2;
        d.left = window.left + ((window.right - window.left) - w) / 2;
        d.right = d.left + w;
        d.bottom = d.top + h;
    }
    // An empty window is left out because the ratios below divide by its width and height.
    if (m_stretch == PICTURE_STRETCH_ASPECT_FIT && d.right > d.left && d.bottom > d.top) {
        const float dw = static_cast<float>(d.right - d.left);
        const float dh = static_cast<float>(d.bottom - d.top);
        const float w = pw >= 1 && ph >= 1 ? static_cast<float>(pw) : dw;
        const float h = pw >= 1 && ph >= 1 ? static_cast<float>(ph) : dh;
        // The side that would overflow first fills the window and the other is scaled and centred.
        // A 400 by 100 picture in a 200 by 100 window has ratios 2 and 1, so n is 50.5, top moves
        // by 24 and bottom lands at 74, a height of 50.
        if (w / dw > h / dh) {
            const float n = h * dw / w + 0.5f;
            d.top += trunc((dh - n) * 0.5f);
            d.bottom = trunc(static_cast<float>(d.top) + n);
        } else {
            const float n = w * dh / h + 0.5f;
            d.left += trunc((dw - n) * 0.5f);
            d.right = trunc(static_cast<float>(d.left) + n);
        }
    }
    // The pivot is the middle of the window, not of the target rectangle, so the rotation does not
    // depend on the stretch mode.
    const int32_t centreX = window.left + (window.right - window.left) / 2;
    const int32_t centreY = window.top + (window.bottom - window.top) / 2;
    const bool rotated = m_rotation != 0.0f && (mode == kPrinting || rotationShown());
    if (rotated)
        canvas->PushRotation(m_rotation, centreX, centreY);
    // Printing keys out no colour; on the screen the rotated picture keeps its transparent colour too.
    const uint32_t transparent =
        mode == kPrinting || m_transparentColor == 0 ? kNoTransparentColor : m_transparentColor;
    DrawPicture(shown, canvas, d, x, y, stretch, kCopy, transparent, 1);
    // The transform is restored under the same condition that pushed it, which leaves the canvas
    // balanced for the caption painted afterwards.
    if (rotated)
        canvas->RestoreTransform2();
}

// Chooses between no picture, a running animation and a still picture. The choice is remembered in
// m_pShownPicture, which ErasesBackground and NeedsPaintClip read later.
void CPicture::Paint(CCanvas* canvas, const Rect& window, const Rect& clip, int32_t mode)
{
    (void)clip;
    if (!canvas)
        return;
    CInUsePic* shown = GetCurrentPicture();
    // Stored before the null test, so that a control that has lost its picture does not keep a
    // stale pointer.
    m_pShownPicture = shown;
    if (!shown) {
        PaintCaption(canvas, window, mode);
        paintCompactMenuBar(this, canvas, window);
        return;
    }
    // Only mode 0 plays an animation, and only one without server frames. Other modes, printing
    // among them, draw the current picture still.
    if (m_pAnimation && !m_pAnimation->HasServerFrames() && mode == 0) {
        // This clears the field itself, so the erase and clip answers also treat the animated
        // picture as unrotated from here on.
        m_rotation = 0.0f;
        if (!m_pAnimation->IsRunning() && m_pAnimation->IsAutoplay()) {
            // The animation's thread draws from now on.
            m_pAnimation->Start(kAnimationDelay);
            return;
        }
        m_pAnimation->DrawUpToCurrentFrame(canvas, window);
        return;
    }
    DrawShown(shown, canvas, window, mode);
    PaintCaption(canvas, window, mode);
}

// Answers true when the picture may leave parts of the client showing, either through transparent
// pixels or because it does not cover the area.
bool CPicture::ErasesBackground()
{
    if (m_transparentColor != 0)
        return true;
    CInUsePic* shown = m_pShownPicture;
    if (!shown)
        return IsClientUncovered();
    const int32_t kind = shown->GetKind();
    // Rotation, aspect fit and scrolling can uncover the edges, and the listed kinds are erased
    // under whatever their size.
    if (m_rotation != 0.0f || kind == kKindIcon || kind == kKindJpeg || kind == kKindPng || kind == kKindGif ||
        kind == kKindJpeg2000 || kind == kKindSvg || kind == kKindIconImage || m_stretch == PICTURE_STRETCH_ASPECT_FIT ||
        GetClientScroll(0) != 0 || GetClientScroll(1) != 0)
        return true;
    if (m_stretch == PICTURE_STRETCH_FILL || m_stretch == PICTURE_STRETCH_ASPECT_SIZE)
        return false;
    // At its own size, one short side is enough: a 100 by 50 picture in a 100 by 80 client leaves
    // 30 rows to erase.
    return static_cast<int64_t>(shown->GetWidth()) < GetClientWidth() ||
           static_cast<int64_t>(shown->GetHeight()) < GetClientHeight();
}

// Answers true when drawing could run outside the client. Rotated corners and the GIF and SVG
// kinds count whatever the stretch mode.
bool CPicture::NeedsPaintClip()
{
    CInUsePic* shown = m_pShownPicture;
    if (!shown)
        return false;
    if (m_rotation != 0.0f || shown->GetKind() == kKindGif || shown->GetKind() == kKindSvg)
        return true;
    // These modes fit the target into the window, so an unrotated picture cannot spill over.
    if (m_stretch == PICTURE_STRETCH_FILL || m_stretch == PICTURE_STRETCH_ASPECT_SIZE ||
        m_stretch == PICTURE_STRETCH_ASPECT_FIT)
        return false;
    return static_cast<int64_t>(shown->GetWidth()) > GetClientWidth() ||
           static_cast<int64_t>(shown->GetHeight()) > GetClientHeight();
}
