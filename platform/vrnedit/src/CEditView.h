#pragma once
// One view on a document: caret and selection, the editing commands, line layout with tabs, the margins
// with line numbers and markers, scrolling, and painting through the host.
#include "CEditDocument.h"
#include "CEditHost.h"
#include "CEditStyler.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

struct SEditStyle {
    uint32_t fore = 0x000000;
    uint32_t back = 0xFFFFFF;
    bool bold = false;
    bool italic = false;
    bool underline = false;
};

struct SEditSettings {
    int32_t tabWidth = 8;
    int32_t indentWidth = 4;
    bool useTabs = true;
    int32_t eolMode = 0;  // 0 CR LF, 1 CR, 2 LF
    bool readOnly = false;
    bool autoIndent = false;
    bool viewLineNumbers = true;
    bool margin = true;
    int32_t lineNumberWidth = 4;  // digits at least
    int32_t markerMarginWidth = 16;
    int32_t edgeMode = 0;
    int32_t edgeColumn = 80;
    uint32_t edgeColor = 0xC0C0C0;
    uint32_t selBack = 0xC0C0C0;
    int32_t selFore = -1;
    uint32_t caretFore = 0x000000;
    int32_t caretLineBack = -1;
    int32_t caretWidth = 1;
    std::array<uint32_t, 32> markerColour{};
};

class CEditView : public IDocumentWatcher {
public:
    CEditView(CEditHost& host, CEditStyler& styler);
    ~CEditView();
    CEditView(const CEditView&) = delete;
    CEditView& operator=(const CEditView&) = delete;

    CEditDocument& Document() { return *m_document; }
    const std::shared_ptr<CEditDocument>& SharedDocument() const { return m_document; }
    void SetDocument(std::shared_ptr<CEditDocument> document);

    SEditSettings& Settings() { return m_settings; }
    std::array<SEditStyle, 256>& Styles() { return m_styles; }

    // Caret and selection.
    int64_t Caret() const { return m_caret; }
    int64_t Anchor() const { return m_anchor; }
    int64_t SelStart() const { return std::min(m_caret, m_anchor); }
    int64_t SelEnd() const { return std::max(m_caret, m_anchor); }
    // The selected text; of a rectangular selection each line's part, joined by line ends.
    std::string SelectedText();
    void SetSelection(int64_t anchor, int64_t caret);
    // The caret moves to position and the selection becomes the rectangle between it and the anchor.
    void ExtendRectangle(int64_t position);
    bool Rectangular() const { return m_rectangular; }
    // The byte range [first, second) of each line of the rectangle, top to bottom.
    std::vector<std::pair<int64_t, int64_t>> RectangleRanges();
    void MoveCaret(int64_t position, bool extend);
    int64_t CaretLine() const { return m_document->LineOf(m_caret); }
    int64_t CaretColumn() const;
    bool Overtype() const { return m_overtype; }
    void SetOvertype(bool on) { m_overtype = on; }

    // Edits; false when refused (read-only, too long).
    bool ReplaceSelection(const std::string& text, bool typing = false);
    bool TypeChar(char c);
    bool Command(uint32_t command);
    bool Undo();
    bool Redo();
    std::string LineEnding() const;

    // Layout and scrolling.
    void Layout();
    int32_t LineHeight() const { return m_metrics.height; }
    int64_t FirstLine() const { return m_firstLine; }
    int32_t XOffset() const { return m_xOffset; }
    int64_t LinesOnScreen() const;
    void ScrollTo(int64_t firstLine, int32_t xOffset, bool tellPartner = true);
    void EnsureCaretVisible();
    void VerticalScroll(uint32_t code, int32_t value);
    void HorizontalScroll(uint32_t code, int32_t value);
    int32_t TextLeft() const;
    int64_t PositionFromPoint(int32_t x, int32_t y);
    void CaretPoint(int32_t& x, int32_t& y);
    void Paint(const SEditRect& clip);
    void SetFocus(bool focus);
    void SetCoupled(bool on) { m_coupled = on; }
    void SetPartnerCaretLine(int64_t line) { m_partnerCaretLine = line; }
    void SetCaretFinder(bool on) { m_caretFinder = on; }
    void Invalidate() { m_host.InvalidateAll(); }
    void UpdateScrollBars();

    // Set while a document change comes from this view's own edits.
    void OnInserted(int64_t position, int64_t length) override;
    void OnDeleted(int64_t position, int64_t length) override;

private:
    // The x of every byte of a line and of its end, tabs expanded.
    void LineLayout(int64_t line, std::string& text, std::vector<int32_t>& x);
    int64_t WordStep(int64_t position, int direction) const;
    int64_t LineColumnPosition(int64_t line, int32_t x);
    // The x of a position within its line's layout.
    int32_t XOfPosition(int64_t position);
    // The rectangle's left and right x, from the anchor's and the caret's.
    void RectangleEdges(int32_t& left, int32_t& right);

    CEditHost& m_host;
    CEditStyler& m_styler;
    std::shared_ptr<CEditDocument> m_document;
    SEditSettings m_settings;
    std::array<SEditStyle, 256> m_styles;
    SEditMetrics m_metrics;
    SEditRect m_client;
    int64_t m_caret = 0;
    int64_t m_anchor = 0;
    int32_t m_desiredX = -1;
    int64_t m_firstLine = 0;
    int32_t m_xOffset = 0;
    bool m_overtype = false;
    bool m_rectangular = false;
    bool m_focus = false;
    bool m_coupled = false;
    bool m_caretFinder = false;
    int64_t m_partnerCaretLine = -1;
};
