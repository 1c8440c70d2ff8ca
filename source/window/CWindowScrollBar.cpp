#include "window/CWindowScrollBar.h"

#include "drawkit/PGDraw.h"
#include "guiObjects/CCanvas.h"
#include "vomos/XHeap.h"
#include "window/CWindow.h"

void* CWindowScrollBar::operator new(std::size_t size) noexcept
{
    return vosPrivateHeap().alloc(size);
}

void CWindowScrollBar::operator delete(void* block) noexcept
{
    vosPrivateHeap().free(block);
}

bool CWindowScrollBar::SetScrollInfo(const uint32_t* info, bool redraw)
{
    const uint32_t mask = info[SIW_MASK];
    const int32_t before[] = {m_min, m_max, m_page, m_largeChange, m_smallChange, m_pos, m_trackPos};
    if (mask & SIF_MIN)
        m_min = static_cast<int32_t>(info[SIW_MIN]);
    if (mask & SIF_MAX)
        m_max = static_cast<int32_t>(info[SIW_MAX]);
    if (mask & SIF_LARGE)
        m_largeChange = static_cast<int32_t>(info[SIW_LARGE]);
    if (mask & SIF_SMALL)
        m_smallChange = static_cast<int32_t>(info[SIW_SMALL]);
    if (mask & SIF_PAGE)
        m_page = static_cast<int32_t>(info[SIW_PAGE]);
    if (mask & SIF_POS)
        m_pos = static_cast<int32_t>(info[SIW_POS]);
    if (mask & SIF_TRACK)
        m_trackPos = static_cast<int32_t>(info[SIW_TRACK]);
    if (m_max < m_min)
        m_max = m_min;
    if (m_pos < m_min)
        m_pos = m_min;
    if (m_pos > m_max)
        m_pos = m_max;

    // A bar without page or range is hidden unless its owner is a scroll bar or a text box.
    const uint32_t type = m_pOwner ? m_pOwner->GetType() : 0;
    const bool ownerKeeps = type == 9 || type == 20 || type == 19;
    const bool shown = (m_page != 0 && m_max > m_min) || ownerKeeps || redraw;
    if (shown != m_shown) {
        m_shown = shown;
        if (m_pOwner && m_pOwner->IsCreated()) {
            m_pOwner->SetWindowPos(m_pOwner->GetLeft(), m_pOwner->GetTop(), m_pOwner->GetWidthField(),
                                   m_pOwner->GetHeightField(), SWP_FRAMECHANGED, 0);
            return true;
        }
        return false;
    }
    const int32_t after[] = {m_min, m_max, m_page, m_largeChange, m_smallChange, m_pos, m_trackPos};
    for (int i = 0; i < 7; ++i) {
        if (before[i] != after[i]) {
            Invalidate();
            break;
        }
    }
    return false;
}

void CWindowScrollBar::Invalidate()
{
    if (!m_pOwner || !m_shown)
        return;
    Rect r{};
    m_pOwner->GetScrollBarRect(m_bar, r);
    // From window into client coordinates; the bar lies beside the client area.
    r.left -= m_pOwner->GetClientOffsetX();
    r.right -= m_pOwner->GetClientOffsetX();
    r.top -= m_pOwner->GetClientOffsetY();
    r.bottom -= m_pOwner->GetClientOffsetY();
    m_pOwner->Invalidate(&r);
}

int32_t CWindowScrollBar::HitTest(int32_t x, int32_t y) const
{
    if (!m_pOwner || !m_shown)
        return 0;
    Rect r{};
    m_pOwner->GetScrollBarRect(m_bar, r);
    if (x < r.left || x >= r.right || y < r.top || y >= r.bottom)
        return 0;
    const bool vertical = m_bar != 0;
    const int32_t length = vertical ? r.bottom - r.top : r.right - r.left;
    const int32_t at = vertical ? y - r.top : x - r.left;
    const int32_t arrow = vertical ? r.right - r.left : r.bottom - r.top;
    if (at < arrow)
        return 1;
    if (at >= length - arrow)
        return 2;
    const int32_t track = length - 2 * arrow;
    const int32_t range = m_max - m_min + 1;
    int32_t thumb = range > 0 && m_page > 0 ? track * m_page / (range > m_page ? range : m_page) : track;
    if (thumb < 8)
        thumb = 8;
    const int32_t span = range - m_page > 0 ? range - m_page : 1;
    const int32_t thumbStart = arrow + (track - thumb) * (m_pos - m_min) / span;
    if (at < thumbStart)
        return 4;
    if (at >= thumbStart + thumb)
        return 5;
    return 3;
}

void CWindowScrollBar::Paint(CCanvas* canvas, int32_t x, int32_t y)
{
    if (!canvas || !m_pOwner || !m_shown || !canvas->GetGraphics() || !canvas->GetDrawKit())
        return;
    Rect r{};
    m_pOwner->GetScrollBarRect(m_bar, r);
    r.left += x;
    r.right += x;
    r.top += y;
    r.bottom += y;
    // TODO: skinned bars come with the skins; the drawing kit draws the plain one.
    canvas->GetDrawKit()->drawScrollBar(canvas->GetGraphics(), r, m_bar != 0, m_pos - m_min,
                                        m_max - m_min + 1);
}
