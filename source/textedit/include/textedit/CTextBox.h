#pragma once
// The text box: one line or several of text in a Java text peer. The control checks every text against
// its data type and case before it takes it, carries out the user's edits itself and reports each change.
#include <cstdint>
#include <string>

#include "controlbase/CControl.h"
#include "controlbase/CDialogControl.h"
#include "window/CWindowEdit.h"
#include "general/protocol/WindowTypes.h"

namespace Java {
class PGTextBox;
} // namespace Java

class CTextBox : public CControl, public CWindowEdit, public CDialogControl {
public:
    CTextBox();
    ~CTextBox() override;

    uint32_t GetType() const override { return WindowType::TextBox; }
    int32_t GetPeerKind() const override { return m_passwordField ? 3 : 1; }
    uint32_t GetDialogItemId() override { return m_dialogItemId; }
    bool CanHaveFocus() override { return true; }
    uint32_t OnMnemonic(uint32_t) override { return 0; }
    int32_t ScrollsChildren() override { return 0; }
    bool StoresCaption(const char*) override { return false; }
    uint32_t ApplyDefinition(const uint8_t* record, uint32_t loadLevel) override;
    uint32_t OnCreate(const uint8_t* record, FormValueReader* reader) override;
    uint32_t SetProperty(uint32_t property, DskParam* value) override;
    uint32_t GetProperty(uint32_t property, DskParam* value) override;
    uint32_t CallMethod(uint32_t method, DskParam* in, DskParam* out) override;
    void OnChar(uint64_t* key) override;
    void OnKeyDown(uint64_t* key) override;
    void OnKeyUp(uint64_t* key) override;
    int64_t OnSetText(const char* text) override;
    int64_t OnSetFocus(CWindow* previous) override;
    int64_t OnKillFocus(CWindow* next) override;
    bool OnUserMessage(uint32_t code, void* handle, uint32_t high) override;
    int64_t OnScroll(int32_t bar, int32_t code, int32_t position, int32_t count) override;
    void RecalcGeometry() override;
    void SetWindowPos(int32_t x, int32_t y, int32_t width, int32_t height, uint32_t flags, uint32_t reason) override;
    void SetFont(CFont* font) override;
    void ApplyFont(CSkinControl* previous) override;
    // A box of the server's takes its own skin; an edit part the edit skin its owner lends it, if any.
    CSkinControl* GetSkin() override;
    void Paint(CCanvas* canvas, const Rect& window, const Rect& clip, int32_t mode) override;
    int64_t OnSetCursor(uint32_t hit) override;
    void SetEnabled(bool enabled) override;
    // The text box edits its text itself.
    CWindowEdit* AsEdit() override { return this; }
    int64_t OnEditMessage(uint32_t message) override;
    int64_t OnReplaceSelection(int64_t text) override;
    void ApplyFocusSelection() override;
    void SetChangedFlag() override { m_firstChangePending = true; }
    int32_t WantsKey(GuiEventRecord* record) override;

    // 0 or the fault of the text under the settings in force; the text may be converted in place.
    // Without applyMaxLengthAlways the edit part of a combo box takes any length.
    uint32_t ValidateText(std::string& text, bool applyMaxLengthAlways);
    // The text set without a notice back, the caret at its start.
    void SetText(const char* text) override;
    // The user's edit told to the server: the whole text or its difference, then firstChange and change.
    void OnTextEdited(const std::string& oldText);
    // Whether the text, measured in the box's font, fits its client area without scrolling the way the
    // box does not scroll.
    bool TextFits(const std::string& text);
    // The lines the text takes in the box's width (1 for an empty text), measured without the peer.
    int32_t MeasuredLineCount();
    // The lines the box's height shows, as the last layout fitted them.
    int32_t GetVisibleLines() const { return m_visibleLines; }
    // The own scroll bars shown as the setting asks and given the text's scroll information.
    void UpdateScrollBars();
    // The text's scroll information in the scroll-bar records' fields (bar 0 sideways in pixels, 1 up and
    // down in lines); false without a peer.
    bool GetTextScrollInfo(int32_t bar, uint32_t* info);
    // A validated text set (maxLength not forced); 0 or the fault.
    uint32_t SetValidatedText(const char* text);
    // The range of the shown text replaced without a check or a notice, as an owner decides its part's
    // text itself; the peer changes only what differs.
    void ReplaceShownRange(const std::string& insert, int32_t start, int32_t end) { ReplaceRange(insert, start, end); }
    // The caret put at the character under a point of the box (its own coordinates); nothing without a peer.
    void PlaceCaretAtPoint(int32_t x, int32_t y);

    // The box as the edit part of its owner (dialog item id 0: the third argument is the alignment) or as
    // a dialog's edit field (the third argument is the item's style); the window creation's answer.
    uint32_t SetupAsEmbeddedEdit(CWindow* owner, const Rect& rect, uint32_t styleOrAlignment, uint16_t dialogItemId);
    uint32_t CreateDialogEdit(CWindow* owner, const Rect& rect, uint32_t style, uint32_t itemId) override
    {
        return SetupAsEmbeddedEdit(owner, rect, style, static_cast<uint16_t>(itemId));
    }
    CDialogControl* AsDialogControl() override { return this; }
    // The table's settings for the cell the box edits, taken without a check; the text set when it differs.
    uint32_t SetupForCell(uint8_t alignment, int32_t maxLength, uint32_t dataType, int16_t decimals,
                          bool scrollHorizontal, const char* text);
    bool IsEmbeddedEdit() const { return m_embeddedEdit; }
    bool IsAutomaticCellControl() const { return m_automaticCellControl; }
    void LendToTable() override {
        CControl::LendToTable();
        m_automaticCellControl = true;
    }

    std::string GetTextString();
    // The style bits the settings give, the settings first made consistent.
    uint32_t ComputeStyle(uint32_t style);

    int32_t GetMaxLength() const { return m_maxLength; }
    uint32_t GetDataType() const { return m_dataType; }
    int16_t GetDecimals() const { return m_decimals; }
    uint8_t GetTextAlignment() const { return m_alignment; }
    uint8_t GetCase() const { return m_case; }
    uint8_t GetSelectionStyle() const { return m_selectionStyle; }
    uint8_t GetScrollBarsSetting() const { return m_scrollBarSetting; }
    bool IsAutoTab() const { return m_autoTab; }
    bool IsIntegralHeight() const { return m_integralHeight; }
    bool IsPasswordField() const { return m_passwordField; }
    bool IsReadOnly() const { return m_readOnly; }
    bool IsScrollHorizontal() const { return m_scrollHorizontal; }
    bool IsScrollVertical() const { return m_scrollVertical; }
    bool IsFirstChangePending() const { return m_firstChangePending; }
    // The selection the control works with: the peer's, or the caret after the text without one.
    void GetSelection(int32_t& start, int32_t& end);
    void SetSelection(int32_t start, int32_t end);

protected:
    // The range of the text replaced (by the peer when there is one) while the box marks it as its own.
    void ReplaceRange(const std::string& insert, int32_t start, int32_t end);
    // An edit whose would-be text is checked first: refused with the beep, else carried out and reported.
    bool ApplyEdit(const std::string& insert, int32_t start, int32_t end, bool applyMaxLengthAlways);
    // The notice of a changed text: its difference when that is shorter, else the whole text.
    void ReportText(const std::string& oldText, const std::string& newText);
    void DropQueuedTextNotices();
    // The colours, maximum length and editable state handed to the peer again.
    void PushPeerSettings();
    // A new peer for a setting fixed at the peer's creation; text, selection and focus kept.
    void RebuildPeer();
    uint32_t SetTextFromServer(DskParam* value);
    uint32_t SetSelTextFromServer(DskParam* value);
    Java::PGTextBox* TextPeer();
    // The text drawing flags of the box: an edit control's, wrapped unless it scrolls sideways.
    uint32_t TextFlags() const;
    // A password box shows its text as asterisks.
    std::string ShownText(const std::string& text) const;
    // The extent of the text in the box's font within the wrap width; false without a font.
    bool MeasureText(const std::string& text, int32_t wrapWidth, int32_t& width, int32_t& height);
    // The font in force handed to the peer when it is not the one the peer has.
    void ApplyPeerFont();
    // The layout redone, the peer moved to a height that changed (or placed anew when asked: a peer made
    // with the height asked for before the layout fitted it).
    void FitToLines(bool placeAlways = false);
    // Whether the key goes to the owner of an edit part instead of the box; the owner's keys handed on.
    bool PassKeyToOwner(uint64_t* key);
    // The caret's line and the box's line count, from the peer or the text's line feeds.
    int32_t CaretLine();
    int32_t LineCount();
    bool IsEmbeddedForKeys() const { return m_embeddedEdit || (m_cellControl && m_automaticCellControl); }

    // The font last handed to the peer (not a use of its own).
    CFont* m_pPeerFont = nullptr;
    int32_t m_visibleLines = 1;

    int32_t m_maxLength = 0;
    uint32_t m_scrollHorzPos = 0;
    uint32_t m_scrollVertPos = 0;
    uint32_t m_dataType = 0;
    int16_t m_decimals = 0;
    uint16_t m_dialogItemId = 0;
    uint16_t m_storedHeight = 0;
    uint8_t m_alignment = 0;
    uint8_t m_case = 0;
    uint8_t m_selectionStyle = 0;
    bool m_autoTab = false;
    bool m_autoTabPending = false;
    bool m_firstChangePending = true;
    bool m_replacingSelection = false;
    bool m_integralHeight = true;
    bool m_passwordField = false;
    bool m_readOnly = false;
    bool m_scrollHorizontal = false;
    bool m_scrollVertical = false;
    bool m_edited = false;
    bool m_inOwnSetText = false;
    // The edit part of another control, and a table cell's editor (the cell-control mark is the window's).
    bool m_embeddedEdit = false;
    bool m_automaticCellControl = false;
    // Without a peer the caret stays here (the text's end).
    int32_t m_selStart = -1;
    int32_t m_selEnd = -1;
};
