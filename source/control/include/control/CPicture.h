#pragma once
// The picture control: one picture chosen by the control's state (normal, disabled, pressed, the current
// frame of an animation), placed by one of six stretch modes, optionally rotated with a transparent colour
// keyed out, animated GIFs and server-built frame sequences, and what the user draws on it captured as
// drawing operations. The client uses it for its own message-box icon too.
#include "controlbase/CControl.h"
#include "controlbase/CDialogControl.h"
#include "general/protocol/WindowTypes.h"

class CInUsePic;
class CPictureAnimation;

// Stretch modes.
constexpr uint8_t PICTURE_STRETCH_NONE = 0;
constexpr uint8_t PICTURE_STRETCH_FILL = 1;
constexpr uint8_t PICTURE_STRETCH_AUTOSIZE = 2;
constexpr uint8_t PICTURE_STRETCH_ASPECT_SIZE = 3;
constexpr uint8_t PICTURE_STRETCH_ASPECT_FIT = 4;
constexpr uint8_t PICTURE_STRETCH_CENTRE = 5;

class CPicture : public CControl, public CDialogControl {
public:
    CPicture();
    ~CPicture() override;

    uint32_t GetType() const override { return WindowType::Picture; }
    bool HasAutoWidth() override { return IsAutoSized(); }
    bool HasAutoHeight() override { return IsAutoSized(); }
    bool IsContainer() override { return GetTopChild() != nullptr; }
    bool IsStretched() override { return m_captureOn != 0; }
    bool ErasesBackground() override;
    bool NeedsPaintClip() override;

    uint32_t ApplyDefinition(const uint8_t* record, uint32_t loadLevel) override;
    uint32_t OnCreate(const uint8_t* record, FormValueReader* reader) override;
    uint32_t SetProperty(uint32_t property, DskParam* value) override;
    uint32_t CallMethod(uint32_t method, DskParam* in, DskParam* out) override;
    void Paint(CCanvas* canvas, const Rect& window, const Rect& clip, int32_t mode) override;
    void OnMouseMessage(uint32_t message, uint64_t keys, int32_t x, int32_t y) override;
    int64_t OnScroll(int32_t bar, int32_t code, int32_t position, int32_t count) override;
    void SetWindowPos(int32_t x, int32_t y, int32_t width, int32_t height, uint32_t flags,
                      uint32_t reason) override;
    void ReleasePictures(bool flag) override;

    // The skin image a masked button shows; a plain picture control has none.
    virtual void* GetSkinImage() { return nullptr; }
    virtual void PaintCaption(CCanvas* canvas, const Rect& window, int32_t mode)
    {
        (void)canvas, (void)window, (void)mode;
    }

    // The picture the control shows now: disabled, pressed, the animation's frame, else the main one.
    virtual CInUsePic* GetCurrentPicture();
    // Chooses the shown picture anew; when the choice changed, sizes the control and redraws it at once
    // or invalidates it.
    void RefreshCurrentPicture(bool redrawNow);
    // A picture made from a property value into one of the holders; 0 or the error, the holder unchanged.
    uint32_t SetPictureFromValue(CInUsePic** holder, DskParam* value, int32_t requestedKind);
    // Takes over the caller's reference as the main picture.
    uint32_t SetPictureObject(CInUsePic* picture) override;
    CDialogControl* AsDialogControl() override { return this; }
    // Sizes the control to its main picture in stretch modes 2 and 3.
    void AdjustSizeToPicture();
    // Stops a running animation and waits for its thread.
    void StopAnimation(bool keepAutoplay);
    // The message box's icon for the style's icon bits, the control sized to it; the window's result.
    uint32_t CreateMsgBoxImage(CWindow* form, const Rect& rect, uint32_t style) override;

    CInUsePic* GetPicture() const { return m_pPicture; }
    CInUsePic* GetPictureDisabled() const { return m_pPictureDisabled; }
    CInUsePic* GetPictureDown() const { return m_pPictureDown; }
    CPictureAnimation* GetAnimation() const { return m_pAnimation; }
    uint8_t GetStretch() const { return m_stretch; }
    float GetRotation() const { return m_rotation; }
    uint32_t GetTransparentColor() const { return m_transparentColor; }
    bool IsCaptureOn() const { return m_captureOn != 0; }
    bool CachesPictures() const { return m_cashePictures != 0; }

protected:
    bool IsAutoSized() const
    {
        return m_stretch == PICTURE_STRETCH_AUTOSIZE || m_stretch == PICTURE_STRETCH_ASPECT_SIZE;
    }
    // The picture drawn into the target rectangle with the rotation and transparent colour in force.
    void DrawShown(CInUsePic* shown, CCanvas* canvas, const Rect& window, int32_t mode);
    uint32_t SetMainPicture(DskParam* value);
    uint32_t SetFramePicture(DskParam* value);
    uint32_t StartDrawingCapture();
    uint32_t StopDrawingCapture(DskParam* out);
    uint32_t CreatePictureMethod(DskParam* in, DskParam* out);
    void DeleteAnimation();
    // A rotation is taken only where the runtime's system draws it.
    bool ShowsRotation() const;

    CPictureAnimation* m_pAnimation = nullptr;
    CInUsePic* m_pShownPicture = nullptr;
    CInUsePic* m_pPicture = nullptr;
    CInUsePic* m_pPictureDisabled = nullptr;
    CInUsePic* m_pPictureDown = nullptr;
    float m_rotation = 0.0f;
    void* m_pShownSkinImage = nullptr;
    uint32_t m_transparentColor = 0;
    int32_t m_lastCaptureX = 0;
    int32_t m_lastCaptureY = 0;
    uint8_t m_stretch = PICTURE_STRETCH_NONE;
    uint8_t m_cashePictures = 1;
    uint8_t m_captureOn = 0;
};
