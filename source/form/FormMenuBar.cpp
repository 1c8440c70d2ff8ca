// The menu bar's items: their sizes in the bar's menu font and the bar item under a point.
#include "form/CForm.h"

#include <cstring>

#include "applic/CApplication.h"
#include "cfont/CFont.h"
#include "cfont/DialogFonts.h"
#include "form/MenuItem.h"
#include "FormFrame.h"
#include "general/SystemValues.h"
#include "guiObjects/CCanvas.h"
#include "guiObjects/DrawPicture.h"
#include "guiObjects/ScreenServices.h"
#include "inusepic/CInUsePic.h"
#include "skins/CSkinForm.h"
#include "vomos/VornString.h"

namespace {

constexpr int32_t kMenuDialogFont = 2;
// The room above and below a bar item's text, and beside its picture.
constexpr int32_t kTextMargin = 3;
// LayoutMenuBar adds this to the picture's width and PaintMenuBar takes it off again, so both have
// to use the same value.
constexpr int32_t kPictureMargin = 5;
// The font height of the bar when its font cannot tell.
constexpr int32_t kUnknownTextHeight = 14;

constexpr uint32_t kColourMenu = 0x80000004;
constexpr uint32_t kColourMenuText = 0x80000007;
constexpr uint32_t kColourButtonShadow = 0x80000010;
constexpr uint32_t kColourHighlight = 0x80000014;
constexpr uint32_t kWhite = 0xFFFFFF;
constexpr uint32_t kSilver = 0xC0C0C0;
constexpr uint32_t kTextSingleLine = 0x20;
constexpr uint32_t kRasterCopy = 0xCC0020;
constexpr uint32_t kNoTransparent = 0xFFFFFFFF;

// The edges of a bar item: (left, bottom - 1) up to (left, top + 1), across to (right - 2, top + 1) in the
// first colour, then down to (right - 2, bottom - 1) and back to the left in the second.
void paintItemEdges(CCanvas* canvas, const Rect& r, uint32_t topLeft, uint32_t bottomRight)
{
    // Each edge is a filled rectangle one pixel thick, and the last column stays unpainted. For
    // {10, 0, 60, 20} the left edge is x = 10, the top y = 1, the right x = 58 and the bottom y =
    // 19.
    canvas->FillRect(Rect{r.left, r.top + 2, r.left + 1, r.bottom}, topLeft);
    canvas->FillRect(Rect{r.left, r.top + 1, r.right - 2, r.top + 2}, topLeft);
    canvas->FillRect(Rect{r.right - 2, r.top + 1, r.right - 1, r.bottom - 1}, bottomRight);
    canvas->FillRect(Rect{r.left + 1, r.bottom - 1, r.right - 1, r.bottom}, bottomRight);
}

} // namespace

// The result can be null, so callers test it before measuring or selecting.
CFont* CForm::GetMenuBarFont()
{
    // A form skin without a menu font of its own takes the dialog font, once, with its own reference.
    if (m_skin)
        if (CFont* font = m_skin->GetMenuFont())
            return font;
    return GetDialogFont(kMenuDialogFont);
}

// Stores sizes only. The positions are filled in when the bar is painted, and MenuBarHitTest needs
// both.
uint32_t CForm::LayoutMenuBar()
{
    CFont* font = GetMenuBarFont();
    if (m_menuSize == 0)
        return VR_OK;
    const bool compact = m_pApplication && m_pApplication->IsCompact();
    for (int32_t i = 0; i < m_menuSize; ++i) {
        MenuItem& item = m_menuItems[i];
        // Level 1 marks the items on the bar itself; deeper ones are left as they are.
        if (item.level != 1)
            continue;
        const char* caption = item.caption ? item.caption : "";
        // The part after a tab is neither measured here nor drawn by PaintMenuBar: "Open\tCtrl+O"
        // counts as "Open".
        const char* tab = std::strchr(caption, '\t');
        VornString text(caption, tab ? static_cast<std::size_t>(tab - caption) : std::strlen(caption));
        int32_t width = 0;
        int32_t height = 0;
        if (font)
            font->GetTextExtent(text.c_str(), 0, &width, &height, true);
        // With a skin the row follows the text height, otherwise the system's menu height. Without
        // a font the text measures 0 by 0.
        const int32_t rowHeight = m_skin ? height + kTextMargin : GetSystemMetric(kMetricMenuHeight);
        int32_t pictureWidth = 0;
        if (item.picture && item.picture->GetWidth() > 0 && item.picture->GetHeight() > 0) {
            const int32_t pw = static_cast<int32_t>(item.picture->GetWidth());
            const int32_t ph = static_cast<int32_t>(item.picture->GetHeight());
            const int32_t room = rowHeight - kTextMargin;
            // A picture taller than the room is scaled down in proportion. With a row of 19 the
            // room is 16, so a 32 by 32 picture takes 16 + 5 = 21, while one 12 wide and 10 high
            // takes 12 + 5 = 17. The size test above keeps the divisor from being zero.
            pictureWidth = (ph <= room ? pw : room * pw / ph) + kPictureMargin;
        }
        if (compact && item.picture && text.empty())
            width = 0;
        item.rowHeight = static_cast<uint16_t>(rowHeight);
        item.pictureWidth = static_cast<uint16_t>(pictureWidth);
        item.textWidth = static_cast<uint16_t>(width);
        // MenuBarHitTest adds this field to an item's width but PaintMenuBarItems does not, so
        // zero keeps the two sums alike.
        item.shortcutWidth = 0;
    }
    return VR_OK;
}

// Returns an index into the item array of the form from GetFrameForm, which need not be this form,
// or -1. It relies on the left and top stored by the last painting.
int32_t CForm::MenuBarHitTest(int32_t x, int32_t y)
{
    CForm* form = GetFrameForm();
    if (!form)
        return -1;
    Rect reference{};
    // An MDI child's bar is its frame's unless it draws its own.
    CWindow* owner = m_mdiFrame && !UsesBaseFrame() ? static_cast<CWindow*>(m_mdiFrame) : this;
    owner->GetAbsoluteRect(reference);
    if (!(m_pApplication && m_pApplication->IsCompact())) {
        x -= reference.left;
        y -= reference.top;
    }
    // Items are cut off where the skin's right-hand picture begins, so a point on that picture
    // hits none of them.
    int32_t right = reference.right - reference.left;
    if (m_frameSkin && m_frameSkin->m_menuBarRight)
        right -= static_cast<int32_t>(m_frameSkin->m_menuBarRight->GetWidth());
    const int32_t check = GetSystemMetric(kMetricMenuCheckWidth);
    for (int32_t i = 0; i < form->m_menuSize; ++i) {
        const MenuItem& item = form->m_menuItems[i];
        // Both flags must be set: a hidden item has no place on the bar, and a disabled one is
        // drawn but cannot be hit.
        if (item.level != 1 || (item.flags & (MENU_ITEM_VISIBLE | MENU_ITEM_ENABLED)) !=
                                   (MENU_ITEM_VISIBLE | MENU_ITEM_ENABLED))
            continue;
        // With a check width of 15, a picture of 21 and a text of 40, the item is 21 + 40 + 14 =
        // 75 wide.
        const int32_t width = item.pictureWidth + item.textWidth + item.shortcutWidth + check - 1;
        if (y >= item.top && y < item.top + item.rowHeight && x >= item.left && x < item.left + width && x < right)
            return i;
    }
    return -1;
}

// Places the items from left to right, wrapping where needed. On return rowTop is the top of the
// last row and lastRight the right edge of the last item painted; lastRight stays unchanged if no
// item was visible.
void CForm::PaintMenuBarItems(CCanvas* canvas, const Rect& area, int32_t x, int32_t& rowTop, int32_t& lastRight)
{
    CForm* form = GetFrameForm();
    if (!form || !form->m_hasMenuBarItems)
        return;
    // For the layout a plain skin counts as no skin, so system metrics and the dialog font apply.
    CSkinForm* skin = m_frameSkin && !m_frameSkin->m_plain ? m_frameSkin : nullptr;
    const bool compact = m_pApplication && m_pApplication->IsCompact();
    int32_t s = GetSystemMetric(kMetricMenuCheckWidth);
    if (compact)
        s /= 2;
    CFont* font = skin ? skin->GetMenuFont() : GetDialogFont(kMenuDialogFont);
    int32_t textWidth = 0;
    int32_t textHeight = 0;
    // One height, that of "A", is used to centre every caption, whatever letters it has.
    if (font)
        font->GetTextExtent("A", 0, &textWidth, &textHeight, true);
    if (textHeight <= 0)
        textHeight = kUnknownTextHeight;
    const int32_t start = x;
    int32_t right = area.right;
    if (skin && skin->m_menuBarRight)
        right -= static_cast<int32_t>(skin->m_menuBarRight->GetWidth());
    const int32_t barRow = skin && skin->m_menuBarCentre ? static_cast<int32_t>(skin->m_menuBarCentre->GetHeight())
                                                         : GetSystemMetric(kMetricMenuHeight);
    // The skin's text offset moves the items but is left out of rowTop, which follows the row
    // itself.
    int32_t y = area.top + (skin ? skin->GetMenuTextOffset() : 0);
    rowTop = area.top;
    if (font)
        canvas->SelectFont(font);
    for (int32_t i = 0; i < form->m_menuSize; ++i) {
        MenuItem& item = form->m_menuItems[i];
        if (item.level != 1 || !(item.flags & MENU_ITEM_VISIBLE))
            continue;
        const int32_t width = item.pictureWidth + item.textWidth + s - 1;
        // With right = 300, an item 75 wide at x = 250 would end at 325 and goes to the next row.
        // The test against start keeps an oversized first item where it is, and it is clipped
        // below. A compact bar does not wrap.
        if (x + width > right && !compact && x > start) {
            y += skin ? barRow : item.rowHeight;
            rowTop += skin ? barRow : item.rowHeight;
            x = skin ? start : area.left;
        }
        Rect rect{x, y, x + width < right ? x + width : right, y + item.rowHeight};
        if (compact) {
            // The compact bar is a single row, so its items are centred in the area and the
            // running y is ignored.
            rect.top = area.top + (area.bottom - area.top - item.rowHeight) / 2;
            rect.bottom = rect.top + item.rowHeight;
        }
        form->PaintMenuBar(canvas, item, rect, textHeight);
        lastRight = rect.right;
        x += width;
    }
}

void CForm::PaintMenuBar(CCanvas* canvas, MenuItem& item, const Rect& rect, int32_t textHeight)
{
    // Remembered for MenuBarHitTest, which has no other source for the item's place.
    item.left = rect.left;
    item.top = rect.top;
    if (UsesBaseFrame() && m_mdiFrame) {
        // A painter MDI child draws its bar inside its frame: the item keeps the form's own coordinates.
        for (CWindow* parent = GetParent(); parent && parent != m_mdiFrame; parent = parent->GetParent()) {
            // The offsets of all windows between the form and its MDI frame are taken off, one
            // parent at a time.
            item.left -= parent->GetLeft();
            item.top -= parent->GetTop();
        }
    }
    const bool open = item.popup != nullptr;
    // Explicit-popup items get no edges in any state. Others get them when raised, highlighted or
    // open.
    const bool framed = !(item.flags & MENU_ITEM_EXPLICIT_POPUP) &&
                        (item.flags & (MENU_ITEM_RAISED | MENU_ITEM_HIGHLIGHTED) || open);
    CSkinForm* skin = m_frameSkin;
    uint32_t text = skin && skin->m_menuTextColor != kSkinNoColor ? skin->m_menuTextColor : kColourMenuText;
    const uint32_t back = skin && skin->m_menuBackColor != kSkinNoColor ? skin->m_menuBackColor : kColourMenu;
    const bool enabled = (item.flags & MENU_ITEM_ENABLED) != 0;
    if (!enabled)
        text = skin && skin->m_menuDisabledTextColor != kSkinNoColor ? skin->m_menuDisabledTextColor
                                                                      : GetDisabledTextColor();
    const uint32_t backRgb = ResolveColor(back);
    // Text in the background's colour would be invisible, so it turns silver, or shadow grey if
    // the background is silver. The resolved colours are compared because different colour values
    // can resolve to the same one.
    if (ResolveColor(text) == backRgb)
        text = backRgb == kSilver ? kColourButtonShadow : kSilver;
    canvas->SetBackColor(back);
    canvas->SetTextColor(text);
    if (framed) {
        // A dark top and left make a highlighted or open item look sunken; the reverse makes it
        // look raised.
        if (item.flags & MENU_ITEM_HIGHLIGHTED || open)
            paintItemEdges(canvas, rect, kColourButtonShadow, kColourHighlight);
        else
            paintItemEdges(canvas, rect, kColourHighlight, kColourButtonShadow);
    }
    const int32_t p = rect.left + GetSystemMetric(kMetricMenuCheckWidth) / 2;
    if (item.picture && item.pictureWidth > 0) {
        const Rect box{p, rect.top + 1, p + item.pictureWidth - kPictureMargin, rect.bottom - 2};
        // Stretching is for pictures larger than their box; smaller ones keep their size.
        const bool stretch = box.right - box.left < static_cast<int32_t>(item.picture->GetWidth()) ||
                             box.bottom - box.top < static_cast<int32_t>(item.picture->GetHeight());
        DrawPicture(item.picture, canvas, box, 0, 0, stretch, kRasterCopy, kNoTransparent, 0);
    }
    const char* caption = item.caption ? item.caption : "";
    if (!*caption)
        return;
    const char* tab = std::strchr(caption, '\t');
    const int32_t length = tab ? static_cast<int32_t>(tab - caption) : static_cast<int32_t>(std::strlen(caption));
    const int32_t height = rect.bottom - rect.top;
    // A text 14 high in a row of 20 starts 3 pixels down. Text as high as the row or higher starts
    // at the top.
    const int32_t top = textHeight < height ? rect.top + (height - textHeight) / 2 : rect.top;
    Rect at{p + item.pictureWidth, top, rect.right, rect.bottom};
    // On a white background the white shadow would not show, so the text is drawn just once.
    if (!enabled && backRgb != kWhite) {
        // A disabled item's text is engraved: white one pixel down and right, then its colour over it.
        Rect shadow{at.left + 1, at.top + 1, at.right + 1, at.bottom + 1};
        canvas->SetTextColor(kWhite);
        canvas->DrawText(caption, length, shadow, kTextSingleLine);
        canvas->SetTextColor(text);
    }
    canvas->DrawText(caption, length, at, kTextSingleLine);
}
