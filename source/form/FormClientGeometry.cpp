// Where the client area lies inside a form's window: the border of its style (or the Java frame's own
// decoration), the caption bar, the menu bar's rows and the own scroll bars.
#include "form/CForm.h"

#include "applic/CApplication.h"
#include "drawkit/PGWindow.h"
#include "FormFrame.h"
#include "form/MenuItem.h"
#include "general/SystemValues.h"
#include "skins/CSkinForm.h"

namespace {

// Room for a maximised MDI child's icon and caption buttons in its frame's menu bar.
constexpr int32_t kChildButtonsWidth = 52;

} // namespace

CSkinForm* SharedDefaultFrameSkin()
{
    // Made once for every application and never freed: forms of any thread may hold it.
    static CSkinForm* const shared = new CSkinForm(true);
    return shared;
}

// Walks the visible top-level items as if drawing them and returns only the total height; no item
// position is stored. The result is at least one row, even without items.
int32_t CFormFrame::LayoutMenuBarRows(int32_t left, int32_t right, int32_t rowHeight, bool skinned) const
{
    CForm* frame = GetMenuForm();
    const int32_t check = GetSystemMetric(kMetricMenuCheckWidth);
    int32_t x = left;
    CForm* child = frame->GetActiveMdiChild();
    const bool childButtons = child && child->m_windowState == 2 && child->m_controlBox;
    // The first row starts further in to leave room for the maximised child's icon: with a check
    // width of 20 that is 38 pixels. Wrapped rows start at left again.
    if (childButtons && (!skinned || x < check * 3 / 2))
        x += 2 * check - 2;
    int32_t height = rowHeight;
    for (int32_t i = 0; i < frame->m_menuSize; ++i) {
        const MenuItem& item = frame->m_menuItems[i];
        if (item.level != 1 || !(item.flags & MENU_ITEM_VISIBLE))
            continue;
        const int32_t width = item.pictureWidth + item.textWidth + check - 1;
        // An item at the very start of a row never wraps, so one wider than the bar cannot add
        // empty rows. With left 0, right 200, rows of 20 and three items of 90, the third would
        // end at 270, so it opens a second row and the height becomes 40.
        if (x + width > right && x > left) {
            x = left;
            height += rowHeight;
        }
        x += width;
    }
    // The child's caption buttons need the end of the last row; if the items reach too far, they
    // get a row of their own. With right at 200, items ending at 150 already add one.
    if (childButtons && !skinned && x + kChildButtonsWidth >= right)
        height += rowHeight;
    return height;
}

void CFormFrame::PlaceMenuBar(Rect& client, int32_t left, int32_t right, int32_t rowHeight, bool skinned)
{
    // Without a menu bar the rectangle is left empty at the client's top edge, so no earlier
    // position survives.
    m_menuBarRect = Rect{client.left, client.top, client.right, client.top};
    if (!m_form.HasMenuBar())
        return;
    const int32_t height = LayoutMenuBarRows(left, right, rowHeight, skinned);
    m_menuBarRect = Rect{left, client.top, right, client.top + height};
    client.top += height;
}

// Shrinks rect in place from the window's outer bounds to the client area. The order matters: the
// menu bar is placed at the top that border and caption have left, and the scroll bars come off
// last.
void CForm::CalcClientRect(Rect& rect, bool withScrollBars)
{
    if (m_frameSkin) {
        CalcSkinnedClientRect(rect, withScrollBars);
        return;
    }
    const bool compact = m_pApplication && m_pApplication->IsCompact();
    // In compact mode a maximised form outside an MDI frame has no border and no caption.
    const bool framed = m_borderStyle != 0 && !(compact && !m_mdiFrame && m_windowState == 2);
    Rect insets{};
    // If the peer cannot report its insets, the style's own border below is used instead; the two
    // are never added together.
    if (!m_mdiFrame && !m_frame.IsUndecorated() && m_pPeer && m_pPeer->getFrameInsets(insets)) {
        // A decorated Java frame: the window manager's decoration is the border and the caption.
        rect.left += insets.left;
        rect.top += insets.top;
        rect.right -= insets.right;
        rect.bottom -= insets.bottom;
    } else if (framed) {
        int32_t dx = 1;
        int32_t dy = 1;
        if (m_borderStyle == 2) {
            dx = GetSystemMetric(kMetricSizingFrameWidth);
            dy = GetSystemMetric(kMetricSizingFrameHeight);
        } else if (m_borderStyle == 3) {
            dx = GetSystemMetric(kMetricDialogFrameWidth);
            dy = GetSystemMetric(kMetricDialogFrameHeight);
        }
        rect.left += dx;
        rect.right -= dx;
        rect.top += dy;
        rect.bottom -= dy;
        if (GetHostForm() != this)
            rect.top += GetSystemMetric(kMetricMenuHeight) - 2;
        else if (NeedsCaption())
            rect.top += GetSystemMetric(kMetricCaptionHeight);
    }
    // The menu bar and scroll bars take no room here, and the menu bar rectangle is not updated.
    if (compact)
        return;
    m_frame.PlaceMenuBar(rect, rect.left, rect.right, GetSystemMetric(kMetricMenuHeight), false);
    if (!withScrollBars)
        return;
    if (HasHorzScrollBar())
        rect.bottom -= GetHorzScrollBarHeight();
    if (HasVertScrollBar())
        rect.right -= GetVertScrollBarWidth();
}

void CForm::CalcSkinnedClientRect(Rect& rect, bool withScrollBars)
{
    CSkinForm* skin = m_frameSkin;
    // A plain skin takes its border from the form's style, for example 4 pixels on each side for
    // style 2, and records it in the skin as the border offset. Other skins take the sides from
    // their frame and only read that offset.
    if (skin->m_plain && m_borderStyle != 0) {
        const int32_t border = m_borderStyle == 1 ? 1 : m_borderStyle == 2 ? 4 : 3;
        rect.left += border;
        rect.top += border;
        rect.right -= border;
        rect.bottom -= border;
        skin->m_borderOffset = static_cast<uint32_t>(border);
        rect.top += skin->GetCaptionHeight();
    } else {
        rect.left += skin->m_frame.GetLeftWidth();
        rect.right -= skin->m_frame.GetRightWidth();
        rect.bottom -= skin->m_frame.GetBottomHeight();
        rect.top += skin->GetCaptionHeight() + static_cast<int32_t>(skin->m_borderOffset);
    }
    const int32_t left = static_cast<int32_t>(skin->m_menuBarLeftIndent);
    // The menu bar's limits are window coordinates, not client edges: the bar ends where the
    // right-hand picture begins, or at the frame's right side when there is no such picture.
    int32_t right = GetWidthField() - SkinPictureWidth(skin->m_menuBarRight);
    if (!skin->m_menuBarRight)
        right -= skin->m_frame.GetRightWidth();
    const int32_t rowHeight =
        skin->m_menuBarCentre ? SkinPictureHeight(skin->m_menuBarCentre) : GetSystemMetric(kMetricMenuHeight);
    m_frame.PlaceMenuBar(rect, left, right, rowHeight, true);
    if (!withScrollBars)
        return;
    if (HasHorzScrollBar())
        rect.bottom -= GetHorzScrollBarHeight();
    if (HasVertScrollBar())
        rect.right -= GetVertScrollBarWidth();
}

void CForm::RecalcGeometry()
{
    // Starts at the origin because the client area is stored relative to the window, not to the
    // screen.
    Rect client{0, 0, GetWidthField(), GetHeightField()};
    CalcClientRect(client, true);
    SetClientArea(client.left, client.top, client.right - client.left, client.bottom - client.top);
}

void CForm::ReadBoundsFromPeer()
{
    if (m_mdiFrame || GetParent() || !m_pPeer)
        return;
    Rect bounds{};
    if (!m_pPeer->getBounds(bounds))
        return;
    SetGeometry(bounds.left, bounds.top, bounds.right - bounds.left, bounds.bottom - bounds.top);
    RecalcGeometry();
}

// Takes the outer rectangle and gives back the client rectangle in the same coordinates. A
// minimised form leaves rect unchanged.
void CForm::AdjustClientRect(Rect& rect)
{
    if (m_windowState == 1) {
        DefaultProc(131, 0, 0);
        return;
    }
    const Rect outer = rect;
    // The insets are worked out from a zero origin and then moved back. An outer {100, 50, 500,
    // 350} starts as {0, 0, 400, 300}; if that shrinks to {4, 27, 396, 296}, rect becomes {104,
    // 77, 496, 346}.
    Rect client{0, 0, outer.right - outer.left, outer.bottom - outer.top};
    CalcClientRect(client, false);
    rect = Rect{outer.left + client.left, outer.top + client.top, outer.left + client.right,
                outer.top + client.bottom};
    CWindow::AdjustClientRect(rect);
    // Stored only after the base class has had its say, so its changes to rect count too.
    SetClientArea(rect.left - outer.left, rect.top - outer.top, rect.right - rect.left, rect.bottom - rect.top);
}
