#pragma once
// The browse field: four equal buttons (first, prior, next, last) with which the user steps through the
// server's records; the client draws them, tracks the mouse and tells the server which one was clicked.
#include <cstdint>

#include "controlbase/CControl.h"
#include "general/protocol/WindowTypes.h"

constexpr int32_t BROWSE_BUTTONS = 4;

class CBrowse : public CControl {
public:
    uint32_t GetType() const override { return WindowType::Browse; }
    bool CanHaveFocus() override { return true; }
    bool AcceptsMnemonicKeys() override { return true; }
    uint32_t GetDefaultBackColor() override { return 0x8000000F; }
    uint32_t GetDefaultForeColor() override { return 0x80000012; }
    bool ErasesBackground() override { return false; }
    bool IsControlWindow() override { return false; }
    // The whole window is client area; the paint draws the border itself.
    void AdjustClientRect(Rect&) override {}
    void PaintNonClient(CCanvas*, const Rect&) override {}
    void RecalcGeometry() override;
    void OnMouseMessage(uint32_t message, uint64_t keys, int32_t x, int32_t y) override;
    uint32_t FireEvent(uint32_t event, DskParam* parameters = nullptr, DskParam* result = nullptr) override;
    void Paint(CCanvas* canvas, const Rect& window, const Rect& clip, int32_t mode) override;

    // The button (1-4) whose part of the usable width holds x', 0 outside them.
    static int32_t ButtonAt(int32_t usableWidth, int32_t x);
    // The button under a point of the client area.
    int32_t ButtonUnder(int32_t x);
    uint8_t GetHotButton() const { return m_hotButton; }
    uint8_t GetPressedButton() const { return m_pressedButton; }

private:
    uint8_t m_hotButton = 0;
    uint8_t m_pressedButton = 0;
};
