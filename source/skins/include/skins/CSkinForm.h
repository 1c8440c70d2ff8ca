#pragma once
// The form skin: the frame, caption, caption buttons, menu bar and menu look of a form, and the older
// layout that carries its own three control skins. One plain form skin, made by the form's skin choice,
// draws the frames of forms that need one and have none, with system colours and metrics.
#include <cstddef>
#include <cstdint>

#include "general/ResultCodes.h"
#include "skins/CSkinWindowImage.h"
#include "vomos/Array.h"
#include "vomos/VornString.h"

class CFont;
class CInUsePic;
class CSkinControl;
class CSkinStream;
class CSkinVornMenu;
struct DskParam;

using SkinControlList = Array<CSkinControl, 5>;

class CSkinForm {
public:
    explicit CSkinForm(bool plain = false);
    virtual ~CSkinForm();
    CSkinForm(const CSkinForm&) = delete;
    CSkinForm& operator=(const CSkinForm&) = delete;
    static void* operator new(std::size_t size) noexcept;
    static void operator delete(void* block) noexcept;

    // The control skin of the type this form skin carries itself: none here.
    virtual CSkinControl* FindControlSkin(uint32_t controlType) { (void)controlType; return nullptr; }
    // The older layout into the skin itself: nothing here.
    virtual VRESULT ReadOldFormat(DskParam* binary) { (void)binary; return VR_OK; }

    // The form skin record; with checkType the record begins with its entry type.
    VRESULT Read(CSkinStream& stream, bool checkType);
    // The older layout; its button, check box and option skins go to controls.
    VRESULT ReadOldLayout(CSkinStream& stream, SkinControlList& controls);

    int32_t GetCaptionHeight();
    int32_t GetCaptionTextOffset();
    int32_t GetMenuTextOffset();
    // The font held, or the program's standard caption (menu) font kept in the field on first use.
    CFont* GetCaptionFont();
    CFont* GetMenuFont();
    bool HasInactiveFrame() const;
    CInUsePic* GetTiledBackground() const { return m_frame.GetTiledCentre(); }
    // None for the skin of forms without a skin name.
    const char* GetName() const { return m_name.empty() ? nullptr : m_name.c_str(); }
    // The border picture of the record order (0-7) for an active or inactive form.
    CInUsePic* GetFramePicture(int index, bool active) const;

    VornString m_name;
    CSkinWindowImage m_frame;
    CFont* m_captionFont = nullptr;
    CFont* m_menuFont = nullptr;
    CSkinButtonSimple m_mdiMinimizeButton;
    CSkinButtonSimple m_mdiRestoreButton;
    CSkinButtonSimple m_mdiCloseButton;
    CSkinButtonSimple m_maximizeButton;
    CSkinButtonSimple m_restoreButton;
    CSkinButtonSimple m_minimizeButton;
    CSkinButtonSimple m_closeButton;
    // In the order of the window image's border pictures; each present one stands in while inactive.
    CInUsePic* m_inactiveFrame[8] = {};
    CInUsePic* m_menuBarLeft = nullptr;
    CInUsePic* m_menuBarRight = nullptr;
    CInUsePic* m_menuBarCentre = nullptr;
    CSkinVornMenu* m_menuSkin = nullptr;
    CSkinWindowImage* m_shapeImage = nullptr;
    uint32_t m_borderOffset = 0;
    uint32_t m_captionTextColor = 0x80000009u;
    uint32_t m_inactiveCaptionTextColor = 0x80000013u;
    uint32_t m_captionTextLeft = 0;
    uint32_t m_captionTextMargin = 0;
    uint32_t m_menuBackColor = kSkinNoColor;
    uint32_t m_menuHighlightBackColor = kSkinNoColor;
    uint32_t m_menuTextColor = kSkinNoColor;
    uint32_t m_menuDisabledTextColor = kSkinNoColor;
    uint32_t m_menuHighlightTextColor = kSkinNoColor;
    uint32_t m_menuBarLeftIndent = 0;
    uint32_t m_menuTextMargin = 0;
    uint32_t m_buttonTransparentColor = kSkinNoColor;
    bool m_centreCaptionText = false;
    bool m_alwaysShowMenuBar = true;
    bool m_plain = false;
};

// A form skin of the older layout with the control skins that came with it.
class CSkinFormOnlyOld : public CSkinForm {
public:
    CSkinFormOnlyOld() = default;
    ~CSkinFormOnlyOld() override;
    // The first of its own skins of the type; names play no part.
    CSkinControl* FindControlSkin(uint32_t controlType) override;
    VRESULT ReadOldFormat(DskParam* binary) override;
    // The same over bytes.
    VRESULT ReadOldFormat(CSkinStream& stream);

    SkinControlList m_controlSkins;
};
