#pragma once
// The rich-text control: formatted text (fonts, colours, paragraphs, pictures) edited in a styled Java
// text peer. The peer does the editing; the control maps the server's properties and methods onto it,
// converts lengths between pixels and points and reports the user's changes as events.
#include <cstdint>
#include <string>

#include "controlbase/CControl.h"
#include "general/protocol/PeerKinds.h"
#include "general/protocol/WindowTypes.h"
#include "window/CWindowEdit.h"
#include "window/CWindowRichText.h"

namespace Java {
class PGTextBox;
} // namespace Java

class CRichText : public CControl, public CWindowEdit, public CWindowRichText {
public:
    CRichText();
    ~CRichText() override;

    uint32_t GetType() const override { return WindowType::RichText; }
    int32_t GetPeerKind() const override { return PeerKind::StyledText; }
    bool AlwaysReportsGeometry() override { return true; }
    bool CanHaveFocus() override { return true; }
    bool IsNativeControl() override { return true; }
    bool HasPaintObject() override { return true; }
    uint32_t OnMnemonic(uint32_t) override { return 0; }
    int32_t ScrollsChildren() override { return 0; }
    int32_t GetClientScroll(int32_t) const override { return 0; }
    bool StoresCaption(const char*) override { return false; }

    bool FilterRequest(uint32_t command, uint32_t option) override;
    uint32_t ProcessRequest(uint32_t command, uint32_t option, DskParam* in, DskParam* out) override;
    uint32_t ApplyDefinition(const uint8_t* record, uint32_t loadLevel) override;
    uint32_t OnCreate(const uint8_t* record, FormValueReader* reader) override;
    uint32_t SetProperty(uint32_t property, DskParam* value) override;
    uint32_t GetProperty(uint32_t property, DskParam* value) override;
    uint32_t CallMethod(uint32_t method, DskParam* in, DskParam* out) override;
    bool WantsTabKey(uint32_t key) override;
    void OnContextMenu(CWindow* window, int64_t point) override;
    void OnKeyDown(uint64_t* key) override;
    void OnKeyUp(uint64_t* key) override;
    void OnChar(uint64_t* key) override;
    void Paint(CCanvas* canvas, const Rect& window, const Rect& clip, int32_t mode) override;
    bool ApplyPendingUpdate() override;
    int64_t OnScroll(int32_t bar, int32_t code, int32_t position, int32_t count) override;
    int64_t OnSetCursor(uint32_t hit) override;
    int64_t OnSetFocus(CWindow* previous) override;
    void RecalcGeometry() override;
    void SetText(const char* text) override;
    int64_t PaintNative(uint32_t message, uint64_t wParam, int64_t lParam) override;
    void ApplyFont(CSkinControl* previous) override;
    void SetFont(CFont* font) override;

    // The editing interface the window model asks for keys and the form's first change.
    CWindowEdit* AsEdit() override { return this; }
    int64_t OnEditMessage(uint32_t message) override;
    int64_t OnReplaceSelection(int64_t text) override;
    void ApplyFocusSelection() override;
    void SetChangedFlag() override { m_firstChangePending = true; }
    int32_t WantsKey(GuiEventRecord* record) override;

    // The scroll and change notices of the peer, asked by the event filter: the control takes them itself
    // (as change reports and scroll reports) once it is loaded; before, they only renew the scroll bars.
    CWindowRichText* AsRichText() override { return this; }
    bool IsScrollUpdateSuppressed() const override { return !IsLoading(); }
    void RenewScrollBars() override;

    // The user's change told to the server: firstChange when due, then change.
    void NotifyTextChanged();

    int32_t GetMaxLength() const { return m_maxLength; }
    int32_t GetLineWidth() const { return m_lineWidth; }
    uint32_t GetContextMenuOptions() const { return m_contextMenuOptions; }
    const std::string& GetInitialContent() const { return m_initialContent; }
    uint8_t GetSelectionStyle() const { return m_selectionStyle; }
    int16_t GetZoom() const { return m_zoom; }
    uint16_t GetTargetDevice() const { return m_targetDevice; }
    const int32_t* GetPageMargins() const { return m_pageMargins; }
    bool AcceptsTabs() const { return m_acceptTabs; }
    bool IsReadOnly() const { return m_readOnly; }
    bool IsFirstChangePending() const { return m_firstChangePending; }
    bool IsUserActive() const { return m_userActive; }
    uint8_t GetStoredFlag() const { return m_storedFlag; }

protected:
    bool OnUserMessage(uint32_t code, void* handle, uint32_t high) override;
    int64_t OnSetText(const char* text) override;
    void OnSysKeyDown(uint64_t* key, int64_t lParam) override;
    void OnSizeChanged(int32_t kind) override;

    Java::PGTextBox* TextPeer();
    // The form check: user active is set while a form named "VornRichText..." is busy in a handler.
    bool CheckBusyRichTextForm();
    // The peer's font and text set from the control's font and initialContent.
    void PushFontAndContent();
    void PushBackColor();
    // The server's text in place of the peer's: RTF is read as styled text.
    void LoadContent(const char* text);
    // The own scroll bars and the position reports of properties 52 and 53.
    void ReportScrollPositions();
    // The vertical scroll information from the peer's extent; false without a peer.
    bool GetVerticalScrollInfo(uint32_t* info);
    bool GetHorizontalScrollInfo(uint32_t* info);
    int32_t Resolution() const;
    // The methods of the styled text.
    uint32_t MenuCommand(DskParam* in, DskParam* out);
    uint32_t ReadFile(DskParam* in);
    uint32_t SaveInFile(DskParam* in);
    uint32_t InsertTable(DskParam* in);
    uint32_t SetParaFormat(DskParam* in);
    uint32_t SetCharFormat(DskParam* in);
    uint32_t Replace(DskParam* in);
    uint32_t GetLine(DskParam* in, DskParam* out);
    // Reads the character format of the selection into the property asked.
    uint32_t GetSelectionFormat(uint32_t property, DskParam* value);
    bool IsEmbeddedForKeys() const { return m_cellControl && m_automaticCellControl; }

    int32_t m_maxLength = 0;
    int32_t m_lineWidth = 0;
    uint32_t m_contextMenuOptions = 65535;
    std::string m_initialContent;
    uint8_t m_selectionStyle = 0;
    int16_t m_zoom = 0;
    int32_t m_scrollTotal = 0;
    uint16_t m_targetDevice = 0;
    int32_t m_pageMargins[4] = {720, 720, 720, 720};
    bool m_acceptTabs = false;
    bool m_firstChangePending = true;
    bool m_replacing = false;
    bool m_readOnly = false;
    bool m_inOwnSetText = false;
    bool m_userActive = false;
    bool m_updatePending = true;
    uint8_t m_storedFlag = 0;
    // The positions last reported for properties 52 and 53.
    int32_t m_reportedHorz = -1;
    int32_t m_reportedVert = -1;
};
