// The bar under the mouse: a press on an arrow or the track scrolls at once and repeats through the
// owner's bar timer, the thumb follows the mouse, and a skinned bar follows the mouse for its hot part.
#include "applic/CApplication.h"
#include "drawkit/JavaObject.h"
#include "guiObjects/RectOps.h"
#include "window/CWindow.h"
#include "window/CWindowScrollBar.h"
#include "window/WindowGlobals.h"
#include "window/WindowMessages.h"
#include "window/WindowPeers.h"

namespace {

constexpr int32_t SB_LINEUP = 0;
constexpr int32_t SB_LINEDOWN = 1;
constexpr int32_t SB_PAGEUP = 2;
constexpr int32_t SB_PAGEDOWN = 3;
constexpr int32_t SB_THUMBTRACK = 5;
constexpr int32_t kLeastDragThumb = 8;

bool contains(const Rect& r, int32_t x, int32_t y)
{
    return x >= r.left && x < r.right && y >= r.top && y < r.bottom;
}

// The parts that have a hot look: the arrows and the thumb.
int32_t hoverPart(int32_t part)
{
    return part == SB_PART_FIRST_ARROW || part == SB_PART_SECOND_ARROW || part == SB_PART_THUMB ? part
                                                                                              : SB_PART_NONE;
}

} // namespace

// Only asks the owner to scroll and leaves m_pos unchanged here. The owner's handler may change
// the range, hide the bar or end the press, so callers read the members again afterwards.
void CWindowScrollBar::Scroll(int32_t code, int32_t position)
{
    if (m_pOwner)
        m_pOwner->OnScroll(m_bar, code, position, 1);
}

// Gives the last mouse place in the coordinates HitTest expects: client coordinates for a control,
// otherwise relative to the owner's outer rectangle. The owner must not be null; OnTimer checks
// this before calling.
void CWindowScrollBar::LastMousePoint(int32_t& x, int32_t& y)
{
    Java::Point point{g_lastMouseScreenX.load(), g_lastMouseScreenY.load()};
    if (IsScrollBarControl()) {
        m_pOwner->ScreenToClient(point);
    } else {
        Rect absolute{};
        m_pOwner->GetAbsoluteRect(absolute);
        point.x -= absolute.left;
        point.y -= absolute.top;
    }
    x = point.x;
    y = point.y;
}

// Returns 1 when the press belongs to the bar and 0 when it hit no part or the bar has no range.
int32_t CWindowScrollBar::OnLButtonDown(uint32_t message, int32_t x, int32_t y)
{
    (void)message;
    m_hotPart = SB_PART_NONE;
    m_currentPart = m_pressedPart = HitTest(x, y);
    // Hovering and repeating share one timer id, so a hover timer still running would otherwise
    // tick into the press.
    StopTimer();
    if (m_pressedPart < SB_PART_FIRST_ARROW || m_pressedPart > SB_PART_TRACK_AFTER || m_max <= m_min) {
        m_pressedPart = m_currentPart = SB_PART_NONE;
        return 0;
    }
    SetTrackingWindow(m_pOwner);
    if (m_pressedPart == SB_PART_THUMB) {
        // The drag is measured from this position and coordinate at each move, so rounding errors
        // do not add up.
        m_dragStartPos = m_pos;
        m_dragStartCoord = m_lastCoord = m_bar != 0 ? y : x;
        Invalidate();
        return 1;
    }
    // Looked up by part number, so the table must stay in step with the SB_PART values. The thumb
    // has returned above.
    static constexpr int32_t kCodes[] = {0, SB_LINEUP, SB_LINEDOWN, 0, SB_PAGEUP, SB_PAGEDOWN};
    Scroll(kCodes[m_pressedPart], m_pos);
    // The scroll just made may have hidden the bar, and a hidden bar must not go on repeating.
    if (m_shown)
        StartTimer(SCROLL_REPEAT_FIRST_MS);
    return 1;
}

// Serves two purposes: with a part held it repeats the scroll, otherwise it checks whether the hot
// part is still under the mouse.
void CWindowScrollBar::OnTimer(bool restart)
{
    if (!m_pOwner)
        return;
    if (m_pressedPart != SB_PART_NONE) {
        // When the mouse has slid off the held part nothing scrolls, but the timer is still
        // renewed below, so the repeat resumes when the mouse comes back.
        if (m_pressedPart == m_currentPart) {
            switch (m_pressedPart) {
            case SB_PART_FIRST_ARROW:
                Scroll(SB_LINEUP, m_pos);
                break;
            case SB_PART_SECOND_ARROW:
                Scroll(SB_LINEDOWN, m_pos);
                break;
            case SB_PART_TRACK_BEFORE:
            case SB_PART_TRACK_AFTER: {
                int32_t x = 0;
                int32_t y = 0;
                // The thumb moves with each page, so the place is tested again on every tick even
                // if the mouse rests.
                LastMousePoint(x, y);
                Rect bar{};
                m_pOwner->GetScrollBarRect(m_bar, bar);
                Rect first{};
                Rect second{};
                Rect thumb{};
                CalcRects(0, 0, first, second, thumb);
                const bool onTrack = !contains(first, x, y) && !contains(second, x, y) && !contains(thumb, x, y) &&
                                     contains(bar, x, y);
                if (onTrack) {
                    Scroll(m_pressedPart == SB_PART_TRACK_BEFORE ? SB_PAGEUP : SB_PAGEDOWN, m_pos);
                } else {
                    // The thumb has reached the mouse, or the mouse left the bar.
                    m_currentPart = SB_PART_NONE;
                    Invalidate();
                }
                break;
            }
            default:
                break;
            }
        }
        // Checked again because the owner's scroll handler can have ended the press in the
        // meantime.
        if (m_pressedPart != SB_PART_NONE && restart)
            StartTimer(SCROLL_REPEAT_NEXT_MS);
        return;
    }
    int32_t x = 0;
    int32_t y = 0;
    LastMousePoint(x, y);
    const int32_t part = hoverPart(HitTest(x, y));
    if (part != m_hotPart) {
        m_hotPart = part;
        Invalidate();
    }
    // Renewed while a part is hot, since a mouse that leaves the window need not send the bar
    // another move.
    if (m_hotPart != SB_PART_NONE)
        StartTimer(SCROLL_REPEAT_NEXT_MS);
}

// Returns true while a part is held, which includes moves that scroll nothing; hovering returns
// false.
bool CWindowScrollBar::OnMouseMove(uint32_t message, int32_t x, int32_t y)
{
    (void)message;
    if (m_pressedPart == SB_PART_NONE) {
        // Without a skin there is no hot look to follow.
        if (!GetSkin())
            return false;
        const int32_t part = hoverPart(HitTest(x, y));
        if (part != m_hotPart) {
            m_hotPart = part;
            Invalidate();
            StartTimer(SCROLL_HOVER_FIRST_MS);
        }
        return false;
    }
    const int32_t part = HitTest(x, y);
    if (m_pressedPart != SB_PART_THUMB) {
        // A held arrow or track part counts as current only under the mouse; repainting on a
        // change lets it spring up and go down again.
        const int32_t current = part == m_pressedPart ? part : SB_PART_NONE;
        if (current != m_currentPart) {
            m_currentPart = current;
            Invalidate();
        }
        return true;
    }
    m_currentPart = part;
    const int32_t coordinate = m_bar != 0 ? y : x;
    const int64_t delta = int64_t{coordinate} - m_dragStartCoord;
    Rect first{};
    Rect second{};
    Rect thumb{};
    CalcRects(0, 0, first, second, thumb);
    const int64_t track = m_bar != 0 ? second.top - first.bottom : second.left - first.right;
    const int64_t page = static_cast<uint32_t>(m_page);
    const int64_t range = int64_t{m_max} - m_min + page;
    if (range <= 0)
        return true;
    // The same proportion as in CalcRects, computed from the whole track, so the thumb's cut edges
    // do not disturb the scale.
    int64_t length = (track * page + range / 2) / range;
    if (length < kLeastDragThumb)
        length = kLeastDragThumb;
    const int64_t free = track - length;
    // A thumb that fills the track has no way to go, and the division below needs a positive
    // value.
    if (free <= 0)
        return true;
    // Rounded half away from zero, as the thumb's own place is.
    const int64_t product = delta * (range - page);
    // With range 0 to 100, page 25 and a track of 200, the thumb is 40 and 160 pixels are free.
    // Moving 20 pixels gives (20 * 100 + 80) / 160 = 13 units.
    const int64_t moved = product >= 0 ? (product + free / 2) / free : -((-product + free / 2) / free);
    int64_t next = moved + m_dragStartPos;
    if (next < m_min)
        next = m_min;
    if (next > m_max)
        next = m_max;
    if (next == m_pos)
        return true;
    // A step against the mouse's direction is a rounding echo, not the user's.
    const bool against = (next < m_pos && coordinate > m_lastCoord) || (next > m_pos && coordinate < m_lastCoord);
    if (against)
        return true;
    m_lastCoord = coordinate;
    const int32_t oldMax = m_max;
    Scroll(SB_THUMBTRACK, static_cast<int32_t>(next));
    // The owner may change the maximum while scrolling. The start is scaled with it, so 50 of 100
    // becomes 100 of 200 and the next move continues in proportion. An old maximum of 0 cannot be
    // a divisor.
    if (m_max != oldMax && oldMax != 0)
        m_dragStartPos = MulDivRound(m_dragStartPos, m_max, oldMax);
    return true;
}

bool CWindowScrollBar::OnLButtonUp()
{
    if (m_pressedPart == SB_PART_NONE)
        return false;
    // Tracking is given up only if the owner still has it, as the scroll handler may have passed
    // it to another window.
    if (m_pOwner && GetTrackingWindow() == m_pOwner)
        ClearTrackingWindow();
    StopTimer();
    // Must precede OnTimer(false) below: with a part still held it would take the repeat path, and
    // HitTest would keep answering with the thumb.
    m_currentPart = m_pressedPart = SB_PART_NONE;
    CApplication* application = m_pOwner ? m_pOwner->GetApplication() : nullptr;
    if (application && application->CountMessages(WM_LBUTTONUP, m_pOwner) > 0 && GetSkin())
        OnTimer(false);
    Invalidate();
    return true;
}
