// The base control: its part of the definition record, its scroll bars over its children and its
// two properties.
#include "control/CBaseControl.h"

#include "applic/PropertyTable.h"
#include "general/protocol/Properties.h"

namespace {

// Offsets of single bytes in the definition record, which must therefore reach at least through
// byte 92.
constexpr uint32_t kClipControlsAt = 90;
constexpr uint32_t kScrollBarsAt = 91;
constexpr uint32_t kTransparentAt = 92;
constexpr int32_t kHighestScrollBarMode = 3;

} // namespace

// The base class reads its part first, and its style goes back to the caller unchanged.
uint32_t CBaseControl::ApplyDefinition(const uint8_t* record, uint32_t loadLevel)
{
    const uint32_t style = CControl::ApplyDefinition(record, loadLevel);
    // A mode beyond both bars asks for none.
    m_scrollBarSetting = record[kScrollBarsAt] <= kHighestScrollBarMode ? record[kScrollBarsAt] : 0;
    // The two flags are only ever switched on here: a zero byte leaves the member as it was
    // before.
    if (record[kTransparentAt] != 0)
        m_transparent = true;
    if (record[kClipControlsAt] != 0)
        m_clipControls = true;
    if (m_scrollBarSetting != 0)
        UpdateScrollBars();
    return style;
}

// Takes nothing from the record or the reader; it only lays out the scroll bars that
// ApplyDefinition asked for.
uint32_t CBaseControl::OnCreate(const uint8_t*, FormValueReader*)
{
    if (m_scrollBarSetting != 0)
        RecalcScrollBars();
    return 0;
}

// The base moves the window first, so the bars are worked out from the new size. Before creation
// that step is left out, since OnCreate does it once.
void CBaseControl::SetWindowPos(int32_t x, int32_t y, int32_t width, int32_t height, uint32_t flags, uint32_t reason)
{
    CControl::SetWindowPos(x, y, width, height, flags, reason);
    if (m_created && m_scrollBarSetting != 0)
        RecalcScrollBars();
}

int64_t CBaseControl::OnScroll(int32_t bar, int32_t code, int32_t position, int32_t flag)
{
    HandleScroll(bar, code, position, flag);
    return 0;
}

uint32_t CBaseControl::SetProperty(uint32_t property, DskParam* value)
{
    using Row = PropertyRow<CBaseControl>;
    // Modes 0 to 3 are the accepted range for the scroll bars, and UpdateScrollBars is the row's
    // follow-up. A property without a row here goes on to CControl.
    static constexpr Row kRows[] = {
        {.number = WindowProperty::ScrollBars, .kind = PropertyKind::Integer, .low = 0, .high = kHighestScrollBarMode,
         .byte = &CBaseControl::m_scrollBarSetting, .effects = kPropertyRealign | kPropertyAlways,
         .after = &CBaseControl::UpdateScrollBars},
        {.number = BaseControlProperty::CanHaveFocus, .kind = PropertyKind::Boolean, .flag = &CBaseControl::m_canHaveFocus},
    };
    if (const Row* row = FindPropertyRow(kRows, property))
        return ApplyPropertyRow(*this, *row, value);
    return CControl::SetProperty(property, value);
}
