// The scroll-bar control: its bar, its part of the definition record, its properties, the value the bar's
// scroll requests give, and its painting.
#include "scroll/CScrollBarCntrl.h"

#include "applic/RequestValues.h"
#include "controlbase/FormDefinition.h"
#include "general/ReportAssertion.h"
#include "general/protocol/Events.h"
#include "general/protocol/Properties.h"
#include "window/CWindowScrollBar.h"

namespace {

// Byte offsets into the definition record. The five 32-bit values lie side by side in bytes 90 to
// 109, and the maximum stands before the minimum.
constexpr uint32_t kLargeChangeAt = 90;
constexpr uint32_t kMaxAt = 94;
constexpr uint32_t kMinAt = 98;
constexpr uint32_t kSmallChangeAt = 102;
constexpr uint32_t kValueAt = 106;

// Horizontal bars use the same codes: line up also means line left, and top means the left end.
constexpr int32_t SB_LINEUP = 0;
constexpr int32_t SB_LINEDOWN = 1;
constexpr int32_t SB_PAGEUP = 2;
constexpr int32_t SB_PAGEDOWN = 3;
constexpr int32_t SB_THUMBPOSITION = 4;
constexpr int32_t SB_THUMBTRACK = 5;
constexpr int32_t SB_TOP = 6;
constexpr int32_t SB_BOTTOM = 7;
constexpr int32_t SB_ENDSCROLL = 8;

} // namespace

// Any non-zero kind becomes 1, so later code can tell the two kinds apart by comparing with 0 and
// pass m_kind on as the bar's number.
CScrollBarCntrl::CScrollBarCntrl(uint32_t kind) : m_kind(kind == 0 ? 0 : 1)
{
    m_pBar = new CWindowScrollBar(this, static_cast<int32_t>(m_kind));
    if (!m_pBar)
        return;
    // The array is positional: its order must follow the SIW_ indexes, with the mask first. These
    // values hold until a definition or a property replaces them.
    const uint32_t info[SIW_COUNT] = {SIF_ALL, 0, 32767, 10, 10, 1, 0, 0};
    m_pBar->SetScrollInfo(info, true);
}

CScrollBarCntrl::~CScrollBarCntrl()
{
    delete m_pBar;
}

uint32_t CScrollBarCntrl::ApplyDefinition(const uint8_t* record, uint32_t loadLevel)
{
    const uint32_t style = CControl::ApplyDefinition(record, loadLevel);
    if (!m_pBar)
        return style;
    // One record value feeds both the page and the large change. SetProperty sets the two together
    // as well, so they stay equal.
    const uint32_t largeChange = FormDefLoad32(record + kLargeChangeAt);
    uint32_t info[SIW_COUNT] = {};
    info[SIW_MASK] = SIF_MIN | SIF_MAX | SIF_PAGE | SIF_LARGE | SIF_SMALL | SIF_POS;
    info[SIW_MIN] = FormDefLoad32(record + kMinAt);
    info[SIW_MAX] = FormDefLoad32(record + kMaxAt);
    info[SIW_PAGE] = largeChange;
    info[SIW_LARGE] = largeChange;
    info[SIW_SMALL] = FormDefLoad32(record + kSmallChangeAt);
    info[SIW_POS] = FormDefLoad32(record + kValueAt);
    m_pBar->SetScrollInfo(info, true);
    return style;
}

// The range test relies on the five bar properties having adjacent numbers, LargeChange lowest and
// Value highest; everything outside goes to the base class.
uint32_t CScrollBarCntrl::SetProperty(uint32_t property, DskParam* value)
{
    if (property < ScrollBarProperty::LargeChange || property > ScrollBarProperty::Value)
        return CControl::SetProperty(property, value);
    int32_t integer = 0;
    // The conversion comes before the test for a bar, so an unusable value is reported even when
    // there is no bar to change.
    if (const uint32_t result = CommandInteger(value, 0, &integer); result != VR_OK)
        return result;
    if (!m_pBar)
        return VR_OK;
    uint32_t info[SIW_COUNT] = {};
    const auto word = static_cast<uint32_t>(integer);
    switch (property) {
    case ScrollBarProperty::LargeChange:
        info[SIW_MASK] = SIF_LARGE | SIF_PAGE;
        info[SIW_LARGE] = word;
        info[SIW_PAGE] = word;
        break;
    case ScrollBarProperty::Max:
        info[SIW_MASK] = SIF_MAX;
        info[SIW_MAX] = word;
        break;
    case ScrollBarProperty::Min:
        info[SIW_MASK] = SIF_MIN;
        info[SIW_MIN] = word;
        break;
    case ScrollBarProperty::SmallChange:
        info[SIW_MASK] = SIF_SMALL;
        info[SIW_SMALL] = word;
        break;
    // Value ends up here. It is set directly and not through OnScroll, so m_changePending stays as
    // it was and no change event follows from it.
    default:
        // The server's own value tells nothing back.
        if (integer != m_pBar->m_pos)
            m_pBar->SetPos(integer);
        return VR_OK;
    }
    m_pBar->SetScrollInfo(info, true);
    return VR_OK;
}

// The bar fills the client area from its origin. A negative client size counts as 0, which gives
// an empty rectangle instead of an inverted one.
void CScrollBarCntrl::GetScrollBarRect(int32_t bar, Rect& rect)
{
    (void)bar;
    const int32_t width = GetClientWidth();
    const int32_t height = GetClientHeight();
    rect = Rect{0, 0, width < 0 ? 0 : width, height < 0 ? 0 : height};
}

// The control's own skin goes before the window's target. It leaves as a void pointer made from
// CSkinControl*, so a caller must cast it back to that type first.
void* CScrollBarCntrl::GetHorzScrollTarget()
{
    if (m_kind != 0)
        ReportAssertion("m_type == SB_HORZ", "scroll", __LINE__);
    if (CSkinControl* skin = GetSkin())
        return skin;
    return CWindow::GetHorzScrollTarget();
}

void* CScrollBarCntrl::GetVertScrollTarget()
{
    if (m_kind != 1)
        ReportAssertion("m_type == SB_VERT", "scroll", __LINE__);
    if (CSkinControl* skin = GetSkin())
        return skin;
    return CWindow::GetVertScrollTarget();
}

// Turns a request into a new position, clamps it and announces it if it differs. With position 95,
// range 0 to 100, small change 5, large change 10 and count 3, line down asks for 15, is cut to
// 10, reaches 105 and ends at 100.
int64_t CScrollBarCntrl::OnScroll(int32_t bar, int32_t code, int32_t position, int32_t count)
{
    (void)bar;
    if (!m_pBar)
        return 0;
    // These codes end an interaction. The value was already set by the requests before, so the
    // position passed here is not used.
    if (code == SB_THUMBPOSITION || code == SB_ENDSCROLL) {
        RaisePendingChange();
        return 0;
    }
    // The sums run in 64 bits, so a position near the 32-bit limit cannot wrap round before it is
    // clamped.
    const int64_t p = m_pBar->m_pos;
    const int64_t small = m_pBar->m_smallChange;
    const int64_t large = m_pBar->m_largeChange;
    const int64_t lines = small * count;
    const int64_t line = lines < large ? lines : large;
    int64_t next = p;
    switch (code) {
    case SB_LINEUP:
        next = p - line;
        break;
    case SB_LINEDOWN:
        next = p + line;
        break;
    case SB_PAGEUP:
        next = p - large;
        break;
    case SB_PAGEDOWN:
        next = p + large;
        break;
    case SB_THUMBTRACK:
        next = position;
        break;
    case SB_TOP:
        next = m_pBar->m_min;
        break;
    case SB_BOTTOM:
        next = m_pBar->m_max;
        break;
    default:
        break;
    }
    // The maximum itself is reachable, not only the maximum less a page.
    if (next < m_pBar->m_min)
        next = m_pBar->m_min;
    // The maximum is tested last, so it wins if the minimum is the larger of the two.
    if (next > m_pBar->m_max)
        next = m_pBar->m_max;
    // A request at the end of the range stops here and leaves no change pending.
    if (next == p)
        return 0;
    const auto value = static_cast<int32_t>(next);
    // The bar holds the new position before the notice and the event go out. The event's argument
    // is 1 for horizontal and 2 for vertical.
    m_changePending = 1;
    m_pBar->SetPos(value);
    Invalidate();
    NotifyPropertyChangeInteger(m_kind == 0 ? WindowProperty::ScrollHorzPos : WindowProperty::ScrollVertPos, value);
    FireIntegerEvent(EventNumber::Scrolled, m_kind == 0 ? 1 : 2);
    return 0;
}

void CScrollBarCntrl::RaisePendingChange()
{
    if (!m_changePending)
        return;
    // Cleared before the event is fired, so a nested call while it is handled raises no second
    // change.
    m_changePending = 0;
    FireEvent(EventNumber::Change);
}

bool CScrollBarCntrl::OnMouseWheel(int32_t code, int32_t count)
{
    // A wheel step has no closing request, so the pending change is raised at once. OnScroll
    // ignores the bar number given here.
    OnScroll(2, code, 0, count);
    RaisePendingChange();
    return true;
}

bool CScrollBarCntrl::CancelTracking()
{
    // Raised before the release; should the release send an end of scrolling, the flag is already
    // clear.
    RaisePendingChange();
    if (m_pBar)
        m_pBar->OnLButtonUp();
    return true;
}

void CScrollBarCntrl::Paint(CCanvas* canvas, const Rect& window, const Rect& clip, int32_t mode)
{
    (void)clip, (void)mode;
    if (m_pBar)
        m_pBar->Paint(canvas, window.left, window.top);
}
