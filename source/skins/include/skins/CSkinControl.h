#pragma once
// Control skins: the common part every control type shares (frame, border, colours, font, skin name) and
// one class for each control type that has more of its own. The factory makes the class of a type; every
// other type gets the common part alone, so any control can be skinned by frame, colours and font.
#include <cstddef>
#include <cstdint>

#include "general/Rect.h"
#include "general/ResultCodes.h"
#include "skins/CSkinWindowImage.h"
#include "vomos/VornString.h"

class CCanvas;
class CFont;
class CInUsePic;
class CSkinStream;

// Window types of the controls that have skin classes of their own.
constexpr uint32_t kSkinBrowseType = 2;
constexpr uint32_t kSkinButtonType = 3;
constexpr uint32_t kSkinCheckBoxType = 4;
constexpr uint32_t kSkinComboBoxType = 5;
constexpr uint32_t kSkinFolderType = 6;
constexpr uint32_t kSkinGroupBoxType = 8;
constexpr uint32_t kSkinHScrollBarType = 9;
constexpr uint32_t kSkinGroupCaptionType = 10;
constexpr uint32_t kSkinListBoxType = 11;
constexpr uint32_t kSkinOptionType = 14;
constexpr uint32_t kSkinSheetType = 16;
constexpr uint32_t kSkinTableType = 18;
constexpr uint32_t kSkinComboEditType = 19;
constexpr uint32_t kSkinVScrollBarType = 20;
constexpr uint32_t kSkinProgressBarType = 22;
constexpr uint32_t kSkinVornMaskType = 23;
constexpr uint32_t kSkinDockBarType = 26;
constexpr uint32_t kSkinDockContainerType = 27;
constexpr uint32_t kSkinMenuType = 29;
// The entry type of a form skin in an application skin block.
constexpr uint32_t kSkinFormEntry = 34;

class CSkinControl {
public:
    explicit CSkinControl(uint32_t controlType);
    virtual ~CSkinControl();
    CSkinControl(const CSkinControl&) = delete;
    CSkinControl& operator=(const CSkinControl&) = delete;
    static void* operator new(std::size_t size) noexcept;
    static void operator delete(void* block) noexcept;

    // The skin of the type read from its record: none and the code in result on a reading error (14001
    // when no object can be had).
    static CSkinControl* CreateFromStream(uint32_t controlType, CSkinStream& stream, VRESULT* result);

    virtual CSkinWindowImage* GetWindowImage() { return m_shapeImage; }
    virtual int32_t GetRightBorderWidth() const;
    // The record: the common part, then the class's extension.
    virtual VRESULT Read(CSkinStream& stream);

    int32_t GetTopBorderHeight() const;
    int32_t GetBottomBorderHeight() const;
    int32_t GetLeftBorderWidth() const;
    // Whether the skin's border stands in for a control of that own border style.
    bool AppliesBorder(uint8_t controlBorderStyle) const;
    uint8_t GetType() const { return m_controlType; }
    // None for the skin of controls without a skin name.
    const char* GetSkinName() const { return m_skinName.empty() ? nullptr : m_skinName.c_str(); }
    // The frame's centre picture when it is tiled, else none.
    CInUsePic* GetTiledBackground() const { return m_frame.GetTiledCentre(); }
    // Draws the border of the style in force and moves r inside it; only for a skin with m_hasBorder.
    void PaintBorder(CCanvas* canvas, Rect& r, uint8_t controlBorderStyle) const;
    // Recomputed after the whole record, when the class's own right width is known.
    void ComputeHasBorder();

    CSkinWindowImage m_frame;
    uint32_t m_lineColor = 0;
    CFont* m_font = nullptr;
    uint32_t m_foreColor = kSkinNoColor;
    uint32_t m_disabledForeColor = kSkinNoColor;
    uint32_t m_borderMode = 0;
    CSkinWindowImage* m_shapeImage = nullptr;
    VornString m_skinName;
    uint8_t m_borderStyle = 4;
    uint8_t m_controlType = 0;
    bool m_hasBorder = false;

protected:
    VRESULT ReadCommon(CSkinStream& stream);
    // The border size of the style on every side; style 4 takes the edge picture's size.
    int32_t BorderSize(int32_t frameSize) const;
};

// A window image record kept in member only when it has a picture; the record is read in any case.
VRESULT ReadKeptWindowImage(CSkinStream& stream, CSkinWindowImage** member);

class CSkinBrowseButtons : public CSkinControl {
public:
    CSkinBrowseButtons() : CSkinControl(kSkinBrowseType) {}
    VRESULT Read(CSkinStream& stream) override;
    // The four buttons side by side; the active one (1-4) shows pressed or hot.
    void Paint(CCanvas* canvas, const Rect& r, bool enabled, bool pressed, int32_t activeButton) const;
    // First, prior, next, last: left to right.
    CSkinButtonSimple m_buttons[4];
};

class CSkinButton : public CSkinControl {
public:
    CSkinButton() : CSkinControl(kSkinButtonType) {}
    ~CSkinButton() override;
    VRESULT Read(CSkinStream& stream) override;
    CSkinWindowImage* GetWindowImage() override { return m_useShape ? m_shapeImage : nullptr; }
    // valueDown: a button that keeps a value is in its toggled state.
    CSkinWindowImage* SelectImage(bool enabled, bool pressed, bool hot, bool valueDown, bool focused) const;
    int32_t GetFrameHeight() const;
    // The extension alone (a tab skin inside another record reads the common part first itself).
    VRESULT ReadExtension(CSkinStream& stream);

    bool m_useShape = false;
    CSkinWindowImage* m_pictureDisabled = nullptr;
    CSkinWindowImage* m_pictureDown = nullptr;
    CSkinWindowImage* m_pictureFocus = nullptr;
    CSkinWindowImage* m_pictureFocusDown = nullptr;
    CSkinWindowImage* m_pictureRollOver = nullptr;
    CSkinWindowImage* m_pictureRollUnder = nullptr;
    CSkinWindowImage* m_picture = nullptr;
};

class CSkinCheckBox : public CSkinControl {
public:
    CSkinCheckBox() : CSkinControl(kSkinCheckBoxType) {}
    VRESULT Read(CSkinStream& stream) override;
    CInUsePic* SelectImage(bool on, bool enabled, bool hot, bool pressed) const;
    CSkinButtonSimple m_off;
    CSkinButtonSimple m_on;

protected:
    explicit CSkinCheckBox(uint32_t type) : CSkinControl(type) {}
};

class CSkinOption : public CSkinCheckBox {
public:
    CSkinOption() : CSkinCheckBox(kSkinOptionType) {}
};

class CSkinListBox : public CSkinControl {
public:
    CSkinListBox() : CSkinControl(kSkinListBoxType) {}
    ~CSkinListBox() override;
    VRESULT Read(CSkinStream& stream) override;
    CInUsePic* m_pictureClosed = nullptr;
    CInUsePic* m_pictureLeaf = nullptr;
    CInUsePic* m_pictureMinus = nullptr;
    CInUsePic* m_pictureOpen = nullptr;
    CInUsePic* m_picturePlus = nullptr;
};

class CSkinComboBox : public CSkinControl {
public:
    CSkinComboBox() : CSkinControl(kSkinComboBoxType) {}
    ~CSkinComboBox() override;
    VRESULT Read(CSkinStream& stream) override;
    int32_t GetRightBorderWidth() const override;
    int32_t GetDropButtonWidth() const;
    void PaintDropButton(CCanvas* canvas, const Rect& r, bool enabled, bool pressed, bool hot) const;

    uint32_t m_dropInset = 2;
    CSkinButtonSimple m_dropButton;
    CInUsePic* m_dropHotPressed = nullptr;
    CSkinListBox* m_listSkin = nullptr;
    CSkinControl* m_editSkin = nullptr;
};

class CSkinFolder : public CSkinControl {
public:
    CSkinFolder() : CSkinControl(kSkinFolderType) {}
    ~CSkinFolder() override;
    VRESULT Read(CSkinStream& stream) override;
    uint32_t m_tabColor1 = kSkinNoColor;
    uint32_t m_tabColor2 = kSkinNoColor;
    CSkinButton* m_tabSkin = nullptr;
    uint16_t m_tabHeight = 0;  // 0: computed
};

class CSkinGroupBox : public CSkinControl {
public:
    CSkinGroupBox() : CSkinControl(kSkinGroupBoxType) {}
    ~CSkinGroupBox() override;
    VRESULT Read(CSkinStream& stream) override;
    CSkinControl* m_captionSkin = nullptr;
    uint16_t m_captionLeft = 9;
    uint16_t m_captionAlignment = 0;
    uint16_t m_captionTop = 0;
};

class CSkinScrollBar : public CSkinControl {
public:
    explicit CSkinScrollBar(uint32_t type) : CSkinControl(type) {}
    ~CSkinScrollBar() override;
    VRESULT Read(CSkinStream& stream) override;
    int32_t GetVertWidth() const;
    int32_t GetHorzHeight() const;
    // Paints the thumb; false when the skin has none, and the caller draws the plain one.
    bool PaintPart(CCanvas* canvas, const Rect& r, bool enabled, bool pressed, bool hot) const;

    CSkinWindowImage* m_thumb = nullptr;
    CSkinWindowImage* m_thumbDisabled = nullptr;
    CSkinWindowImage* m_thumbPressed = nullptr;
    CSkinWindowImage* m_thumbHot = nullptr;
    CSkinButtonSimple m_startArrow;  // up or left
    CSkinButtonSimple m_endArrow;    // down or right
    CInUsePic* m_track = nullptr;    // tiled
};

class CSkinSheet : public CSkinControl {
public:
    CSkinSheet() : CSkinControl(kSkinSheetType) {}
    ~CSkinSheet() override;
    VRESULT Read(CSkinStream& stream) override;
    CSkinButton* m_tabSkin = nullptr;
};

class CSkinTable : public CSkinControl {
public:
    CSkinTable() : CSkinControl(kSkinTableType) {}
    VRESULT Read(CSkinStream& stream) override;
    uint32_t m_sheetTabColor1 = kSkinNoColor;
    uint32_t m_sheetTabColor2 = kSkinNoColor;
};

class CSkinProgressBar : public CSkinControl {
public:
    CSkinProgressBar() : CSkinControl(kSkinProgressBarType) {}
    ~CSkinProgressBar() override;
    VRESULT Read(CSkinStream& stream) override;
    CSkinWindowImage* m_bar = nullptr;  // the filled part
};

class CSkinVornMask : public CSkinControl {
public:
    CSkinVornMask() : CSkinControl(kSkinVornMaskType) {}
    ~CSkinVornMask() override;
    VRESULT Read(CSkinStream& stream) override;
    CSkinButton* m_buttonSkin = nullptr;
};

class CSkinDockBase : public CSkinControl {
public:
    explicit CSkinDockBase(uint32_t type) : CSkinControl(type) {}
    ~CSkinDockBase() override;
    VRESULT Read(CSkinStream& stream) override;
    int32_t GetFrame1Height() const;
    int32_t GetFrame2Height() const;
    int32_t GetFrame3Width() const;
    int32_t GetFrame4Width() const;
    CSkinWindowImage* m_frame1 = nullptr;
    CSkinWindowImage* m_frame2 = nullptr;
    CSkinWindowImage* m_frame3 = nullptr;
    CSkinWindowImage* m_frame4 = nullptr;
};

// The skin of a form's menus: only a form skin holds one. Its fore colour is the item text, its disabled
// fore colour the grey items and its frame's centre colour the item back colour.
class CSkinVornMenu : public CSkinControl {
public:
    CSkinVornMenu() : CSkinControl(kSkinMenuType) {}
    ~CSkinVornMenu() override;
    // The menu skin record, which replaces the common part.
    VRESULT Read(CSkinStream& stream) override;
    uint32_t m_highlightBackColor = kSkinNoColor;
    uint32_t m_highlightForeColor = kSkinNoColor;
    CInUsePic* m_checkPicture = nullptr;
    CInUsePic* m_arrowPicture = nullptr;
    CInUsePic* m_separatorPicture = nullptr;
    uint16_t m_metrics[6] = {0, 0, 5, 0, 0, 5};
};
