// The window's side of its own scroll bars as the user and the setting drive them: the bars made and
// removed for the scrollBars setting, fitted to the client size, a scroll code applied and told to the
// server (properties 52 and 53, event 27), and the non-client mouse passed to the bars.
#include "applic/CApplication.h"
#include "guiObjects/RectOps.h"
#include "window/CWindow.h"
#include "window/CWindowScrollBar.h"
#include "general/protocol/Properties.h"
#include "general/protocol/Events.h"
#include "general/protocol/WindowTypes.h"

namespace {

// These follow the Win32 hit-test and non-client mouse values. OnNcHitTest hands out the hit codes
// and OnNcMouse picks the bar from them, so both must keep to the same set.
constexpr int64_t kHitClient = 1;
constexpr int64_t kHitHorzScroll = 6;
constexpr int64_t kHitVertScroll = 7;
constexpr uint32_t kNcLeftDown = 161;
constexpr uint32_t kNcLeftDoubleClick = 163;

// A bar's record outlives its hiding, so a non-null pointer alone does not mean that the bar is
// shown.
bool isShown(const CWindowScrollBar* bar)
{
    return bar && bar->m_shown;
}

// Neither this nor offerMove checks for null, so callers test isShown first.
int32_t offerPress(CWindowScrollBar* bar, uint32_t message, int32_t x, int32_t y)
{
    return bar->OnLButtonDown(message, x, y);
}

bool offerMove(CWindowScrollBar* bar, uint32_t message, int32_t x, int32_t y)
{
    return bar->OnMouseMove(message, x, y);
}

} // namespace

// Moves the aligned children by +delta, the new position minus the old. The visible-region code
// places a child at m_left minus GetClientScroll, so an aligned child keeps its place on screen
// when the scroll offset changes by the same delta, while children without an alignment keep their
// stored place and appear to move. ScrollBy does the same work with the opposite sign.
void CWindow::CounterMoveHorizontal(int32_t delta)
{
    if (!m_created || delta == 0)
        return;
    // TODO: the form's companion form is told too, and child forms report their screen position; the
    // form services answer neither yet.
    if (CWindow* form = GetForm())
        form->OnChildActivate(nullptr);
    Invalidate();
    for (CWindow* child = m_pTopChild; child; child = child->m_pNextLower) {
        if (child->GetAlignment() != 0 && child->m_visible && !child->m_destroying)
            child->SetWindowPos(child->m_left + delta, child->m_top, 0, 0, SWP_NOSIZE, 0);
    }
    // Place and size stay as they are; SWP_FRAMECHANGED asks for the frame to be worked out again
    // before the redraw.
    SetWindowPos(m_left, m_top, m_width, m_height, SWP_FRAMECHANGED, 0);
    RedrawNow();
}

// Setting 1 asks for the horizontal bar, 2 for the vertical and 3 for both. A bar that becomes
// shown starts at its min, and one that is hidden keeps its record for a later showing. Calling
// this again with the same setting changes nothing.
void CWindow::UpdateScrollBars()
{
    bool changed = false;
    const bool wantHorz = m_scrollBarSetting == 1 || m_scrollBarSetting == 3;
    const bool wantVert = m_scrollBarSetting == 2 || m_scrollBarSetting == 3;
    if (wantHorz) {
        if (!m_pHorzScroll)
            m_pHorzScroll = new CWindowScrollBar(this, 0);
        if (!m_pHorzScroll)
            return;
        if (!m_pHorzScroll->m_shown) {
            m_pHorzScroll->m_shown = true;
            m_pHorzScroll->m_pos = m_pHorzScroll->m_min;
            changed = true;
        }
    } else if (isShown(m_pHorzScroll)) {
        // Read before the reset, because the way back to min is what the children must be moved
        // by: min 0 and position 40 give a move of -40.
        const int32_t old = m_pHorzScroll->m_pos;
        m_pHorzScroll->m_shown = false;
        m_pHorzScroll->m_pos = m_pHorzScroll->m_min;
        changed = true;
        if (old > m_pHorzScroll->m_min)
            CounterMoveHorizontal(m_pHorzScroll->m_min - old);
    }
    if (wantVert) {
        if (!m_pVertScroll)
            m_pVertScroll = new CWindowScrollBar(this, 1);
        if (!m_pVertScroll)
            return;
        if (!m_pVertScroll->m_shown) {
            m_pVertScroll->m_shown = true;
            m_pVertScroll->m_pos = m_pVertScroll->m_min;
            changed = true;
        }
    } else if (isShown(m_pVertScroll)) {
        const int32_t old = m_pVertScroll->m_pos;
        m_pVertScroll->m_shown = false;
        m_pVertScroll->m_pos = m_pVertScroll->m_min;
        changed = true;
        // ScrollBy subtracts its arguments, so this passes old minus min where the horizontal case
        // passes min minus old. Both shift the children by the change in position.
        if (old > m_pVertScroll->m_min)
            ScrollBy(0, old - m_pVertScroll->m_min);
    }
    if (changed && m_created)
        SetWindowPos(0, 0, m_width, m_height, SWP_NOMOVE | SWP_FRAMECHANGED, 0);
}

void CWindow::RecalcScrollBars()
{
    // Guards against re-entry: the flag set below makes a call reached from the moves in the loop
    // leave at once.
    if (m_aligning)
        return;
    const bool aligning = m_aligning;
    const bool eventsDisabled = m_eventsDisabled;
    m_aligning = true;
    m_eventsDisabled = true;
    for (int32_t bar = 0; bar < 2; ++bar) {
        const bool wanted = bar == 0 ? (m_scrollBarSetting == 1 || m_scrollBarSetting == 3)
                                     : (m_scrollBarSetting == 2 || m_scrollBarSetting == 3);
        // A reference to the member itself, so a bar created below is stored in the window.
        CWindowScrollBar*& record = bar == 0 ? m_pHorzScroll : m_pVertScroll;
        uint32_t info[SIW_COUNT] = {SIF_PAGE};
        if (!wanted) {
            if (!isShown(record))
                continue;
            const int32_t old = record->m_pos;
            info[SIW_PAGE] = 0;
            record->SetScrollInfo(info, false);
            if (old > record->m_min) {
                if (bar == 0)
                    CounterMoveHorizontal(record->m_min - old);
                else
                    ScrollBy(0, old - record->m_min);
            }
            continue;
        }
        if (!record)
            record = new CWindowScrollBar(this, bar);
        if (!record)
            continue;
        // The old position is read before SetScrollInfo and m_max after it, so the children follow
        // when the position lies past the end: old 120 and m_max 100 give a move of -20.
        const int32_t old = record->m_pos;
        const int32_t extent = bar == 0 ? GetClientWidth() : GetClientHeight();
        // A negative extent would become a huge page once cast to unsigned.
        info[SIW_PAGE] = static_cast<uint32_t>(extent < 0 ? 0 : extent);
        record->SetScrollInfo(info, false);
        if (old > record->m_max) {
            if (bar == 0)
                CounterMoveHorizontal(record->m_max - old);
            else
                ScrollBy(0, old - record->m_max);
        }
    }
    m_aligning = aligning;
    m_eventsDisabled = eventsDisabled;
}

void CWindow::HandleScroll(int32_t bar, int32_t code, int32_t position, int32_t lines)
{
    CWindowScrollBar* record = bar == 0 ? m_pHorzScroll : m_pVertScroll;
    if (!isShown(record))
        return;
    const int32_t old = record->m_pos;
    // Taken in 64 bits so that a large line count cannot overflow, then capped at one large
    // change: small change 10, 3 lines and large change 25 give 30, cut to 25.
    const int64_t step = int64_t{record->m_smallChange} * lines;
    const int32_t line = static_cast<int32_t>(step < record->m_largeChange ? step : record->m_largeChange);
    int32_t next = old;
    // Position is read for code 5 alone. Codes not listed, 4 among them, move nothing and send
    // nothing.
    switch (code) {
    case 0:
        next = old - line;
        break;
    case 1:
        next = old + line;
        break;
    case 2:
        next = old - record->m_largeChange;
        break;
    case 3:
        next = old + record->m_largeChange;
        break;
    case 5:
        next = position;
        break;
    case 6:
        next = record->m_min;
        break;
    case 7:
        next = record->m_max;
        break;
    default:
        return;
    }
    // From 95 with a large change of 20 and a max of 100, code 3 asks for 115 and gets 100, so the
    // children move by 5.
    if (next < record->m_min)
        next = record->m_min;
    if (next > record->m_max)
        next = record->m_max;
    // A bar already at that place sends neither the property change nor the event.
    if (next == old)
        return;
    SetScrollPos(bar, next);
    NotifyPropertyChangeInteger(bar == 0 ? WindowProperty::ScrollHorzPos : WindowProperty::ScrollVertPos, next);
    if (bar == 0)
        CounterMoveHorizontal(next - old);
    else
        ScrollBy(0, old - next);
    // TODO: a window that is its own form lays out its MDI client again and reports its position; the
    // form services have no call for it yet.
    FireIntegerEvent(EventNumber::Scrolled, bar == 0 ? 1 : 2);
}

int64_t CWindow::OnNcHitTest(int32_t x, int32_t y)
{
    // The point in outermost coordinates, made relative to the window's outer corner.
    Rect absolute{};
    GetAbsoluteRect(absolute);
    const int32_t wx = x - absolute.left;
    const int32_t wy = y - absolute.top;
    // The horizontal bar is asked first, so it wins a point that both would claim.
    if (isShown(m_pHorzScroll) && m_pHorzScroll->HitTest(wx, wy) != 0)
        return kHitHorzScroll;
    if (isShown(m_pVertScroll) && m_pVertScroll->HitTest(wx, wy) != 0)
        return kHitVertScroll;
    if (m_pPeer && GetType() != WindowType::CodeEditor)
        return 0;
    return kHitClient;
}

void CWindow::OnNcMouse(uint32_t message, uint32_t hit, int32_t x, int32_t y)
{
    // Another hit code leaves bar null, and the message then goes to DefaultProc.
    CWindowScrollBar* bar = hit == kHitHorzScroll ? m_pHorzScroll : hit == kHitVertScroll ? m_pVertScroll : nullptr;
    if ((message == kNcLeftDown || message == kNcLeftDoubleClick) && isShown(bar)) {
        Rect absolute{};
        GetAbsoluteRect(absolute);
        if (offerPress(bar, message, x - absolute.left, y - absolute.top) != 0)
            return;
    }
    // Packs y into the high half and x into the low: x 10 and y 20 give 1310730. The mask keeps a
    // negative x from spilling into y's half.
    DefaultProc(message, hit, static_cast<int64_t>((y & 0xFFFF) << 16 | (x & 0xFFFF)));
}

bool CWindow::MouseToScrollBars(uint32_t message, int32_t x, int32_t y)
{
    Rect absolute{};
    GetAbsoluteRect(absolute);
    for (CWindowScrollBar* bar : {m_pHorzScroll, m_pVertScroll}) {
        if (isShown(bar) && offerMove(bar, message, x - absolute.left, y - absolute.top))
            return true;
    }
    return false;
}

bool CWindow::CancelTracking()
{
    for (CWindowScrollBar* bar : {m_pHorzScroll, m_pVertScroll}) {
        // Not limited to shown bars, so a bar hidden in the middle of a drag can still be
        // released.
        if (bar && bar->IsTracking())
            return bar->OnLButtonUp();
    }
    return false;
}
