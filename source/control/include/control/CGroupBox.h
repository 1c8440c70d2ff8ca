#pragma once
// The group box, a captioned frame that holds other controls, and the folder's sheet, one page of a
// folder that the folder shows one at a time and draws with its tab. One class serves both.
#include "controlbase/CControl.h"
#include "controlbase/CDialogControl.h"

class CInUsePic;
class CSheetHost;

class CGroupBox : public CControl, public CDialogControl {
public:
    explicit CGroupBox(bool sheet);
    ~CGroupBox() override;

    uint32_t GetType() const override;
    uint32_t GetDefaultBackColor() override { return 0x8000000F; }
    uint32_t GetDialogItemId() override { return m_dialogItemId; }
    bool UsesCommonBorder() override { return m_isSheet; }
    bool IsContainer() override { return true; }
    bool NeedsPaintClip() override { return m_width < 20 || m_height < 20; }
    bool ErasesBackground() override { return !m_isSheet || IsClientUncovered(); }
    const char* GetBubbleHelp() override;
    bool IsVisible() override;
    uint32_t ApplyDefinition(const uint8_t* record, uint32_t loadLevel) override;
    uint32_t OnCreate(const uint8_t* record, FormValueReader* reader) override;
    uint32_t SetProperty(uint32_t property, DskParam* value) override;
    void SetFocus(uint32_t how) override;
    void ApplyFont(CSkinControl* previous) override;
    void RecalcGeometry() override;
    void AdjustClientRect(Rect& rect) override;
    void PaintNonClient(CCanvas* canvas, const Rect& window) override;
    void PaintBorder(CCanvas* canvas, Rect& rect, bool draw, Java::Shape* region) override;
    void Paint(CCanvas* canvas, const Rect& window, const Rect& clip, int32_t mode) override;

    // A group box of a client-built dialog, the last child of the parent.
    uint32_t CreateDialogGroupBox(CWindow* parent, const Rect& rect, const char* caption, uint32_t itemId) override;
    CDialogControl* AsDialogControl() override { return this; }

    bool IsSheet() const { return m_isSheet; }
    CInUsePic* GetTabIcon() const { return m_tabIcon; }

private:
    // The folder holding the sheet, or none outside a folder.
    CSheetHost* Folder();
    uint32_t SetCaption(DskParam* value);
    uint32_t SetIcon(DskParam* value);

    CInUsePic* m_tabIcon = nullptr;
    uint16_t m_dialogItemId = 0;
    bool m_isSheet;
};
