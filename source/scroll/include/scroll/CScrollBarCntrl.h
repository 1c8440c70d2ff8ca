#pragma once
// The scroll-bar control: its whole client area is one own bar of its kind. The bar's scroll requests
// become the control's value, each change is told to the server as a notice and a scrolled event, the
// end of an interaction raises change once, and while the control has the focus its thumb blinks.
#include "controlbase/CControl.h"
#include "general/protocol/WindowTypes.h"

class CWindowScrollBar;

// The thumb's blink while the control has the focus.
constexpr uint32_t TIMER_SCROLL_BLINK = 1003;
constexpr uint32_t SCROLL_BLINK_MS = 500;

class CScrollBarCntrl : public CControl {
public:
    // kind 0 horizontal, 1 vertical.
    explicit CScrollBarCntrl(uint32_t kind);
    ~CScrollBarCntrl() override;

    uint32_t GetType() const override { return m_kind == 0 ? WindowType::HorzScrollBar : WindowType::VertScrollBar; }
    uint32_t GetDefaultBackColor() override { return 0x8000000F; }
    bool CanHaveFocus() override { return true; }
    bool AcceptsMnemonicKeys() override { return true; }
    bool IsControlWindow() override { return false; }

    uint32_t ApplyDefinition(const uint8_t* record, uint32_t loadLevel) override;
    uint32_t SetProperty(uint32_t property, DskParam* value) override;
    void GetScrollBarRect(int32_t bar, Rect& rect) override;
    void* GetHorzScrollTarget() override;
    void* GetVertScrollTarget() override;
    int64_t OnScroll(int32_t bar, int32_t code, int32_t position, int32_t count) override;
    bool OnMouseWheel(int32_t code, int32_t count) override;
    void OnMouseMessage(uint32_t message, uint64_t keys, int32_t x, int32_t y) override;
    int64_t OnSetFocus(CWindow* previous) override;
    int64_t OnKillFocus(CWindow* next) override;
    bool CancelTracking() override;
    void OnTimer(uint32_t timerId) override;
    void Paint(CCanvas* canvas, const Rect& window, const Rect& clip, int32_t mode) override;

    CWindowScrollBar* GetBar() const { return m_pBar; }
    bool IsChangePending() const { return m_changePending != 0; }
    bool IsBlinking() const { return m_blink != 0; }

private:
    // Raises change when the value changed since the last one.
    void RaisePendingChange();
    void StartBlinking();

    uint32_t m_kind;
    uint8_t m_changePending = 0;
    CWindowScrollBar* m_pBar = nullptr;
    uint8_t m_blink = 0;
};
