// What the layout asks of a window: its aligned children in order, the client space they leave, whether
// the client area is uncovered, and the realignment of the nearest container.
#include "applic/CApplication.h"
#include "guiObjects/RectOps.h"
#include "window/CWindow.h"
#include "window/FormServices.h"

namespace {

// Answers layout and painting questions from the window's child chains and starts a new layout
// where one is due. Sorting and free space follow the creation chain and the alignment codes,
// while the coverage test follows the chain from the top child downwards and looks at positions
// only. FrameChanged ties the parts together: it applies the frame, has the container realigned
// and then asks for a repaint. The limit here is also the size the caller's array needs for
// CollectAlignedChildren.
constexpr uint32_t kMaxAligned = 200;

// Whether the new child goes before the entry of the same code.
bool goesBefore(int32_t code, const CWindow* child, const CWindow* entry)
{
    // Codes 3 and 10 sort by rising left, 2 and 6 by falling top, 4 by falling left, and the
    // default by rising top. On equal positions the new child goes first for 2, 4 and 6 and last
    // otherwise; 11 keeps creation order.
    switch (code) {
    case 11:
        return false;
    case 10:
    case 3:
        return entry->GetLeft() > child->GetLeft();
    case 2:
    case 6:
        return entry->GetTop() <= child->GetTop();
    case 4:
        return entry->GetLeft() <= child->GetLeft();
    default:
        return entry->GetTop() > child->GetTop();
    }
}

} // namespace

// Insertion sort by code, then by position within a code; codes runs parallel to windows. Children
// beyond the first 200 that qualify are left out.
uint32_t CWindow::CollectAlignedChildren(CWindow** windows)
{
    uint32_t count = 0;
    int32_t codes[kMaxAligned];
    for (CWindow* child = m_pFirstCreated; child && count < kMaxAligned; child = child->m_pNextCreated) {
        const int32_t code = child->GetAlignment();
        if (code == 0 || !child->m_visible || child->m_destroying)
            continue;
        uint32_t at = 0;
        // With entries of code 3 at left 0 and 50, a new one at left 20 passes the first and stops
        // at index 1.
        while (at < count && (codes[at] < code || (codes[at] == code && !goesBefore(code, child, windows[at]))))
            ++at;
        for (uint32_t i = count; i > at; --i) {
            windows[i] = windows[i - 1];
            codes[i] = codes[i - 1];
        }
        windows[at] = child;
        codes[at] = code;
        ++count;
    }
    return count;
}

// Each edge only moves inwards. With a top of 0, a code 1 child at top 0 and height 20 moves it to
// 20, and the next at top 20 and height 10 moves it to 30. Alignments outside 1 to 6 take no
// space.
void CWindow::GetFreeClientRect(Rect& rect)
{
    rect = GetClientRect();
    for (CWindow* child = m_pFirstCreated; child; child = child->m_pNextCreated) {
        if (!child->m_visible)
            continue;
        switch (child->GetAlignment()) {
        case 1:
        case 5:
            if (rect.top < child->m_top + child->m_height)
                rect.top = child->m_top + child->m_height;
            break;
        case 2:
        case 6:
            if (rect.bottom > child->m_top)
                rect.bottom = child->m_top;
            break;
        case 3:
            if (rect.left < child->m_left + child->m_width)
                rect.left = child->m_left + child->m_width;
            break;
        case 4:
            if (rect.right > child->m_left)
                rect.right = child->m_left;
            break;
        default:
            break;
        }
    }
}

void CWindow::RealignContainer()
{
    const CApplication* application = GetApplication();
    if ((application && !application->IsLayoutAllowed()) || m_updateLock)
        return;
    // A base frame is laid out once its form has added all its controls.
    if (UsesBaseFrame()) {
        CWindow* form = GetForm();
        if (form && FormServices().IsAddingControls(form))
            return;
    }
    CWindow* w = this;
    // An aligned window shares its parent's space, so the climb passes it and stops at the first
    // unaligned window, form or window without a parent.
    while (w->GetParent() && !w->IsForm() && w->GetAlignment() != 0)
        w = w->GetParent();
    w->Realign();
}

void CWindow::FrameChanged()
{
    if (!m_created)
        return;
    SetWindowPos(m_left, m_top, m_width, m_height, SWP_NOMOVE | SWP_FRAMECHANGED, 0);
    RealignContainer();
    InvalidateFrame();
}

// Cuts from the free rectangle each child that spans it along one edge; false means nothing is
// left. In a client of 100 by 50, a 100 by 20 child on top, a 40 by 30 one at left below it and a
// 60 by 30 one beside that leave it empty.
bool CWindow::IsClientUncovered()
{
    if (!m_pTopChild || GetClientScroll(0) != 0 || GetClientScroll(1) != 0)
        return true;
    Rect free = GetClientRect();
    for (CWindow* child = m_pTopChild; child; child = child->m_pNextLower) {
        if (!child->m_shown)
            continue;
        if (child->m_transparent)
            return true;
        const int32_t left = child->m_left;
        const int32_t top = child->m_top;
        const int32_t right = left + child->m_width;
        const int32_t bottom = top + child->m_height;
        if (child->m_width == free.right - free.left && left == free.left) {
            if (top == free.top)
                free.top = bottom;
            else if (bottom == free.bottom)
                free.bottom = top;
            else
                return true;
            continue;
        }
        if (child->m_height == free.bottom - free.top && top == free.top) {
            if (left == free.left)
                free.left = right;
            else if (right == free.right)
                free.right = left;
            else
                return true;
            continue;
        }
        // A child that overlaps without spanning a side ends the test with true, even if others
        // would fill the rest: four quarter-size children count as uncovered.
        if (top < free.bottom && bottom >= free.top && left < free.right && right >= free.left)
            return true;
    }
    return !IsRectEmpty(free);
}
