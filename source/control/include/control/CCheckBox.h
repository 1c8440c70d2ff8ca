#pragma once
// The check box: a two-state box with its caption beside it, toggled by the user's mouse, Space, Enter or
// access key, and set silently by the server.
#include "controlbase/CControl.h"
#include "controlbase/CDialogControl.h"
#include "general/protocol/WindowTypes.h"

class CCheckBox : public CControl, public CDialogControl {
public:
    uint32_t GetType() const override { return WindowType::CheckBox; }
    uint32_t GetDefaultBackColor() override { return 0x8000000F; }
    uint32_t GetDialogItemId() override { return m_dialogItemId; }
    bool CanHaveFocus() override { return true; }
    bool AcceptsMnemonicKeys() override { return true; }
    bool HasAutoHeight() override { return true; }
    bool IsControlWindow() override { return false; }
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

    // The end of every user toggle: the value inverted and told to the server, firstChange once per form,
    // then change.
    void ToggleValue();
    // The geometry recomputed and the window resized to the height it asks for.
    void FitHeight();
    // A check box of a client-built dialog; shown when the style has the visible bit.
    uint32_t CreateDialogCheckBox(CControlHost* form, const Rect& rect, const char* title, uint32_t itemId,
                                  uint32_t style) override;
    CDialogControl* AsDialogControl() override { return this; }

    bool GetValue() const { return m_value; }
    bool IsReadOnly() const { return m_readOnly; }
    bool IsHot() const { return m_hot; }
    uint8_t GetCaptionAlignment() const { return m_alignment; }

private:
    uint16_t m_dialogItemId = 0;
    uint8_t m_alignment = 0;
    bool m_hot = false;
    bool m_readOnly = false;
    bool m_value = false;
};
