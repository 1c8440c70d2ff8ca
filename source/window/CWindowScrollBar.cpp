// The bar's range model, its place in the owner's frame, its rectangles and its hit test.
#include "window/CWindowScrollBar.h"

#include "applic/CApplication.h"
#include "applic/WindowTimers.h"
#include "general/SystemValues.h"
#include "general/protocol/WindowTypes.h"
#include "general/protocol/PeerKinds.h"
#include "vomos/XHeap.h"
#include "window/CWindow.h"
#include "window/FormServices.h"

namespace {

constexpr int32_t kMetricVertArrowHeight = 20;
constexpr int32_t kMetricHorzArrowWidth = 21;
// Least thumb length in pixels, so that a huge range still leaves something to grab; the compact
// look uses the larger value below.
constexpr int64_t kLeastThumb = 8;
constexpr int64_t kLeastCompactThumb = 16;

CScrollBarSkinPainter* g_pSkinPainter = nullptr;

void startWindowTimer(CWindow* owner, uint32_t id, uint32_t periodMs)
{
    SetWindowTimer(owner, id, periodMs);
}

void stopWindowTimer(CWindow* owner, uint32_t id)
{
    KillWindowTimer(owner, id);
}

// The default hooks run on the owner's window timers; SetScrollBarTimerHooks with null returns to
// them, so g_pTimers is never null.
const ScrollBarTimerHooks kWindowTimers{startWindowTimer, stopWindowTimer};
const ScrollBarTimerHooks* g_pTimers = &kWindowTimers;

// a × b / c rounded half away from zero; c above 0.
int64_t mulDivRound(int64_t a, int64_t b, int64_t c)
{
    // The product is formed in 64 bits and the sign handled apart, because integer division cuts
    // toward zero: -150 / 100 becomes -((150 + 50) / 100) = -2.
    const int64_t product = a * b;
    const int64_t half = c / 2;
    return product >= 0 ? (product + half) / c : -((-product + half) / c);
}

bool contains(const Rect& r, int32_t x, int32_t y)
{
    // Right and bottom are exclusive, so neighbouring parts that share an edge never both claim a
    // point.
    return x >= r.left && x < r.right && y >= r.top && y < r.bottom;
}

} // namespace

void RegisterScrollBarSkinPainter(CScrollBarSkinPainter* painter)
{
    g_pSkinPainter = painter;
}

CScrollBarSkinPainter* GetScrollBarSkinPainter()
{
    return g_pSkinPainter;
}

void SetScrollBarTimerHooks(const ScrollBarTimerHooks* hooks)
{
    g_pTimers = hooks ? hooks : &kWindowTimers;
}

// Being noexcept, a null from the heap makes the new expression yield null without running the
// constructor. Blocks must go back to the same heap, which the matching operator delete does.
void* CWindowScrollBar::operator new(std::size_t size) noexcept
{
    return vosPrivateHeap().alloc(size);
}

void CWindowScrollBar::operator delete(void* block) noexcept
{
    vosPrivateHeap().free(block);
}

// Tells a bar that is a window of its own from one in another window's frame. The two differ in
// border, mouse coordinates and the rule for being shown.
bool CWindowScrollBar::IsScrollBarControl() const
{
    const uint32_t type = m_pOwner ? m_pOwner->GetType() : 0;
    return type == WindowType::HorzScrollBar || type == WindowType::VertScrollBar;
}

// A result other than null implies that a painter is registered, and callers use the painter on
// that ground without checking it.
const CSkinControl* CWindowScrollBar::GetSkin()
{
    if (!m_pOwner || !g_pSkinPainter)
        return nullptr;
    // The scroll targets are control skins.
    return static_cast<const CSkinControl*>(m_bar == 0 ? m_pOwner->GetHorzScrollTarget()
                                                       : m_pOwner->GetVertScrollTarget());
}

void CWindowScrollBar::StartTimer(uint32_t periodMs)
{
    if (m_pOwner)
        g_pTimers->start(m_pOwner, TimerId(), periodMs);
}

void CWindowScrollBar::StopTimer()
{
    if (m_pOwner)
        g_pTimers->stop(m_pOwner, TimerId());
}

// Takes the fields named in the mask, brings the position into range and decides whether the bar
// is shown. Returns true only when the bar was switched on or off and the owner's frame had to
// follow; a mere change of values repaints and returns false.
bool CWindowScrollBar::SetScrollInfo(const uint32_t* info, bool alwaysShown)
{
    const uint32_t mask = info[SIW_MASK];
    bool changed = false;
    auto take = [&changed](int32_t& field, int32_t value) {
        if (field != value) {
            field = value;
            changed = true;
        }
    };
    // The small change is settled first because the large change is held to at least that value:
    // small 0 and large 0 end as 1 and 1.
    if (mask & SIF_SMALL) {
        const int32_t small = static_cast<int32_t>(info[SIW_SMALL]);
        m_smallChange = small < 1 ? 1 : small;
    }
    if (mask & SIF_LARGE) {
        const int32_t large = static_cast<int32_t>(info[SIW_LARGE]);
        m_largeChange = large < m_smallChange ? m_smallChange : large;
    }
    if (mask & SIF_MIN)
        take(m_min, static_cast<int32_t>(info[SIW_MIN]));
    if (mask & SIF_MAX)
        take(m_max, static_cast<int32_t>(info[SIW_MAX]));
    if (mask & SIF_PAGE)
        take(m_page, static_cast<int32_t>(info[SIW_PAGE]));
    if (mask & SIF_TRACK)
        m_trackPos = static_cast<int32_t>(info[SIW_TRACK]);
    if ((mask & SIF_POS) && m_pos != static_cast<int32_t>(info[SIW_POS])) {
        m_pos = static_cast<int32_t>(info[SIW_POS]);
        m_trackPos = m_pos;
        changed = true;
    }
    // The range is put in order before the position is clamped, so a maximum below the minimum
    // leaves an empty range with the position at the minimum.
    if (m_max < m_min)
        m_max = m_min;
    if (m_pos < m_min)
        take(m_pos, m_min);
    if (m_pos > m_max)
        take(m_pos, m_max);

    const uint32_t type = m_pOwner ? m_pOwner->GetType() : 0;
    // A text box, a scroll bar control and a caller asking for it keep the bar even without a
    // range. Otherwise a page and a real range are needed: 0 to 100 with page 0 stays hidden.
    const bool keptOn = type == WindowType::TextBox || IsScrollBarControl() || alwaysShown;
    const bool wanted = keptOn || (m_page != 0 && m_max > m_min);
    if (wanted) {
        // A visible bar needs no new frame, and a control is itself the bar, so a repaint is
        // enough for both.
        if (m_shown || IsScrollBarControl()) {
            m_shown = true;
            if (changed)
                Invalidate();
            return false;
        }
        m_shown = true;
        // A bar that appears starts at the position given in this call, or at the minimum, not at
        // the one left from before. The value is read raw from info and so is clamped again.
        m_pos = (mask & SIF_POS) ? static_cast<int32_t>(info[SIW_POS]) : m_min;
        if (m_pos < m_min)
            m_pos = m_min;
        if (m_pos > m_max)
            m_pos = m_max;
    } else {
        if (!m_shown)
            return false;
        m_shown = false;
        m_pos = m_min;
    }
    // Passes the owner's present place and size with SWP_FRAMECHANGED, so that the frame is worked
    // out again with or without the bar while the window stays where it is.
    if (m_pOwner && m_pOwner->IsCreated())
        m_pOwner->SetWindowPos(m_pOwner->GetLeft(), m_pOwner->GetTop(), m_pOwner->GetWidthField(),
                               m_pOwner->GetHeightField(), SWP_FRAMECHANGED, 0);
    return true;
}

// Fills each field whatever the mask in info says, so the array must have room for all of them.
bool CWindowScrollBar::GetScrollInfo(uint32_t* info) const
{
    info[SIW_MIN] = static_cast<uint32_t>(m_min);
    info[SIW_MAX] = static_cast<uint32_t>(m_max);
    info[SIW_PAGE] = static_cast<uint32_t>(m_page);
    info[SIW_LARGE] = static_cast<uint32_t>(m_largeChange);
    info[SIW_SMALL] = static_cast<uint32_t>(m_smallChange);
    info[SIW_POS] = static_cast<uint32_t>(m_pos);
    info[SIW_TRACK] = static_cast<uint32_t>(m_trackPos);
    return true;
}

// Unlike SetScrollInfo this leaves m_trackPos alone. The comparison is made in 64 bits: with m_max
// at the largest int32_t no position exceeds the limit, and m_max + 1 is then not computed in 32
// bits.
void CWindowScrollBar::SetPos(int32_t position)
{
    if (position < m_min)
        position = m_min;
    // One above the maximum is accepted.
    if (static_cast<int64_t>(position) > static_cast<int64_t>(m_max) + 1)
        position = m_max + 1;
    m_pos = position;
    Invalidate();
}

// Changes the state only; neither this nor Disable repaints or has the owner's frame recalculated.
void CWindowScrollBar::Enable()
{
    m_shown = true;
    m_pos = m_min;
}

void CWindowScrollBar::Disable()
{
    m_shown = false;
    m_pos = m_min;
}

void CWindowScrollBar::Invalidate()
{
    if (!m_pOwner || !m_shown || !m_pOwner->IsCreated())
        return;
    if (CWindow* form = m_pOwner->GetForm()) {
        FormFacts facts;
        FormServices().GetFacts(form, facts);
        if (!facts.shown)
            return;
    }
    Rect r{};
    m_pOwner->GetScrollBarRect(m_bar, r);
    // A right edge of 0 stands for a bar without a rectangle, here as in HitTest and Paint.
    if (r.right == 0)
        return;
    // Carried up to the topmost window's coordinates.
    CWindow* top = m_pOwner;
    // Each level adds the window's own place less the parent's scroll, then the parent's client
    // offset. An owner at left 10 in a parent scrolled by 4 with client offset 3 moves the
    // rectangle by 9.
    for (CWindow* w = m_pOwner; w; w = w->GetParent()) {
        top = w;
        if (w != m_pOwner) {
            r.left += w->GetClientOffsetX();
            r.right += w->GetClientOffsetX();
            r.top += w->GetClientOffsetY();
            r.bottom += w->GetClientOffsetY();
        }
        if (!w->GetParent())
            break;
        CWindow* parent = w->GetParent();
        const int32_t dx = w->GetLeft() - parent->GetClientScroll(0);
        const int32_t dy = w->GetTop() - parent->GetClientScroll(1);
        r.left += dx;
        r.right += dx;
        r.top += dy;
        r.bottom += dy;
    }
    const int32_t kind = top->GetPeerKind();
    if (top != m_pOwner && (top->GetType() == WindowType::Form || (kind != PeerKind::None && kind != PeerKind::FormFrame && kind != PeerKind::PlainWindow))) {
        r.left += top->GetClientOffsetX();
        r.right += top->GetClientOffsetX();
        r.top += top->GetClientOffsetY();
        r.bottom += top->GetClientOffsetY();
    }
    CWindow::InvalidateRect(m_pOwner, RDW_INVALIDATE | RDW_ERASE, r);
}

// Divides the bar into two arrows and a thumb, shifted by x and y. Painting and hit testing both
// rely on this division, so what is drawn and what is hit agree.
void CWindowScrollBar::CalcRects(int32_t x, int32_t y, Rect& first, Rect& second, Rect& thumb)
{
    Rect r{};
    if (m_pOwner)
        m_pOwner->GetScrollBarRect(m_bar, r);
    r.left += x;
    r.right += x;
    r.top += y;
    r.bottom += y;
    const CSkinControl* skin = GetSkin();
    if (skin && !IsScrollBarControl()) {
        const Rect border = g_pSkinPainter->GetBorder(skin);
        r.left += border.left;
        r.top += border.top;
        r.right -= border.right;
        r.bottom -= border.bottom;
    }
    // All three start as the whole bar, which settles their extent across it; from here on only
    // the edges along the bar change.
    first = second = thumb = r;
    const bool vertical = m_bar != 0;
    const int32_t metric = GetSystemMetric(vertical ? kMetricVertArrowHeight : kMetricHorzArrowWidth);
    int32_t arrow[2] = {metric, metric};
    // A skin's arrow size replaces the system metric, for each arrow on its own.
    for (int32_t i = 0; i < 2; ++i) {
        int32_t width = 0;
        int32_t height = 0;
        if (skin && g_pSkinPainter->GetArrowSize(skin, i == 1, width, height))
            arrow[i] = vertical ? height : width;
    }
    int32_t& firstEnd = vertical ? first.bottom : first.right;
    int32_t& secondStart = vertical ? second.top : second.left;
    const int32_t low = vertical ? r.top : r.left;
    const int32_t high = vertical ? r.bottom : r.right;
    firstEnd = low + arrow[0];
    secondStart = high - arrow[1];
    // A bar too short for both arrows is split in the middle: 24 pixels with arrows of 17 give 12
    // each and no track.
    if (firstEnd > secondStart)
        firstEnd = secondStart = low + (high - low) / 2;

    int32_t& thumbStart = vertical ? thumb.top : thumb.left;
    int32_t& thumbEnd = vertical ? thumb.bottom : thumb.right;
    if (m_max <= m_min) {
        // Without a range the thumb is empty at the first arrow's end, so the whole track counts
        // as lying after it.
        thumbStart = thumbEnd = firstEnd;
        return;
    }
    const int64_t track = secondStart - firstEnd;
    const int64_t page = static_cast<uint32_t>(m_page);
    const int64_t range = page - m_min + m_max;
    int64_t length = track;
    int64_t offset = 0;
    if (range > 0) {
        const CApplication* application = m_pOwner ? m_pOwner->GetApplication() : nullptr;
        const int64_t least = application && application->IsCompact() ? kLeastCompactThumb : kLeastThumb;
        // With range 0 to 100, page 25 and a track of 200, the length is 25 * 200 / 125 = 40.
        // Position 50 then gives the offset 50 * 160 / 100 = 80.
        length = mulDivRound(page, track, range);
        if (length < least)
            length = least;
        offset = mulDivRound(int64_t{m_pos} - m_min, track - length, int64_t{m_max} - m_min);
        // The least length can exceed the track, which makes the offset negative. On a track of 5
        // the thumb of 8 starts at 0 and is cut to 5 below.
        if (offset < 0)
            offset = 0;
    }
    int64_t start = firstEnd + offset;
    int64_t end = start + length;
    // Also covers a position one above the maximum, which SetPos allows and which would push the
    // thumb into the second arrow.
    if (end > secondStart)
        end = secondStart;
    if (start > end)
        start = end;
    thumbStart = static_cast<int32_t>(start);
    thumbEnd = static_cast<int32_t>(end);
}

int32_t CWindowScrollBar::HitTest(int32_t x, int32_t y)
{
    if (!m_pOwner)
        return SB_PART_NONE;
    Rect r{};
    m_pOwner->GetScrollBarRect(m_bar, r);
    if (r.right == 0)
        return SB_PART_NONE;
    // A held thumb stays the answer wherever the mouse is, so a drag goes on beside the bar.
    if (m_pressedPart == SB_PART_THUMB)
        return SB_PART_THUMB;
    Rect first{};
    Rect second{};
    Rect thumb{};
    CalcRects(0, 0, first, second, thumb);
    if (contains(first, x, y))
        return SB_PART_FIRST_ARROW;
    if (contains(second, x, y))
        return SB_PART_SECOND_ARROW;
    if (contains(thumb, x, y))
        return SB_PART_THUMB;
    if (contains(r, x, y)) {
        const int32_t at = m_bar != 0 ? y : x;
        const bool vertical = m_bar != 0;
        if (at >= (vertical ? first.bottom : first.right) && at < (vertical ? thumb.top : thumb.left))
            return SB_PART_TRACK_BEFORE;
        if (at >= (vertical ? thumb.bottom : thumb.right) && at < (vertical ? second.top : second.left))
            return SB_PART_TRACK_AFTER;
    }
    // During a press, a point on no part is reported as outside, which keeps it distinct from the
    // idle state.
    return m_pressedPart != SB_PART_NONE ? SB_PART_OUTSIDE : SB_PART_NONE;
}
