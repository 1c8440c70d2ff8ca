#pragma once
// The label: a caption drawn on its parent with a chosen alignment, optional word wrap, and a size that
// can follow its text.
#include "controlbase/CControl.h"
#include "controlbase/CDialogControl.h"
#include "general/protocol/WindowTypes.h"

class CLabel : public CControl, public CDialogControl {
public:
    uint32_t GetType() const override { return WindowType::Label; }
    uint32_t GetDefaultBackColor() override { return 0x8000000F; }
    uint32_t GetDialogItemId() override { return static_cast<uint16_t>(m_dialogItemId); }
    bool HasAutoHeight() override { return m_autoSize != 0; }
    bool HasAutoWidth() override { return m_autoSize != 0; }
    uint32_t ApplyDefinition(const uint8_t* record, uint32_t loadLevel) override;
    uint32_t SetProperty(uint32_t property, DskParam* value) override;
    void RecalcGeometry() override { Layout(nullptr); }
    void Paint(CCanvas* canvas, const Rect& window, const Rect& clip, int32_t mode) override;
    void SetFont(CFont* font) override;
    CDialogControl* AsDialogControl() override { return this; }

    // With autoSize: the size the text asks for, applied at once, and the container realigned.
    void AutoSizeNow();
    // The client's own forms: a label that is part of its parent (its last child), or a dialog's label
    // (its first child) with the dialog item's id and style; 0 or the window's creation error.
    uint32_t CreateInternalLabel(CWindow* parent, const Rect& rect, bool visible) override;
    uint32_t CreateDialogLabel(CWindow* parent, const Rect& rect, const char* text, uint32_t itemId,
                               uint32_t style) override;
    // The size computation for the text, or the caption when none; the window's Layout comes here
    // through RecalcGeometry.
    void Layout(const char* text);
    using CControl::Layout;
    // The DrawText flags of measuring and drawing.
    uint32_t GetTextFlags();

    uint8_t GetCaptionAlignment() const { return m_alignment; }
    bool IsAutoSize() const { return m_autoSize != 0; }
    bool IsWordWrap() const { return m_wordWrap != 0; }
    bool ExpandsTabs() const { return m_expandTabs != 0; }

protected:
    int16_t m_dialogItemId = 0;
    uint8_t m_alignment = 0;
    uint8_t m_autoSize = 0;
    uint8_t m_expandTabs = 0;
    uint8_t m_wordWrap = 0;
};
