#pragma once
// The option button: a round mark with its caption beside it. The options with the same parent are one
// group, of which the user's choice keeps exactly one selected, by the mouse, Space, Enter or the arrows.
#include "controlbase/CControl.h"

class COption : public CControl {
public:
    uint32_t GetType() const override;
    uint32_t GetDefaultBackColor() override { return 0x8000000F; }
    bool CanHaveFocus() override { return true; }
    bool AcceptsMnemonicKeys() override { return true; }
    bool HasAutoHeight() override { return true; }
    bool IsControlWindow() override { return false; }
    // The tab order stops at the selected option of a group only.
    int32_t AcceptsKey(uint32_t key) override { return key == 240 && m_value ? 1 : 0; }
    uint32_t ApplyDefinition(const uint8_t* record, uint32_t loadLevel) override;
    uint32_t SetProperty(uint32_t property, DskParam* value) override;
    uint32_t FireEvent(uint32_t event, DskParam* parameters = nullptr, DskParam* result = nullptr) override;
    void OnMouseMessage(uint32_t message, uint64_t keys, int32_t x, int32_t y) override;
    void OnKeyDown(uint64_t* key) override;
    void OnKeyUp(uint64_t* key) override;
    void Click() override;
    void RecalcGeometry() override;
    void Paint(CCanvas* canvas, const Rect& window, const Rect& clip, int32_t mode) override;
    void SetFont(CFont* font) override;

    // Clears the other selected options of the group; with notify the server hears of the value, the
    // form's first change, and change on this option and then on the one it cleared.
    void SetValue(bool notify);
    // The user's choice of this option: selected, and the group told.
    void Select();
    // The geometry recomputed and the window resized to the height it asks for.
    void FitHeight();

    bool GetValue() const { return m_value; }
    bool IsHot() const { return m_hover; }
    uint8_t GetCaptionAlignment() const { return m_alignment; }

private:
    // The visible, enabled option of the group that the arrow key moves to, or none.
    COption* ArrowTarget(bool forward);
    void StoreValue();

    uint8_t m_alignment = 0;
    bool m_hover = false;
    bool m_value = false;
};
