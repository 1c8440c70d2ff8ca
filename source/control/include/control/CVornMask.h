#pragma once
// The masked picture button: a picture control that acts as a button where its mask picture has the
// active colour, with pictures for pressed, focused and mouse-over in each value, a caption in its own
// box, a value that pushes, groups like option buttons, toggles or reports the mask colour under the
// mouse, and the default and cancel roles. Without pictures or a skin it looks like a plain push button.
#include "control/CPicture.h"

class CSkinButton;

// Styles.
constexpr uint8_t VORN_MASK_PUSH = 0;
constexpr uint8_t VORN_MASK_GROUP = 1;
constexpr uint8_t VORN_MASK_TOGGLE = 2;
constexpr uint8_t VORN_MASK_COLOR_MAP = 3;

class CVornMask : public CPicture {
public:
    ~CVornMask() override;

    uint32_t GetType() const override;
    uint32_t GetDefaultBackColor() override { return 0x8000000F; }
    bool CanHaveFocus() override { return m_canHaveFocus; }
    bool AcceptsMnemonicKeys() override { return m_canHaveFocus; }
    bool IsPushButton() override { return m_canHaveFocus; }
    bool IsCancelButton() override { return m_canHaveFocus && m_cancel; }
    bool IsDefaultButton() override { return m_canHaveFocus && m_default; }
    bool IsContainer() override { return !m_canHaveFocus && GetTopChild() != nullptr; }
    void ShowAsDefault(bool on) override;

    uint32_t ApplyDefinition(const uint8_t* record, uint32_t loadLevel) override;
    uint32_t OnCreate(const uint8_t* record, FormValueReader* reader) override;
    uint32_t SetProperty(uint32_t property, DskParam* value) override;
    uint32_t FireEvent(uint32_t event, DskParam* parameters = nullptr, DskParam* result = nullptr) override;
    void OnMouseMessage(uint32_t message, uint64_t keys, int32_t x, int32_t y) override;
    void OnKeyDown(uint64_t* key) override;
    void OnKeyUp(uint64_t* key) override;
    int64_t OnScroll(int32_t bar, int32_t code, int32_t position, int32_t count) override;
    void Click() override;
    void ReleasePictures(bool flag) override;
    CInUsePic* GetCurrentPicture() override;
    void* GetSkinImage() override;
    void Paint(CCanvas* canvas, const Rect& window, const Rect& clip, int32_t mode) override;
    void PaintCaption(CCanvas* canvas, const Rect& window, int32_t mode) override;

    // Whether the point (client coordinates, or the last mouse position with useMouse) is where the
    // button reacts; in the colour-map style it reports the colour under it and reacts everywhere.
    bool IsPointOnMask(int32_t x, int32_t y, bool useMouse);
    // The value changed by the user: told to the server unless a group member going up tells it.
    void SetValue(bool value);
    // The value after a click of the mouse or a key, by the style.
    void ValueStep();
    // The next member of the group after this one in the form's order, or none.
    CVornMask* FindNextGroupMember();
    void ClearOtherGroupMembers();
    // Whether the plain button looks pushed.
    bool IsDown() const;

    bool GetValue() const { return m_value; }
    uint8_t GetStyle() const { return m_style; }
    uint8_t GetCaptionAlignment() const { return m_alignment; }
    uint32_t GetActiveColor() const { return m_activeColor; }
    uint32_t GetReportedMaskColor() const { return m_reportedMaskColor; }
    bool IsCancel() const { return m_cancel; }
    bool IsDefault() const { return m_default; }
    int32_t GetCaptionLeft() const { return m_captionLeft; }
    int32_t GetCaptionTop() const { return m_captionTop; }
    int32_t GetCaptionWidth() const { return m_captionWidth; }
    int32_t GetCaptionHeight() const { return m_captionHeight; }
    uint32_t GetDisabledForeColor() const { return m_disabledForeColor; }
    CInUsePic* GetPictureMask() const { return m_pictureMask; }

private:
    // The button skin in force: the control's own masked-button skin's, else the form's.
    CSkinButton* ButtonSkin();
    // The refresh of the shown picture, invalidating also when the choice stays.
    void Refresh(bool redrawNow);
    bool IsMember(CControl* control) const;
    CVornMask* ArrowTarget(bool forward);
    void StyleChanged();
    void ValueChanged();

    uint32_t m_activeColor = 0;
    uint32_t m_reportedMaskColor = 0;
    uint32_t m_disabledForeColor = 0;
    int32_t m_captionLeft = 0;
    int32_t m_captionTop = 0;
    int32_t m_captionWidth = 0;
    int32_t m_captionHeight = 0;
    CInUsePic* m_pictureFocus = nullptr;
    CInUsePic* m_pictureFocusDown = nullptr;
    CInUsePic* m_pictureRollOver = nullptr;
    CInUsePic* m_pictureRollUnder = nullptr;
    CInUsePic* m_pictureMask = nullptr;
    uint8_t m_alignment = 0;
    uint8_t m_style = VORN_MASK_PUSH;
    bool m_canHaveFocus = true;
    bool m_cancel = false;
    bool m_createRegionFromMask = false;
    bool m_default = false;
    bool m_shownAsDefault = false;
    bool m_value = false;
};
