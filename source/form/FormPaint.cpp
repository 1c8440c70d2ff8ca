// What a form paints of its window besides its controls: the frame it draws itself (border, caption bar
// with icon, buttons and text), the menu bar's background and a maximised child's icon and buttons in it, the own
// scroll bars; the caption text it shows; and the repaints after a change of the frame.
#include <cstring>
#include <string>

#include "applic/CApplication.h"
#include "applic/RunTimeState.h"
#include "cfont/CFont.h"
#include "form/CForm.h"
#include "form/CMdiClient.h"
#include "FormFrame.h"
#include "general/SystemValues.h"
#include "guiObjects/CCanvas.h"
#include "guiObjects/CCanvasOffScreen.h"
#include "guiObjects/DrawPicture.h"
#include "inusepic/CInUsePic.h"
#include "skins/CSkinForm.h"
#include "window/CWindowScrollBar.h"

namespace {

constexpr uint32_t kColourActiveCaption = 0x80000002;
constexpr uint32_t kColourInactiveCaption = 0x80000003;
constexpr uint32_t kColourMenu = 0x80000004;
constexpr uint32_t kColourButtonFace = 0x8000000F;
constexpr uint32_t kColourButtonShadow = 0x80000010;
constexpr uint32_t kColourCaptionText = 0x80000009;
constexpr uint32_t kColourInactiveCaptionText = 0x80000013;
constexpr uint32_t kBlack = 0;
constexpr uint32_t kEdgeRaised = 5;
constexpr uint32_t kEdgeAllSidesAdjust = 0x200F;
constexpr uint32_t kGlyphCaptionButton = 1;
constexpr uint32_t kGlyphClose = 0;
constexpr uint32_t kGlyphMinimise = 1;
constexpr uint32_t kGlyphMaximise = 2;
constexpr uint32_t kGlyphRestore = 3;
// The state bits are or-ed onto one of the four glyph kinds above, so a pushed restore button is
// 0x203 and an inactive close button is 0x100.
constexpr uint32_t kGlyphInactive = 0x100;
constexpr uint32_t kGlyphPushed = 0x200;
constexpr uint32_t kGlyphHot = 0x1000;
constexpr uint32_t kTextSingleLineNoPrefix = 0x820;
constexpr uint32_t kTextWordEllipsis = 0x40000;
constexpr uint32_t kRasterCopy = 0xCC0020;
constexpr uint32_t kNoTransparent = 0xFFFFFFFF;
// The border pictures in the skin's record order.
constexpr int kBottomLeft = 0;
constexpr int kBottomRight = 1;
constexpr int kBottom = 2;
constexpr int kLeft = 3;
constexpr int kRight = 4;
constexpr int kTopLeft = 5;
constexpr int kTopRight = 6;
constexpr int kTop = 7;
constexpr int32_t kMetricSmallIconWidth = 49;
constexpr int32_t kMetricSmallIconHeight = 50;
constexpr int32_t kMetricCheckMarkWidth = 71;

void shrink(Rect& r, int32_t by)
{
    r.left += by;
    r.top += by;
    r.right -= by;
    r.bottom -= by;
}

// The border of a style drawn in and taken off the rectangle: widths 1, 4 and 3.
void paintPlainBorder(CCanvas* canvas, uint8_t style, Rect& r)
{
    // Style 1 is one black line, and any style other than 1, 2 or 3 leaves both the canvas and the
    // rectangle untouched. The caller lays the caption out inside what is left of r, so the
    // amounts taken off must match the lines drawn.
    if (style == 1) {
        canvas->DrawSolidBorder(r, kBlack);
        shrink(r, 1);
        return;
    }
    if (style != 2 && style != 3)
        return;
    canvas->DrawBorder(r, kEdgeRaised, kEdgeAllSidesAdjust);
    shrink(r, 2);
    // Only style 2 has this extra shadow line between the raised edge and the face line. A window
    // of 100 by 50 at 0,0 is left with 4,4 to 96,46 in style 2 and with 3,3 to 97,47 in style 3.
    if (style == 2) {
        canvas->DrawSolidBorder(r, kColourButtonShadow);
        shrink(r, 1);
    }
    canvas->DrawSolidBorder(r, kColourButtonFace);
    shrink(r, 1);
}

// Each frame button owns two neighbouring state numbers: pressed itself while it is held down and
// pressed + 1 while it is hot. The close button passes 5, so state 5 gives the pushed glyph, 6 the
// hot one, and other states the normal or inactive one. Hot and pushed are tested before enabled
// and so win over the inactive look. A new button needs a pair of numbers that no other button
// uses.
uint32_t glyphState(uint32_t glyph, uint32_t buttonState, uint32_t pressed, bool enabled)
{
    if (buttonState == pressed + 1)
        return glyph | kGlyphHot;
    if (buttonState == pressed)
        return glyph | kGlyphPushed;
    return enabled ? glyph : glyph | kGlyphInactive;
}

int32_t widthOf(const CInUsePic* picture)
{
    return picture ? static_cast<int32_t>(picture->GetWidth()) : 0;
}

bool flatMenus()
{
    CRunTimeState* runtime = AppRunTime();
    return runtime && runtime->IsOsLevel5To7();
}

// The colour the skin's button pictures leave out: none when the skin gives 0 or nothing.
uint32_t buttonTransparent(const CSkinForm* skin)
{
    return skin && skin->m_buttonTransparentColor != 0 && skin->m_buttonTransparentColor != kSkinNoColor
               ? skin->m_buttonTransparentColor
               : kNoTransparent;
}

// A frame button's picture by state drawn unstretched to the left of x at top, x moving to its left.
// True when the set decides the button: drawn, or (a set with a normal picture only) its room kept when
// takesRoom is set, or nothing; false when a glyph is to stand in.
bool paintButtonPicture(CCanvas* canvas, const CSkinButtonSimple* set, bool enabled, uint32_t buttonState,
                        uint32_t pressed, int32_t& x, int32_t top, bool takesRoom, uint32_t transparent)
{
    if (!set)
        return false;
    // The three flags follow the same numbering as glyphState, so a picture and a glyph react to
    // the same button state.
    if (CInUsePic* pic = set->SelectImage(enabled, buttonState == pressed, buttonState == pressed + 1)) {
        // The picture keeps its own size and hangs from top with its right edge at x. With x at
        // 200 and a picture 20 wide it covers 180 to 200, and x becomes 180 for the next button to
        // the left.
        const int32_t w = widthOf(pic);
        const Rect at{x - w, top, x, top + static_cast<int32_t>(pic->GetHeight())};
        if (w > 0 && at.bottom > at.top)
            DrawPicture(pic, canvas, at, 0, 0, false, kRasterCopy, transparent, 0);
        x -= w;
        return true;
    }
    if (!set->m_normal)
        return false;
    // No picture fits the present state although the set has a normal one. Nothing is drawn and no
    // glyph stands in; with takesRoom the width of the normal picture still stays free, so the
    // buttons further left do not move.
    if (takesRoom)
        x -= widthOf(set->m_normal);
    return true;
}

// The menu bar of a skin in rows of its height: its left and right pictures at the ends, its centre
// picture or menu colour between.
void paintSkinnedMenuRows(CCanvas* canvas, CSkinForm* skin, const Rect& area, int32_t rowHeight, bool flat)
{
    // The loop below steps by rowHeight and would never end with a height of 0 or less.
    if (rowHeight <= 0)
        return;
    uint32_t colour = skin->m_menuBackColor;
    if (colour == kSkinNoColor)
        colour = flat ? kColourButtonFace : kColourMenu;
    const int32_t leftWidth = widthOf(skin->m_menuBarLeft);
    const int32_t rightWidth = widthOf(skin->m_menuBarRight);
    // Rows are painted whole, so the last one may reach below the area: a height of 50 with rows
    // of 20 gives rows at 0, 20 and 40, the last ending at 60.
    for (int32_t top = area.top; top < area.bottom; top += rowHeight) {
        Rect row{area.left, top, area.right, top + rowHeight};
        // Without a left end picture the row starts after the frame's left border, because
        // PaintSkinnedFrame then lets that border run down beside the menu. The right end works
        // the same way. The width comes from the active picture, as it does there.
        if (!skin->m_menuBarLeft)
            row.left += widthOf(skin->GetFramePicture(kLeft, true));
        if (!skin->m_menuBarRight)
            row.right -= widthOf(skin->GetFramePicture(kRight, true));
        if (skin->m_menuBarLeft) {
            DrawPicture(skin->m_menuBarLeft, canvas, Rect{row.left, row.top, row.left + leftWidth, row.bottom}, 0, 0,
                        false, kRasterCopy, kNoTransparent, 0);
            row.left += leftWidth;
        }
        if (skin->m_menuBarRight) {
            DrawPicture(skin->m_menuBarRight, canvas, Rect{row.right - rightWidth, row.top, row.right, row.bottom}, 0,
                        0, false, kRasterCopy, kNoTransparent, 0);
            row.right -= rightWidth;
        }
        // The end pictures or borders have used up the whole width, so nothing is left for the
        // centre.
        if (row.right <= row.left)
            continue;
        if (skin->m_menuBarCentre)
            DrawPicture(skin->m_menuBarCentre, canvas, row, 0, 0, true, kRasterCopy, kNoTransparent, 0);
        else
            canvas->FillRect(row, colour);
    }
}

} // namespace

// The first icon found wins: the form's small icon, then its icon, then the application's. The
// result is null when the form has none of its own and no application, so callers test it.
CInUsePic* CForm::GetFormIcon()
{
    if (m_smallIcon)
        return m_smallIcon;
    if (m_icon)
        return m_icon;
    return m_pApplication ? m_pApplication->GetAppIcon() : nullptr;
}

// Hands out the text in a buffer shared by the forms of one thread. The caller must not free it
// and must use or copy it before the next GetText on that thread, which overwrites it. The result
// is the length without the closing zero; a form without a caption gives 0 and an empty string,
// not null.
int32_t CForm::GetText(char*& text)
{
    // The child's text comes through the same buffer: it is copied before the frame's goes in.
    static thread_local std::string composed;
    std::string child;
    // The test against this keeps a form that is its own active child from calling itself without
    // end.
    if (GetActiveMdiChild() && GetActiveMdiChild() != this) {
        char* childText = nullptr;
        if (GetActiveMdiChild()->GetText(childText) > 0 && childText)
            child = childText;
    }
    composed = GetObjectId() == 0 && GetMdiClient() && m_pApplication ? m_pApplication->GetMdiCaption()
                                                                   : (m_caption ? m_caption : "");
    // A caption "Orders" with an active child "Invoice 12" becomes "Orders - [Invoice 12]". A
    // child with an empty text adds no brackets.
    if (!child.empty())
        composed += " - [" + child + "]";
    text = composed.data();
    return static_cast<int32_t>(composed.size());
}

// Paints from the top down: plain border, caption band, icon and buttons, text, menu bar, then the
// picture border. Each step narrows the room for the next, so the order counts: the text can only
// be placed once the buttons have moved x. captionOnly stops before the picture border, which
// serves a repaint of just the caption and menu.
void CForm::PaintSkinnedFrame(bool captionOnly, CCanvas* canvas, const Rect& window)
{
    const FrameMetrics frame = m_frame.GetMetrics();
    if (!canvas || !frame.ownFrame)
        return;
    CSkinForm* skin = m_frameSkin;
    const bool active = m_isActive;
    // The picture in use at a border place: the inactive one when the form is inactive and has one.
    const auto picture = [&](int index) { return skin ? skin->GetFramePicture(index, active) : nullptr; };
    const auto activePicture = [&](int index) { return skin ? skin->GetFramePicture(index, true) : nullptr; };
    const auto draw = [&](CInUsePic* pic, const Rect& at, bool stretch, uint32_t transparent) {
        if (pic && at.right > at.left && at.bottom > at.top)
            DrawPicture(pic, canvas, at, 0, 0, stretch, kRasterCopy, transparent, 0);
    };
    // Only a plain frame shrinks r here. With a picture border r stays the whole window, and the
    // sides and bottom are painted over its edges at the end.
    Rect r = window;
    if (frame.plain)
        paintPlainBorder(canvas, m_borderStyle, r);
    const int32_t caption = frame.captionHeight;
    // The corner widths come from the active pictures even when the inactive ones are drawn, so
    // the caption's layout does not shift when the form gains or loses activation.
    const int32_t topLeftWidth = widthOf(activePicture(kTopLeft));
    const int32_t topRightWidth = widthOf(activePicture(kTopRight));
    if (caption > 0) {
        Rect band{r.left, r.top, r.right, r.top + caption};
        draw(picture(kTopLeft), Rect{band.left, band.top, band.left + topLeftWidth, band.bottom}, false, kNoTransparent);
        band.left += topLeftWidth;
        draw(picture(kTopRight), Rect{band.right - topRightWidth, band.top, band.right, band.bottom}, false,
             kNoTransparent);
        band.right -= topRightWidth;
        if (CInUsePic* top = picture(kTop))
            draw(top, band, true, kNoTransparent);
        else
            canvas->FillRect(band, active ? kColourActiveCaption : kColourInactiveCaption);
    }
    int32_t textLeft = r.left + (skin ? static_cast<int32_t>(skin->m_captionTextLeft) : 0);
    int32_t textRight = r.right - topRightWidth;
    if (m_controlBox && caption > 0) {
        if (frame.plain) {
            // The icon is centred in the caption's height: a caption of 22 and an icon of 16 leave
            // 3 above it. Its cell is kept free even when there is no icon, as textLeft moves past
            // it either way.
            const int32_t iconWidth = GetSystemMetric(kMetricSmallIconWidth);
            const int32_t iconHeight = GetSystemMetric(kMetricSmallIconHeight);
            const Rect cell{r.left + 5, r.top + (caption - iconHeight) / 2, r.left + 5 + iconWidth,
                            r.top + (caption - iconHeight) / 2 + iconHeight};
            if (CInUsePic* icon = GetFormIcon())
                DrawPicture(icon, canvas, cell, 0, 0, true, kRasterCopy, kNoTransparent, 0);
            textLeft = cell.right + 2;
        }
        const uint32_t transparent = buttonTransparent(skin);
        // Glyph buttons are squares that leave 3 pixels free above and below, so a caption of 22
        // gives a side of 16.
        const int32_t side = caption - 6;
        int32_t x = r.right;
        // One caption button: its picture by state, else (when the set leaves room for it) a glyph.
        const auto button = [&](const CSkinButtonSimple* set, bool enabled, uint32_t pressed, uint32_t glyph,
                                bool widthWithoutPicture) {
            // x is captured by reference and moves left with each button. The calls below
            // therefore set the order from right to left: close, maximise, minimise.
            const uint32_t state = m_frame.GetButtonState();
            if (paintButtonPicture(canvas, set, enabled, state, pressed, x, r.top, widthWithoutPicture, transparent))
                return;
            Rect at{x - side, r.top + 3, x, r.top + 3 + side};
            canvas->DrawControlGlyph(at, kGlyphCaptionButton, glyphState(glyph, state, pressed, enabled));
            x -= side;
        };
        button(skin ? &skin->m_closeButton : nullptr, m_allowFormClose, 5, kGlyphClose, true);
        // One of the two boxes is enough to show both buttons; the one the form lacks is passed as
        // disabled and gets its inactive picture or glyph.
        if (m_maxBox || m_minBox) {
            const bool maximised = IsFormMaximized();
            button(skin ? (maximised ? &skin->m_restoreButton : &skin->m_maximizeButton) : nullptr, m_maxBox, 3,
                   maximised ? kGlyphRestore : kGlyphMaximise, false);
            const bool minimised = m_created && m_windowState == FORM_STATE_MINIMISED;
            button(skin ? (minimised ? &skin->m_restoreButton : &skin->m_minimizeButton) : nullptr, m_minBox, 1,
                   minimised ? kGlyphRestore : kGlyphMinimise, false);
        }
        // The text ends where the leftmost button begins.
        textRight = x;
    }
    char* text = nullptr;
    // The text lies in GetText's shared buffer, so no other GetText may run on this thread until
    // DrawText below is done.
    const int32_t length = caption > 0 ? GetText(text) : 0;
    if (length > 0 && text) {
        uint32_t colour = active ? kColourCaptionText : kColourInactiveCaptionText;
        if (skin) {
            const uint32_t own = active ? skin->m_captionTextColor : skin->m_inactiveCaptionTextColor;
            if (own != kSkinNoColor)
                colour = own;
        }
        canvas->SetTextColor(colour);
        CFont* font = skin ? skin->GetCaptionFont() : nullptr;
        if (!font && m_pApplication)
            font = m_pApplication->GetDefaultFont();
        if (font)
            canvas->SelectFont(font);
        const int32_t textTop = skin ? skin->GetCaptionTextOffset() : 0;
        Rect textRect{textLeft, r.top + textTop, textRight, r.top + caption};
        int32_t width = 0;
        int32_t height = 0;
        if (font)
            font->GetTextExtent(text, kTextSingleLineNoPrefix, &width, &height, true);
        const int32_t room = textRect.right - textRect.left;
        uint32_t flags = kTextSingleLineNoPrefix;
        // Centring moves only the left edge: a text 100 wide in a room of 300 starts 100 further
        // right. A text wider than its room stays at the left and ends in an ellipsis.
        if (skin && skin->m_centreCaptionText && width < room)
            textRect.left += (room - width) / 2;
        else if (width > room)
            flags |= kTextWordEllipsis;
        canvas->DrawText(text, length, textRect, flags);
    }
    if (HasMenuBar()) {
        const int32_t menuTop = r.top + caption;
        // Only the height of the stored menu rectangle is used here; the position comes from the
        // caption just painted, so the bar sits directly below it.
        const Rect& menu = m_frame.GetMenuBarRect();
        PaintMenuBarArea(canvas, Rect{r.left, menuTop, r.right, menuTop + (menu.bottom - menu.top)});
        // When an end picture is missing, the side border runs beside the menu rows and has to be
        // painted again with them, so the shorter repaint is given up.
        if (!skin || !skin->m_menuBarLeft || !skin->m_menuBarRight)
            captionOnly = false;
    }
    if (captionOnly || frame.plain)
        return;
    // The rest of the border, placed by the active pictures' sizes.
    const int32_t bottomHeight = static_cast<int32_t>(activePicture(kBottom) ? activePicture(kBottom)->GetHeight() : 0);
    // The corners keep their own widths and the bottom picture is stretched between them. In a
    // window 300 wide, corners of 10 and 12 leave it 10 to 288.
    Rect bottom{r.left, r.bottom - bottomHeight, r.right, r.bottom};
    if (CInUsePic* pic = picture(kBottomLeft)) {
        draw(pic, Rect{bottom.left, bottom.top, bottom.left + widthOf(pic), bottom.bottom}, false, kNoTransparent);
        bottom.left += widthOf(pic);
    }
    if (CInUsePic* pic = picture(kBottomRight)) {
        draw(pic, Rect{bottom.right - widthOf(pic), bottom.top, bottom.right, bottom.bottom}, false, kNoTransparent);
        bottom.right -= widthOf(pic);
    }
    draw(picture(kBottom), bottom, true, kNoTransparent);
    const bool menuBar = HasMenuBar();
    const bool topLeftInUse = active ? activePicture(kTopLeft) != nullptr
                                     : (skin->GetFramePicture(kTopLeft, false) != nullptr);
    // Finds where a side border starts. With a caption of 30 and a menu of 20 it starts at 50 when
    // the menu's end picture covers that side of the bar, at 0 when there is neither an end
    // picture nor a top left corner picture in use, and at 30 otherwise.
    const auto sideTop = [&](CInUsePic* menuPart) {
        if (menuPart && menuBar)
            return r.top + caption + (m_frame.GetMenuBarRect().bottom - m_frame.GetMenuBarRect().top);
        if (!menuPart && !topLeftInUse)
            return r.top;
        return r.top + caption;
    };
    const int32_t leftWidth = widthOf(activePicture(kLeft));
    const int32_t rightWidth = widthOf(activePicture(kRight));
    draw(picture(kLeft), Rect{r.left, sideTop(skin->m_menuBarLeft), r.left + leftWidth, r.bottom - bottomHeight}, true,
         kNoTransparent);
    draw(picture(kRight), Rect{r.right - rightWidth, sideTop(skin->m_menuBarRight), r.right, r.bottom - bottomHeight},
         true, kNoTransparent);
}

// Paints the bar's background, then the icon, the menu items and the buttons that belong to a
// maximised child. PaintSkinnedFrame calls it with an area it has worked out, InvalidateFrame with
// the stored menu rectangle. The background must come first because it fills the whole area.
void CForm::PaintMenuBarArea(CCanvas* canvas, const Rect& area)
{
    if (!canvas)
        return;
    const bool flat = flatMenus();
    // A skin marked m_plain counts as no skin here, so the bar gets system colours, the system's
    // menu height and glyph buttons.
    CSkinForm* skin = m_frameSkin && !m_frameSkin->m_plain ? m_frameSkin : nullptr;
    const int32_t rowHeight = skin && skin->m_menuBarCentre ? static_cast<int32_t>(skin->m_menuBarCentre->GetHeight())
                                                            : GetSystemMetric(kMetricMenuHeight);
    if (!skin) {
        canvas->FillRect(area, flat ? kColourButtonFace : kColourMenu);
        if (flat)
            canvas->FillRect(Rect{area.left, area.bottom - 1, area.right, area.bottom}, kColourMenu);
    } else {
        paintSkinnedMenuRows(canvas, skin, area, rowHeight, flat);
    }
    CForm* child = GetActiveMdiChild();
    // A child still being maximised counts already, so its buttons do not have to wait for the new
    // window state.
    const bool childButtons =
        child && child->m_created && child->m_controlBox && (child->IsFormMaximized() || child->m_maximizing);
    int32_t s = GetSystemMetric(kMetricCheckMarkWidth);
    if (m_pApplication && m_pApplication->IsCompact())
        s /= 2;
    int32_t x = area.left + (skin ? static_cast<int32_t>(skin->m_menuBarLeftIndent) : 0);
    int32_t lastRight = area.right;
    // The maximised child's icon before the items.
    CInUsePic* icon = childButtons ? GetFormIcon() : nullptr;
    // The icon is left out when the skin's indent is already one and a half check marks or more.
    // With s at 15 the limit is 22.
    if (icon && x < s / 2 + s) {
        Rect cell{x + s / 2, 0, 0, 0};
        const int32_t iconWidth = widthOf(icon);
        // With s at 15, an icon 16 wide keeps its width, while one 32 wide is scaled down to 15.
        cell.right = cell.left + (iconWidth < s / 2 + s ? iconWidth : s);
        cell.top = area.top + (skin ? skin->GetMenuTextOffset() : (GetSystemMetric(kMetricMenuHeight) - s) / 2);
        cell.bottom = area.top + rowHeight;
        const int32_t c = cell.bottom - cell.top;
        const auto h = static_cast<int32_t>(icon->GetHeight());
        // An icon that fits keeps its height and is centred in what is left of the row; a taller
        // one is scaled to s. With a cell from 2 to 20, an icon 16 high goes from 3 to 19.
        if (h <= c) {
            cell.top += (c - h) / 2;
            cell.bottom = cell.top + h;
        } else {
            cell.bottom = cell.top + s;
        }
        DrawPicture(icon, canvas, cell, 0, 0, true, kRasterCopy, kNoTransparent, 0);
        lastRight = cell.right;
        x += 2 * s - 2;
    }
    int32_t t = area.top;
    PaintMenuBarItems(canvas, area, x, t, lastRight);
    if (!childButtons)
        return;
    // The child's buttons at the right, on a row of their own when the bar leaves them no room.
    if (!skin && lastRight + 52 >= m_frame.GetMenuBarRect().right)
        t += GetSystemMetric(kMetricMenuHeight);
    // Centres the glyphs in the height left below t: a bar from 0 to 20 puts them at 3 to 17.
    // Pictures hang from t instead.
    const int32_t g = area.bottom - t > 0 ? t + (area.bottom - t - 13) / 2 : t;
    const uint32_t transparent = buttonTransparent(skin);
    x = area.right - 2;
    const uint32_t state = m_frame.GetButtonState();
    const auto button = [&](const CSkinButtonSimple* set, bool enabled, uint32_t pressed, uint32_t glyph, bool close) {
        if (paintButtonPicture(canvas, set, enabled, state, pressed, x, t, close, transparent))
            return;
        Rect at{x - 16, g, x, g + 14};
        canvas->DrawControlGlyph(at, kGlyphCaptionButton, glyphState(glyph, state, pressed, enabled));
        x -= 16 + (close ? 2 : 0);
    };
    // The child's buttons use the state pairs from 7 to 12, apart from the form's own 1 to 6,
    // since both sets are read from this frame's one button state. The child's properties decide
    // which are enabled.
    button(skin ? &skin->m_mdiCloseButton : nullptr, child->m_allowFormClose, 11, kGlyphClose, true);
    button(skin ? &skin->m_mdiRestoreButton : nullptr, child->m_maxBox, 9, kGlyphRestore, false);
    button(skin ? &skin->m_mdiMinimizeButton : nullptr, child->m_minBox, 7, kGlyphMinimise, false);
}

// Repaints the frame outside the paint cycle or onto a given canvas; what is 0 for the whole frame
// and 1 for the caption and menu only. A given canvas is painted directly. Without one, a form
// drawn on its parent only invalidates, and a form with its own window paints into a buffer first,
// so the single steps do not flicker on the screen.
void CForm::PaintOffScreen(uint32_t what, CCanvas* canvas)
{
    if (!m_frame.GetMetrics().ownFrame || !m_hasBeenShown)
        return;
    // A maximised MDI child shows no frame of its own; its icon and buttons appear in the menu bar
    // of its MDI frame.
    if (m_mdiFrame && m_windowState == FORM_STATE_MAXIMISED)
        return;
    const Rect r{0, 0, GetWidthField(), GetHeightField()};
    if (canvas) {
        if (m_windowState == FORM_STATE_MINIMISED)
            EraseBackground(canvas, r, r, false);
        PaintSkinnedFrame(what == 1, canvas, r);
        return;
    }
    if (m_mdiFrame || !m_pPeer) {
        // Drawn on its parent: the window tree repaints the frame.
        if (what == 0) {
            // InvalidateFrame may come back to PaintOffScreen, but then with what as 1, which does
            // not lead here again, so the two calls end.
            InvalidateFrame();
            return;
        }
        CWindow::InvalidateRect(this, 0, Rect{0, 0, GetWidthField(), GetClientOffsetY()});
        return;
    }
    CCanvas own(this, true);
    if (!own.GetGraphics())
        return;
    const int32_t height = what == 1 ? GetClientOffsetY() : GetHeightField();
    // The buffer draws to and from own, so own has to be declared first and outlive it. For the
    // caption and menu alone it is only as high as the client offset.
    CCanvasOffScreen buffer(&own, GetWidthField(), height);
    if (m_windowState == FORM_STATE_MINIMISED)
        EraseBackground(&buffer, r, r, false);
    PaintSkinnedFrame(what == 1, &buffer, r);
    const int32_t w = GetWidthField();
    const int32_t h = GetHeightField();
    const int32_t top = GetClientOffsetY();
    // Only strips along the edges are copied from here on unless the form is minimised. The client
    // area stays out, because the buffer holds none of the controls and would wipe them off the
    // screen.
    buffer.CopyCanvasRegion(&own, Rect{0, 0, w, top}, 0, 0);
    if (m_windowState == FORM_STATE_MINIMISED) {
        buffer.CopyCanvasRegion(&own, r, 0, 0);
        return;
    }
    if (what != 0)
        return;
    const int32_t side = m_borderStyle == 1 ? 1 : (m_borderStyle == 0 ? 0 : 2);
    buffer.CopyCanvasRegion(&own, Rect{0, top, side, h}, 0, top);
    buffer.CopyCanvasRegion(&own, Rect{0, h - side, w, h}, 0, h - side);
    buffer.CopyCanvasRegion(&own, Rect{w - side, top, w, h}, w - side, top);
}

// Repaints the menu bar of the form that carries it. It climbs from an MDI child to its frame,
// since a child's menu and buttons show there, but stops at a form with a painter state. Nothing
// happens for a compact application, or when the form reached is minimised, not yet shown or
// without a menu bar.
void CForm::InvalidateFrame(CCanvas* canvas)
{
    if (m_pApplication && m_pApplication->IsCompact())
        return;
    CForm* form = this;
    while (form->m_mdiFrame && form->m_painterState == PAINTER_NONE) {
        form = form->m_mdiFrame;
        // The canvas belongs to the child's window and cannot serve for the frame, which is then
        // painted or invalidated on its own.
        canvas = nullptr;
    }
    if (!form->m_hasBeenShown || form->m_windowState == FORM_STATE_MINIMISED || !form->HasMenuBar())
        return;
    // With a skin the caption and menu are painted together, as the skin's frame decides where the
    // bar lies.
    if (form->m_frameSkin) {
        form->PaintOffScreen(1, canvas);
        return;
    }
    if (canvas)
        form->PaintMenuBarArea(canvas, form->m_frame.GetMenuBarRect());
    else
        CWindow::InvalidateRect(form, 0, form->m_frame.GetMenuBarRect());
}

// Paints the frame first and the scroll bars after it, since they lie inside the border. Either
// part makes its own canvas when none is given.
void CForm::OnNcPaint(CCanvas* canvas)
{
    // PaintSkinnedFrame paints the menu bar as part of an own frame, so the bar is asked for
    // separately only when there is no own frame.
    if (m_frame.GetMetrics().ownFrame)
        PaintOffScreen(0, canvas);
    else if (HasMenuBar())
        InvalidateFrame(canvas);
    if (m_windowState == FORM_STATE_MINIMISED)
        return;
    const bool horz = m_pHorzScroll && m_pHorzScroll->m_shown;
    const bool vert = m_pVertScroll && m_pVertScroll->m_shown;
    if (!horz && !vert)
        return;
    if (canvas) {
        CWindow::PaintNonClient(canvas, Rect{0, 0, GetWidthField(), GetHeightField()});
        return;
    }
    CCanvas own(this, true);
    CWindow::PaintNonClient(&own, Rect{0, 0, GetWidthField(), GetHeightField()});
}

// Unlike OnNcPaint, this paints straight onto the given canvas at the given rectangle, without a
// buffer, and does nothing when the canvas is null.
void CForm::PaintNonClient(CCanvas* canvas, const Rect& window)
{
    if (!canvas)
        return;
    // An MDI child paints nothing while another child is active, created and maximised with its
    // scroll bar setting at 0.
    if (m_mdiFrame) {
        CForm* active = m_mdiFrame->GetActiveMdiChild();
        if (active && active != this && active->m_created && active->IsFormMaximized() &&
            active->m_scrollBarSetting == 0)
            return;
    }
    const FrameMetrics frame = m_frame.GetMetrics();
    if (frame.ownFrame) {
        PaintSkinnedFrame(false, canvas, window);
    } else {
        // An undecorated window without an own frame gets its border and a caption band in one
        // colour, without text or buttons.
        if (m_frame.IsUndecorated()) {
            Rect r = window;
            paintPlainBorder(canvas, m_borderStyle, r);
            if (NeedsCaption())
                canvas->FillRect(Rect{r.left, r.top, r.right, r.top + GetSystemMetric(kMetricCaptionHeight)},
                                 m_isActive ? kColourActiveCaption : kColourInactiveCaption);
        }
        if (m_windowState != FORM_STATE_MINIMISED && HasMenuBar())
            InvalidateFrame(canvas);
    }
    if (m_windowState != FORM_STATE_MINIMISED)
        CWindow::PaintNonClient(canvas, window);
}

// A minimised form outside an MDI frame answers false and a form with an object id that is not
// minimised answers true, both without painting here. The rest, minimised MDI children and forms
// with object id 0, go to the window's own erasing.
bool CForm::OnEraseBackground(CCanvas* canvas)
{
    const bool minimised = m_windowState == FORM_STATE_MINIMISED;
    if (minimised && !m_mdiFrame)
        return false;
    if (GetObjectId() != 0 && !minimised)
        return true;
    return CWindow::OnEraseBackground(canvas);
}

// Works out the outermost frame's client area afresh and does the smallest repaint that fits. When
// the menu wraps onto a second row, the client height changes and the whole frame must be laid out
// again; when the height stays the same, repainting the menu bar is enough.
void CForm::RelayoutFrame()
{
    CForm* frame = this;
    while (frame->m_mdiFrame)
        frame = frame->m_mdiFrame;
    if (frame->m_windowState == FORM_STATE_MINIMISED)
        return;
    // A negative client height counts as 0, so it is not taken for a change when the new height is
    // 0.
    const int32_t before = frame->GetClientHeight() < 0 ? 0 : frame->GetClientHeight();
    Rect client{0, 0, frame->GetWidthField(), frame->GetHeightField()};
    frame->CalcClientRect(client, true);
    if (frame->m_pApplication && frame->m_pApplication->IsCompact()) {
        frame->GetOutermost()->Invalidate();
        return;
    }
    if (client.bottom - client.top != before) {
        frame->FrameChanged();
        return;
    }
    if (frame->HasMenuBar())
        frame->InvalidateFrame(nullptr);
}

void CForm::RefreshFrameCaption()
{
    CForm* form = this;
    while (form->m_mdiFrame) {
        // Only the active child's caption shows in its frame's, so a change in any other child
        // stops here. The test is repeated at each level up.
        if (form->m_mdiFrame->GetActiveMdiChild() != form)
            return;
        form = form->m_mdiFrame;
    }
    if (!form->GetMdiClient()) {
        form->RelayoutFrame();
        return;
    }
    // A frame being unloaded is left alone. Otherwise the caption is built before the layout, so
    // the repaint shows the new text.
    if (form->m_loadState == FORM_UNLOADING)
        return;
    form->BuildMdiCaption();
    form->RelayoutFrame();
}

// Invalidates the frames of the forms this one owns or holds as MDI children, and of theirs in
// turn, then its own. Two forms that own each other would call each other without end, so
// ownership must not form a circle. Without an application only this form is done.
void CForm::InvalidateAll()
{
    for (CForm* f = m_pApplication ? m_pApplication->GetFormChain() : nullptr; f; f = f->m_nextForm) {
        if (f != this && (f->m_ownerForm == this || f->m_mdiFrame == this))
            f->InvalidateAll();
    }
    // The window's own version is named on purpose: the form's InvalidateFrame would repaint only
    // a menu bar.
    CWindow::InvalidateFrame();
}
