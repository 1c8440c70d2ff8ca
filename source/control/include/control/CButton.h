#pragma once
// The push button: a caption, a picture or both on a face the client draws; a plain button, a toggle, or
// a grouped toggle of which one per parent is down; the form's default and cancel buttons.
#include "controlbase/CControl.h"
#include "controlbase/CDialogControl.h"
#include "general/protocol/WindowTypes.h"

class CInUsePic;

// style
constexpr uint8_t BUTTON_STYLE_PUSH = 0;
constexpr uint8_t BUTTON_STYLE_GROUPED = 1;
constexpr uint8_t BUTTON_STYLE_TOGGLE = 2;

class CButton : public CControl, public CDialogControl {
public:
    CButton() = default;
    ~CButton() override;

    uint32_t GetType() const override { return WindowType::Button; }
    uint32_t GetDefaultBackColor() override { return 0x8000000F; }
    uint32_t GetDefaultForeColor() override { return 0x80000012; }
    uint32_t GetDialogItemId() override { return m_dialogItemId; }
    bool CanHaveFocus() override { return true; }
    bool AcceptsMnemonicKeys() override { return true; }
    bool IsPushButton() override { return true; }
    bool IsCancelButton() override { return m_cancel; }
    bool IsDefaultButton() override { return m_default; }
    // Only a skin's face leaves the background to be erased first; no skin applies yet.
    bool ErasesBackground() override { return false; }
    bool HasAutoHeight() override { return SizesToPicture(); }
    bool HasAutoWidth() override { return SizesToPicture(); }
    uint32_t ApplyDefinition(const uint8_t* record, uint32_t loadLevel) override;
    uint32_t OnCreate(const uint8_t* record, FormValueReader* reader) override;
    uint32_t SetProperty(uint32_t property, DskParam* value) override;
    uint32_t FireEvent(uint32_t event, DskParam* parameters = nullptr, DskParam* result = nullptr) override;
    void OnMouseMessage(uint32_t message, uint64_t keys, int32_t x, int32_t y) override;
    void OnKeyDown(uint64_t* key) override;
    void OnKeyUp(uint64_t* key) override;
    void Click() override;
    void ShowAsDefault(bool on) override;
    void RecalcGeometry() override;
    void Paint(CCanvas* canvas, const Rect& window, const Rect& clip, int32_t mode) override;
    void OnTimer(uint32_t timerId) override;

    // Shown down: style 1 value or pressed, style 2 value exclusive-or pressed, style 0 pressed.
    bool IsShownDown() const;
    // With autoSize 2 and a picture of its own, the button takes the picture's size.
    void AutoSizeToPicture();
    // Stores the value and tells the server, but not for a grouped button going up while others exist.
    void SetValue(bool value);
    // Raises the other buttons of the group of a grouped button that is down, without notices.
    void ReleaseGroup();
    // A push button of a client-built dialog, whose click closes the dialog with the item id.
    uint32_t CreateDialogButton(CControlHost* form, const Rect& rect, const char* title, bool isDefault, bool cancel,
                                uint32_t itemId) override;
    CDialogControl* AsDialogControl() override { return this; }
    // The next grouped button of the same parent in the form's control order, wrapping; none when alone.
    CButton* NextGroupButton();

    uint8_t GetAutoSize() const { return m_autoSize; }
    uint8_t GetButonPicture() const { return m_butonPicture; }
    uint8_t GetStyle() const { return m_style; }
    bool GetValue() const { return m_value; }
    bool IsShownAsDefault() const { return m_shownAsDefault; }
    bool IsHoldingDownLook() const { return m_holdingDownLook; }
    // The mouse over a skinned button: its rollover look.
    bool IsHot() const { return m_hot; }
    CInUsePic* GetPicture() const { return m_picture; }
    CInUsePic* GetPictureDown() const { return m_pictureDown; }
    CInUsePic* GetPictureDisabled() const { return m_pictureDisabled; }

private:
    bool SizesToPicture() const;
    // The default look for the focus window, when that is a control.
    void RecomputeDefaultLook();
    // The press of Click, a release or a key: by the style.
    void Press();
    uint32_t SetPicture(CInUsePic** slot, DskParam* value);
    // The follow-ups of the default and style rows.
    void DefaultChanged();
    void StyleChanged();
    bool KeepsValue() const { return m_style != BUTTON_STYLE_PUSH; }
    // A grouped button that went down by an arrow key from the one before it.
    void MoveInGroup(bool forward);

    CInUsePic* m_picture = nullptr;
    CInUsePic* m_pictureDown = nullptr;
    CInUsePic* m_pictureDisabled = nullptr;
    uint16_t m_dialogItemId = 0;
    uint8_t m_autoSize = 1;
    uint8_t m_butonPicture = 0;
    uint8_t m_style = BUTTON_STYLE_PUSH;
    bool m_cancel = false;
    bool m_default = false;
    bool m_shownAsDefault = false;
    bool m_hot = false;
    bool m_value = false;
    // The pressed face shown on after a short click, and when the press began.
    bool m_holdingDownLook = false;
    uint32_t m_pressedAt = 0;
};
