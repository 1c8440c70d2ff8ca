/*
 * Turns editing commands, typed characters and scroll requests into changes of a shared document,
 * a selection and a scroll position, and draws the result through the host. Caret and anchor are
 * byte positions; the edits here change the document first and then set both, while the watcher
 * callbacks keep them with their text when the document changes. Screen places come from
 * LineLayout, which measures one line; hit testing, vertical moves, rectangles and painting build
 * on it. SetSelection clears the rectangle flag and the remembered x, so code that wants to keep
 * either sets it again afterwards.
 */
#include "CEditView.h"

#include "vrnedit/VrnEditRequests.h"

#include <algorithm>
#include <cctype>
#include <cstdio>

namespace {

constexpr int MAIN_CANVAS = 1;
constexpr uint32_t MARGIN_BACK = 0xE8E8E8;
constexpr uint32_t NUMBER_FORE = 0x808080;

// The x of a byte of a laid-out line; a place in or after the line end counts as the line's end.
int32_t XAt(const std::vector<int32_t>& xs, int64_t index)
{
    // xs needs at least one entry, or the clamp's upper bound falls below its lower one;
    // LineLayout gives one even for an empty line.
    return xs[static_cast<size_t>(std::clamp<int64_t>(index, 0, static_cast<int64_t>(xs.size()) - 1))];
}

}  // namespace

CEditView::CEditView(CEditHost& host, CEditStyler& styler)
    : m_host(host), m_styler(styler), m_document(std::make_shared<CEditDocument>())
{
    // The document is shared and can outlive the view, so the destructor and SetDocument both have
    // to take this registration back.
    m_document->AddWatcher(this);
    m_styles[ES_COMMENT].fore = 0x008000;
    m_styles[ES_LINE_COMMENT].fore = 0x008000;
    m_styles[ES_NUMBER].fore = 0x808000;
    m_styles[ES_STRING].fore = 0x000080;
    m_styles[ES_CHARACTER].fore = 0x000080;
    m_styles[ES_PREPROCESSOR].fore = 0x808080;
    for (int list = 0; list < EDIT_KEYWORD_LISTS; ++list)
        m_styles[ES_KEYWORD + list].fore = 0xFF0000;
    m_settings.markerColour.fill(0x0000FF);
}

CEditView::~CEditView()
{
    m_document->RemoveWatcher(this);
}

// The old document is left before the new one is joined, and null gets a new document of its own.
// Caret, anchor and scroll restart at 0 because old positions mean nothing in another text.
void CEditView::SetDocument(std::shared_ptr<CEditDocument> document)
{
    m_document->RemoveWatcher(this);
    m_document = document ? std::move(document) : std::make_shared<CEditDocument>();
    m_document->AddWatcher(this);
    m_caret = m_anchor = 0;
    m_firstLine = 0;
    m_xOffset = 0;
    Invalidate();
}

// A place exactly at the insertion moves behind the new text: 3 bytes inserted at 5 take a caret
// from 5 to 8 and leave one at 4.
void CEditView::OnInserted(int64_t position, int64_t length)
{
    if (m_caret >= position)
        m_caret += length;
    if (m_anchor >= position)
        m_anchor += length;
    m_host.Changed();
    Invalidate();
}

void CEditView::OnDeleted(int64_t position, int64_t length)
{
    // A place inside the deleted range falls back to its start, and one behind it moves up by the
    // length: when 4 bytes go at 10, 12 becomes 10 and 20 becomes 16.
    auto shift = [&](int64_t& p) {
        if (p > position)
            p = std::max(position, p - length);
    };
    shift(m_caret);
    shift(m_anchor);
    m_host.Changed();
    Invalidate();
}

// Both ends are clamped to the document and kept out of the middle of a CR LF: in "a\r\nb"
// position 2 becomes 1.
void CEditView::SetSelection(int64_t anchor, int64_t caret)
{
    int64_t length = m_document->Length();
    // No place between the CR and the LF of a line end.
    auto snap = [&](int64_t p) {
        p = std::clamp<int64_t>(p, 0, length);
        return (p > 0 && m_document->CharAt(p - 1) == '\r' && m_document->CharAt(p) == '\n') ? p - 1 : p;
    };
    m_anchor = snap(anchor);
    m_caret = snap(caret);
    m_rectangular = false;
    m_desiredX = -1;
    m_document->BreakTyping();
    EnsureCaretVisible();
    Invalidate();
}

void CEditView::MoveCaret(int64_t position, bool extend)
{
    SetSelection(extend ? m_anchor : position, position);
}

void CEditView::ExtendRectangle(int64_t position)
{
    SetSelection(m_anchor, position);
    // Has to follow SetSelection, which clears the flag.
    m_rectangular = true;
}

// The x counts from the start of the text, without margins or horizontal scroll, so that it can be
// handed to LineColumnPosition for another line.
int32_t CEditView::XOfPosition(int64_t position)
{
    int64_t line = m_document->LineOf(position);
    std::string text;
    std::vector<int32_t> xs;
    LineLayout(line, text, xs);
    int64_t at = std::clamp<int64_t>(position - m_document->LineStart(line), 0, static_cast<int64_t>(text.size()));
    return xs[static_cast<size_t>(at)];
}

void CEditView::RectangleEdges(int32_t& left, int32_t& right)
{
    int32_t a = XOfPosition(m_anchor);
    int32_t c = XOfPosition(m_caret);
    left = std::min(a, c);
    right = std::max(a, c);
}

// The rectangle is fixed by x and not by byte count, so lines with tabs or wide characters give
// ranges of different lengths. A line that ends left of the rectangle still has its entry, an
// empty range at its end.
std::vector<std::pair<int64_t, int64_t>> CEditView::RectangleRanges()
{
    std::vector<std::pair<int64_t, int64_t>> ranges;
    int32_t left = 0;
    int32_t right = 0;
    RectangleEdges(left, right);
    int64_t first = m_document->LineOf(SelStart());
    int64_t last = m_document->LineOf(SelEnd());
    for (int64_t line = first; line <= last; ++line)
        ranges.emplace_back(LineColumnPosition(line, left), LineColumnPosition(line, right));
    return ranges;
}

std::string CEditView::SelectedText()
{
    if (!m_rectangular)
        return m_document->Range(SelStart(), SelEnd() - SelStart());
    std::string text;
    bool first = true;
    for (const auto& [start, end] : RectangleRanges()) {
        if (!first)
            text += LineEnding();
        first = false;
        text += m_document->Range(start, end - start);
    }
    return text;
}

int64_t CEditView::CaretColumn() const
{
    int64_t line = CaretLine();
    int64_t column = 0;
    int32_t tab = m_settings.tabWidth > 0 ? m_settings.tabWidth : 8;
    // Columns count from 0, one for each byte, and a tab goes to the next multiple of the tab
    // width: with width 8, (3 / 8 + 1) * 8 takes column 3 to 8.
    for (int64_t p = m_document->LineStart(line); p < m_caret; ++p)
        column = m_document->CharAt(p) == '\t' ? (column / tab + 1) * tab : column + 1;
    return column;
}

std::string CEditView::LineEnding() const
{
    switch (m_settings.eolMode) {
    case 1:
        return "\r";
    case 2:
        return "\n";
    default:
        return "\r\n";
    }
}

// With nothing selected this is a plain insertion at the caret. Refusals for a read-only view come
// before the document is touched. The typing flag is passed on to the document only when no
// selected text has to go first.
bool CEditView::ReplaceSelection(const std::string& text, bool typing)
{
    if (m_settings.readOnly)
        return false;
    if (m_rectangular) {
        // The block goes line by line from the bottom, so that the places above stay; the text takes
        // its top left corner.
        const auto ranges = RectangleRanges();
        m_document->BeginGroup();
        m_document->BreakTyping();
        for (auto it = ranges.rbegin(); it != ranges.rend(); ++it)
            m_document->Delete(it->first, it->second - it->first);
        // Cleared before the call below, so that it takes the plain path instead of coming back
        // here. Caret and anchor are put together as well, which leaves that call nothing more to
        // delete.
        m_rectangular = false;
        m_caret = m_anchor = ranges.empty() ? m_caret : ranges.front().first;
        bool done = ReplaceSelection(text, false);
        m_document->EndGroup();
        return done;
    }
    int64_t start = SelStart();
    int64_t length = SelEnd() - start;
    // Compares the growth with the room left under MAX_LENGTH: replacing 10 bytes with 4 is a
    // growth of -6 and passes even in a full document.
    if (static_cast<int64_t>(text.size()) - length > CEditDocument::MAX_LENGTH - m_document->Length())
        return false;
    m_document->BeginGroup();
    if (!typing || length > 0)
        m_document->BreakTyping();
    m_document->Delete(start, length);
    bool inserted = m_document->Insert(start, text.data(), static_cast<int64_t>(text.size()), typing && length == 0);
    m_document->EndGroup();
    m_caret = m_anchor = start + (inserted ? static_cast<int64_t>(text.size()) : 0);
    m_desiredX = -1;
    EnsureCaretVisible();
    return inserted;
}

bool CEditView::TypeChar(char c)
{
    if (m_settings.readOnly)
        return false;
    // In overtype mode the next byte is selected, and the replacement below removes it. At a
    // line's end nothing is selected, so typing there lengthens the line and keeps its line break.
    if (m_overtype && m_caret == m_anchor && m_caret < m_document->LineEnd(CaretLine()))
        m_anchor = m_caret + 1;
    if (m_caret != m_anchor)
        return ReplaceSelection(std::string(1, c));
    // Saved because OnInserted can move m_caret while Insert runs; adding 1 to m_caret afterwards
    // would count the character twice.
    int64_t at = m_caret;
    if (!m_document->Insert(at, &c, 1, true))
        return false;
    m_caret = m_anchor = at + 1;
    m_desiredX = -1;
    EnsureCaretVisible();
    return true;
}

bool CEditView::Undo()
{
    int64_t where = m_document->Undo();
    if (where < 0)
        return false;
    m_caret = m_anchor = where;
    EnsureCaretVisible();
    return true;
}

bool CEditView::Redo()
{
    int64_t where = m_document->Redo();
    if (where < 0)
        return false;
    m_caret = m_anchor = where;
    EnsureCaretVisible();
    return true;
}

// Forward it passes a run of word characters, or one other character, and then the blanks behind
// it: in "foo bar" 0 goes to 4. Backward the blanks come first, so 4 goes to 3 and on to 0.
int64_t CEditView::WordStep(int64_t position, int direction) const
{
    int64_t length = m_document->Length();
    auto word = [&](int64_t p) { return m_styler.IsWordChar(m_document->CharAt(p)); };
    if (direction > 0) {
        if (position < length && word(position))
            while (position < length && word(position))
                ++position;
        else if (position < length)
            ++position;
        while (position < length && (m_document->CharAt(position) == ' ' || m_document->CharAt(position) == '\t'))
            ++position;
        return position;
    }
    while (position > 0 && (m_document->CharAt(position - 1) == ' ' || m_document->CharAt(position - 1) == '\t'))
        --position;
    if (position > 0 && word(position - 1))
        while (position > 0 && word(position - 1))
            --position;
    else if (position > 0)
        --position;
    return position;
}

int64_t CEditView::LineColumnPosition(int64_t line, int32_t x)
{
    std::string text;
    std::vector<int32_t> xs;
    LineLayout(line, text, xs);
    int64_t start = m_document->LineStart(line);
    int64_t end = m_document->LineEnd(line);
    // The nearer edge of a character wins. With edges at 0 and 7 the middle is (0 + 7 + 1) / 2 =
    // 4, so x 3 gives the place before the character and x 4 the one after it.
    for (int64_t i = 0; start + i < end; ++i)
        if (x < (xs[static_cast<size_t>(i)] + xs[static_cast<size_t>(i) + 1] + 1) / 2)
            return start + i;
    return end;
}

bool CEditView::Command(uint32_t command)
{
    CEditDocument& doc = *m_document;
    int64_t line = CaretLine();
    int32_t caretX = 0;
    int32_t caretY = 0;
    // Moves the caret by lines at a steady x, kept in m_desiredX so that passing a short line does
    // not lose it. On the first line a move up goes to the document's start, on the last a move
    // down to its end. A page that overshoots from another line stops on the first or last line at
    // the same x.
    auto vertical = [&](int64_t lines, bool extend) {
        CaretPoint(caretX, caretY);
        int32_t x = m_desiredX >= 0 ? m_desiredX : caretX - TextLeft() + m_xOffset;
        int64_t target = std::clamp<int64_t>(line + lines, 0, doc.LineCount() - 1);
        int64_t position = (target == line && lines != 0) ? (lines < 0 ? 0 : doc.Length())
                                                            : LineColumnPosition(target, x);
        if (target != line)
            position = LineColumnPosition(target, x);
        MoveCaret(position, extend);
        // MoveCaret has just reset it to -1 through SetSelection.
        m_desiredX = x;
    };
    int64_t page = std::max<int64_t>(1, LinesOnScreen() - 1);
    bool extend = false;
    switch (command) {
    case VEC_CHAR_LEFT_EXTEND: extend = true; [[fallthrough]];
    case VEC_CHAR_LEFT: {
        // Without extend a selection collapses to its start instead of moving one character. A
        // step over CR LF takes both bytes: in "a\r\nb" 3 goes to 1.
        int64_t p = (!extend && m_caret != m_anchor) ? SelStart() : m_caret - 1;
        if (p > 0 && doc.CharAt(p) == '\n' && doc.CharAt(p - 1) == '\r')
            --p;
        MoveCaret(std::max<int64_t>(0, p), extend);
        return true;
    }
    case VEC_CHAR_RIGHT_EXTEND: extend = true; [[fallthrough]];
    case VEC_CHAR_RIGHT: {
        int64_t p = (!extend && m_caret != m_anchor) ? SelEnd() : m_caret + 1;
        if (p < doc.Length() && doc.CharAt(p - 1) == '\r' && doc.CharAt(p) == '\n')
            ++p;
        MoveCaret(std::min(doc.Length(), p), extend);
        return true;
    }
    case VEC_CHAR_LEFT_RECT:
    case VEC_CHAR_RIGHT_RECT:
        ExtendRectangle(std::clamp<int64_t>(m_caret + (command == VEC_CHAR_LEFT_RECT ? -1 : 1), doc.LineStart(line),
                                            doc.LineEnd(line)));
        return true;
    case VEC_LINE_UP_RECT:
    case VEC_LINE_DOWN_RECT: {
        int32_t x = m_desiredX >= 0 ? m_desiredX : XOfPosition(m_caret);
        int64_t target = std::clamp<int64_t>(line + (command == VEC_LINE_UP_RECT ? -1 : 1), 0, doc.LineCount() - 1);
        ExtendRectangle(LineColumnPosition(target, x));
        m_desiredX = x;
        return true;
    }
    case VEC_LINE_UP_EXTEND: extend = true; [[fallthrough]];
    case VEC_LINE_UP: vertical(-1, extend); return true;
    case VEC_LINE_DOWN_EXTEND: extend = true; [[fallthrough]];
    case VEC_LINE_DOWN: vertical(1, extend); return true;
    case VEC_PAGE_UP_EXTEND: extend = true; [[fallthrough]];
    case VEC_PAGE_UP: vertical(-page, extend); return true;
    case VEC_PAGE_DOWN_EXTEND: extend = true; [[fallthrough]];
    case VEC_PAGE_DOWN: vertical(page, extend); return true;
    case VEC_LINE_HOME_EXTEND: extend = true; [[fallthrough]];
    case VEC_LINE_HOME: {
        // Home goes to the first non-blank, and from there to the line's start.
        int64_t start = doc.LineStart(line);
        int64_t text = start;
        while (text < doc.LineEnd(line) && (doc.CharAt(text) == ' ' || doc.CharAt(text) == '\t'))
            ++text;
        MoveCaret(m_caret == text ? start : text, extend);
        return true;
    }
    case VEC_LINE_END_EXTEND: extend = true; [[fallthrough]];
    case VEC_LINE_END: MoveCaret(doc.LineEnd(line), extend); return true;
    case VEC_DOCUMENT_START_EXTEND: extend = true; [[fallthrough]];
    case VEC_DOCUMENT_START: MoveCaret(0, extend); return true;
    case VEC_DOCUMENT_END_EXTEND: extend = true; [[fallthrough]];
    case VEC_DOCUMENT_END: MoveCaret(doc.Length(), extend); return true;
    case VEC_WORD_LEFT_EXTEND: extend = true; [[fallthrough]];
    case VEC_WORD_LEFT: MoveCaret(WordStep(m_caret, -1), extend); return true;
    case VEC_WORD_RIGHT_EXTEND: extend = true; [[fallthrough]];
    case VEC_WORD_RIGHT: MoveCaret(WordStep(m_caret, 1), extend); return true;
    case VEC_DELETE_BACK:
        // With nothing selected, the character before the caret is selected first, CR LF as one,
        // for ReplaceSelection to remove. The document's start counts as handled.
        if (m_caret == m_anchor) {
            if (m_caret == 0)
                return true;
            int64_t p = m_caret - 1;
            if (p > 0 && doc.CharAt(p) == '\n' && doc.CharAt(p - 1) == '\r')
                --p;
            m_anchor = p;
        }
        return ReplaceSelection("");
    case VEC_DELETE:
        if (m_caret == m_anchor) {
            int64_t p = m_caret + 1;
            if (doc.CharAt(m_caret) == '\r' && doc.CharAt(m_caret + 1) == '\n')
                ++p;
            m_anchor = std::min(doc.Length(), p);
        }
        return ReplaceSelection("");
    case VEC_NEW_LINE: {
        std::string text = LineEnding();
        if (m_settings.autoIndent) {
            // The new line takes over the blanks before the caret: with four spaces of indent and
            // the caret after the second, two are copied.
            int64_t p = doc.LineStart(line);
            while (p < m_caret && (doc.CharAt(p) == ' ' || doc.CharAt(p) == '\t'))
                text += doc.CharAt(p++);
        }
        return ReplaceSelection(text);
    }
    case VEC_TAB:
        return ReplaceSelection(m_settings.useTabs ? std::string("\t")
                                                   : std::string(static_cast<size_t>(std::max(1, m_settings.indentWidth)), ' '));
    case VEC_UNDO: return Undo();
    case VEC_REDO: return Redo();
    case VEC_COPY:
        if (m_caret != m_anchor)
            m_host.PutClipboard(SelectedText());
        return true;
    case VEC_CUT:
        // The read-only check has to stand here, before the clipboard is overwritten;
        // ReplaceSelection would refuse too late.
        if (m_caret == m_anchor || m_settings.readOnly)
            return false;
        m_host.PutClipboard(SelectedText());
        return ReplaceSelection("");
    case VEC_PASTE: {
        std::string text = m_host.Clipboard();
        return text.empty() ? false : ReplaceSelection(text);
    }
    case VEC_SELECT_ALL: SetSelection(0, doc.Length()); return true;
    case VEC_OVERTYPE: m_overtype = !m_overtype; return true;
    case VEC_DELETE_LINE:
        SetSelection(doc.LineStart(line), doc.LineStart(line + 1));
        return ReplaceSelection("");
    case VEC_CANCEL: MoveCaret(m_caret, false); return true;
    default: return false;
    }
}

void CEditView::Layout()
{
    SEditMetrics metrics;
    if (m_host.Metrics(metrics))
        m_metrics = metrics;
    m_client = m_host.ClientRect();
    UpdateScrollBars();
}

int64_t CEditView::LinesOnScreen() const
{
    int32_t height = m_client.bottom - m_client.top;
    return std::max<int64_t>(1, height / std::max(1, m_metrics.height));
}

int32_t CEditView::TextLeft() const
{
    int32_t left = 0;
    if (m_settings.viewLineNumbers) {
        int digits = 1;
        // The number column widens with the digits of the line count, but not below
        // lineNumberWidth. For 1000 lines, 7-pixel characters and a 16-pixel marker margin the
        // result is 4 * 7 + 8 + 16 + 2 = 54.
        for (int64_t n = m_document->LineCount(); n >= 10; n /= 10)
            ++digits;
        left += std::max(digits, m_settings.lineNumberWidth) * m_metrics.averageWidth + 8;
    }
    if (m_settings.margin)
        left += m_settings.markerMarginWidth;
    return left + 2;
}

void CEditView::UpdateScrollBars()
{
    int64_t rows = LinesOnScreen();
    // A Windows scroll bar stops at maximum - page + 1. For 100 lines and 20 rows the maximum is
    // 118, so the thumb ends at 99, the last line counted from 0, which is also ScrollTo's limit.
    m_host.SetScrollInfo(1, 0, static_cast<int32_t>(std::max<int64_t>(0, m_document->LineCount() - 1 + rows - 1)),
                         static_cast<int32_t>(rows), static_cast<int32_t>(m_firstLine));
    int32_t width = std::max(1, m_client.right - m_client.left);
    m_host.SetScrollInfo(0, 0, std::max(width, 2000), width, m_xOffset);
}

// An unchanged place returns early, with no repaint and no message. A coupled view reports its
// move to the partner; a caller that only follows the partner can pass tellPartner as false to
// keep the move from going back.
void CEditView::ScrollTo(int64_t firstLine, int32_t xOffset, bool tellPartner)
{
    firstLine = std::clamp<int64_t>(firstLine, 0, std::max<int64_t>(0, m_document->LineCount() - 1));
    xOffset = std::clamp(xOffset, 0, 100000);
    if (firstLine == m_firstLine && xOffset == m_xOffset)
        return;
    m_firstLine = firstLine;
    m_xOffset = xOffset;
    UpdateScrollBars();
    Invalidate();
    if (m_coupled && tellPartner)
        m_host.PartnerDisplay(SEditPartnerDisplay{static_cast<uint32_t>(m_firstLine), static_cast<uint32_t>(m_xOffset),
                                                  static_cast<uint32_t>(CaretLine()), 1, 1});
}

void CEditView::EnsureCaretVisible()
{
    int64_t line = CaretLine();
    int64_t rows = LinesOnScreen();
    int64_t first = m_firstLine;
    if (line < first)
        first = line;
    else if (line >= first + rows)
        first = line - rows + 1;
    int32_t x = 0;
    int32_t y = 0;
    int32_t offset = m_xOffset;
    if (m_client.right > m_client.left) {
        std::string text;
        std::vector<int32_t> xs;
        LineLayout(line, text, xs);
        x = XAt(xs, m_caret - m_document->LineStart(line));
        int32_t width = m_client.right - m_client.left - TextLeft();
        // Sideways it goes a quarter of the width further than needed, so that typing on does not
        // scroll at each character. With width 400 and offset 0, x 450 gives 450 - 400 + 100 =
        // 150.
        if (x < offset)
            offset = std::max(0, x - width / 4);
        else if (width > 0 && x >= offset + width)
            offset = x - width + width / 4;
    }
    (void)y;
    ScrollTo(first, offset);
}

void CEditView::VerticalScroll(uint32_t code, int32_t value)
{
    int64_t rows = LinesOnScreen();
    int64_t first = m_firstLine;
    // The codes follow the Windows scroll messages. For 0 and 1 value is a number of lines, for 4
    // and 5 the wanted first line; the other codes ignore it. Overshoot is left to ScrollTo's
    // clamp.
    switch (code) {
    case 0: first -= value; break;
    case 1: first += value; break;
    case 2: first -= rows; break;
    case 3: first += rows; break;
    case 4:
    case 5: first = value; break;
    case 6: first = 0; break;
    case 7: first = m_document->LineCount() - 1; break;
    default: return;
    }
    ScrollTo(first, m_xOffset);
}

void CEditView::HorizontalScroll(uint32_t code, int32_t value)
{
    int32_t step = std::max(1, m_metrics.averageWidth);
    int32_t page = std::max(step, m_client.right - m_client.left - TextLeft());
    int32_t x = m_xOffset;
    switch (code) {
    case 0: x -= step * value; break;
    case 1: x += step * value; break;
    case 2: x -= page; break;
    case 3: x += page; break;
    case 4:
    case 5: x = value; break;
    case 6: x = 0; break;
    default: return;
    }
    ScrollTo(m_firstLine, x);
}

// x gets one entry for each byte and one more for the line's end. LineColumnPosition reads the
// entry after a byte and XAt the last one, so the extra entry has to stay.
void CEditView::LineLayout(int64_t line, std::string& text, std::vector<int32_t>& x)
{
    int64_t start = m_document->LineStart(line);
    int64_t end = m_document->LineEnd(line);
    text = m_document->Range(start, end - start);
    int32_t n = static_cast<int32_t>(text.size());
    std::vector<int32_t> widths;
    // The host's widths are running totals from the line's start. They are turned into single
    // widths below, because a tab shifts what follows it; if measuring fails, each byte counts as
    // the average width.
    bool measured = n > 0 && m_host.Positions(text.data(), n, widths);
    x.assign(static_cast<size_t>(n) + 1, 0);
    int32_t tab = std::max(1, m_settings.tabWidth > 0 ? m_settings.tabWidth : 8) * std::max(1, m_metrics.spaceWidth);
    int32_t at = 0;
    for (int32_t i = 0; i < n; ++i) {
        x[static_cast<size_t>(i)] = at;
        // Tab stops ignore the measured width of the tab itself. With tab width 8 and 5-pixel
        // spaces they lie 40 pixels apart: a tab at 10 goes to 40, and one at 40 to 80.
        if (text[static_cast<size_t>(i)] == '\t')
            at = (at / tab + 1) * tab;
        else if (measured)
            at += std::max(0, widths[static_cast<size_t>(i)] - (i > 0 ? widths[static_cast<size_t>(i) - 1] : 0));
        else
            at += m_metrics.averageWidth;
    }
    x[static_cast<size_t>(n)] = at;
}

int64_t CEditView::PositionFromPoint(int32_t x, int32_t y)
{
    // A y above the window counts as the first line shown, and one below the last line gives the
    // document's end.
    int64_t line = m_firstLine + std::max(0, y) / std::max(1, m_metrics.height);
    if (line >= m_document->LineCount())
        return m_document->Length();
    return LineColumnPosition(line, x - TextLeft() + m_xOffset);
}

void CEditView::CaretPoint(int32_t& x, int32_t& y)
{
    int64_t line = CaretLine();
    std::string text;
    std::vector<int32_t> xs;
    LineLayout(line, text, xs);
    x = TextLeft() - m_xOffset + XAt(xs, m_caret - m_document->LineStart(line));
    y = static_cast<int32_t>(line - m_firstLine) * m_metrics.height;
}

void CEditView::SetFocus(bool focus)
{
    m_focus = focus;
    Invalidate();
}

// Each line is painted in layers: background, selection, text, numbers, markers, caret. The order
// matters, since a later erase covers what lies under it.
void CEditView::Paint(const SEditRect& clip)
{
    CEditDocument& doc = *m_document;
    int32_t height = std::max(1, m_metrics.height);
    int64_t first = m_firstLine + std::max(0, clip.top) / height;
    // The clip's bottom is exclusive, hence the - 1: with 16-pixel lines, a clip from 20 to 48
    // covers rows 1 to 2.
    int64_t last = std::min(doc.LineCount() - 1, m_firstLine + std::max(0, clip.bottom - 1) / height);
    // Styles have to reach the last painted line before the loop reads them with StyleAt.
    m_styler.StyleTo(doc, last);
    int32_t left = TextLeft();
    int32_t numbers = m_settings.viewLineNumbers ? left - 2 - (m_settings.margin ? m_settings.markerMarginWidth : 0) : 0;
    int64_t caretLine = CaretLine();
    int64_t selStart = SelStart();
    int64_t selEnd = SelEnd();
    int32_t rectLeft = 0;
    int32_t rectRight = 0;
    const int64_t rectFirst = m_document->LineOf(selStart);
    const int64_t rectLast = m_document->LineOf(selEnd);
    if (m_rectangular)
        RectangleEdges(rectLeft, rectRight);
    std::string text;
    std::vector<int32_t> xs;
    for (int64_t line = first; line <= last; ++line) {
        int32_t top = static_cast<int32_t>(line - m_firstLine) * height;
        SEditRect row{left, top, std::max(clip.right, left), top + height};
        bool highlight = (m_caretFinder || m_settings.caretLineBack >= 0) && line == caretLine;
        uint32_t back = highlight ? (m_settings.caretLineBack >= 0 ? static_cast<uint32_t>(m_settings.caretLineBack)
                                                                   : 0xC0FFFF)
                                  : m_styles[ES_DEFAULT].back;
        m_host.Erase(MAIN_CANVAS, row, back);
        LineLayout(line, text, xs);
        int64_t start = doc.LineStart(line);
        // Clamping leaves both ends equal on a line outside the selection, so nothing is filled: a
        // selection from 10 to 20 gives 30 and 30 on a line that starts at 30.
        int64_t lineSelStart = std::clamp(selStart, start, start + static_cast<int64_t>(text.size()));
        int64_t lineSelEnd = std::clamp(selEnd, start, start + static_cast<int64_t>(text.size()));
        if (m_rectangular) {
            const bool inside = line >= rectFirst && line <= rectLast;
            lineSelStart = inside ? LineColumnPosition(line, rectLeft) : start;
            lineSelEnd = inside ? LineColumnPosition(line, rectRight) : start;
        }
        if (lineSelEnd > lineSelStart) {
            SEditRect sel{left - m_xOffset + XAt(xs, lineSelStart - start), top,
                          left - m_xOffset + XAt(xs, lineSelEnd - start), top + height};
            sel.left = std::max(sel.left, left);
            m_host.Erase(MAIN_CANVAS, sel, m_settings.selBack);
        }
        // Runs of one style, tabs left out.
        size_t i = 0;
        while (i < text.size()) {
            if (text[i] == '\t') {
                ++i;
                continue;
            }
            // A run also ends at a tab, because its width comes from the layout; the next run
            // starts at its own x.
            uint8_t style = doc.StyleAt(start + static_cast<int64_t>(i));
            size_t j = i + 1;
            while (j < text.size() && text[j] != '\t' && doc.StyleAt(start + static_cast<int64_t>(j)) == style)
                ++j;
            int32_t x = left - m_xOffset + xs[i];
            if (x + (xs[j] - xs[i]) >= left && x < clip.right) {
                SEditRect textClip{std::max(left, clip.left), top, clip.right, top + height};
                m_host.Text(MAIN_CANVAS, x, top + m_metrics.ascent, textClip, text.data() + i,
                            static_cast<int32_t>(j - i), m_styles[style].fore, back);
            }
            i = j;
        }
        if (m_settings.viewLineNumbers && numbers > 0) {
            m_host.Erase(MAIN_CANVAS, SEditRect{0, top, numbers, top + height}, MARGIN_BACK);
            char number[24];
            int length = std::snprintf(number, sizeof number, "%lld", static_cast<long long>(line + 1));
            int32_t width = length * m_metrics.averageWidth;
            m_host.Text(MAIN_CANVAS, numbers - 4 - width, top + m_metrics.ascent, SEditRect{0, top, numbers, top + height},
                        number, length, NUMBER_FORE, MARGIN_BACK);
        }
        if (m_settings.margin) {
            SEditRect margin{numbers, top, numbers + m_settings.markerMarginWidth, top + height};
            m_host.Erase(MAIN_CANVAS, margin, MARGIN_BACK);
            uint32_t markers = doc.Markers(line);
            // Only the lowest marker of a line is drawn: with bits 1 and 3 set, marker 1 shows.
            for (int marker = 0; marker < 32 && markers; ++marker)
                if (markers & (1u << marker)) {
                    SEditRect symbol{margin.left + 3, top + 2, margin.right - 3, top + height - 2};
                    uint32_t colour = m_settings.markerColour[static_cast<size_t>(marker)];
                    m_host.Rectangle(MAIN_CANVAS, symbol, colour, colour);
                    break;
                }
        }
        if (m_focus && line == caretLine) {
            int32_t x = left - m_xOffset + XAt(xs, m_caret - start);
            // A caret scrolled out to the left would land in the margins.
            if (x >= left)
                m_host.Erase(MAIN_CANVAS, SEditRect{x, top, x + std::max(1, m_settings.caretWidth), top + height},
                             m_settings.caretFore);
        }
    }
    // Clears what lies under the last line. For a clip wholly below the text the loop does not
    // run, and max with clip.top keeps the erase inside the clip.
    int32_t below = static_cast<int32_t>(std::max<int64_t>(0, last + 1 - m_firstLine)) * height;
    if (below < clip.bottom)
        m_host.Erase(MAIN_CANVAS, SEditRect{clip.left, std::max(below, clip.top), clip.right, clip.bottom},
                     m_styles[ES_DEFAULT].back);
    if (m_settings.edgeMode == 1) {
        // The column is measured in space widths from the text's start: column 80 at 7 pixels lies
        // at 560, less the horizontal scroll.
        int32_t x = left - m_xOffset + m_settings.edgeColumn * std::max(1, m_metrics.spaceWidth);
        if (x >= left && x < clip.right)
            m_host.Line(MAIN_CANVAS, x, clip.top, x, clip.bottom, m_settings.edgeColor);
    }
}
