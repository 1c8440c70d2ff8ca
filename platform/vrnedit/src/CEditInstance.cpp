/*
 * Carries out the editor's numbered requests on one document view. Request takes a parameter block
 * of 64-bit slots and passes it to Dispatch, which tries the value table first and then a large
 * switch; Direct admits only listed integer requests and forwards them to Request. Searches share
 * a step budget and a stop flag kept in the instance, so BeginSearch must run before Search and
 * EndSearch after it. AppRequest works on the shared settings and keywords alone. An instance
 * takes up shared settings when asked to apply them, and shared keywords when it next paints.
 */
#include "CEditInstance.h"

#include "CEditRegex.h"
#include "CEditShared.h"
#include "vomos/VomLog.h"
#include "vrnedit/VrnEditRequests.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <set>

namespace {

VomLog& editLog()
{
    // Built on first use, so logging does not depend on the order in which static objects are
    // initialised.
    static VomLog log("vrnedit");
    return log;
}

// Stands in the minimum column, where it switches off the check of the maximum as well.
constexpr int32_t NO_RANGE = 0x7fffffff;
// The mouse requests' key flags.
constexpr uint32_t MOUSE_LEFT = 1;
constexpr uint32_t MOUSE_SHIFT = 4;
constexpr uint32_t MOUSE_ALT = 0x100;

// Values kept by the instance: get request, set request, range (NO_RANGE: any), default.
struct SValue {
    // The set request is also the key in m_values, so both requests of a row lead to the same
    // stored value.
    uint32_t get;
    uint32_t set;
    int32_t minimum;
    int32_t maximum;
    int32_t initial;
};

// A row is enough for a value to be stored, range-checked, reported and reset. If the view or
// styler must act on it, ApplyValue needs a case too.
constexpr SValue VALUES[] = {
    {VE_GET_AUTO_INDENT, VE_SET_AUTO_INDENT, 0, 1, 0},
    {VE_GET_CARET_FORE, VE_SET_CARET_FORE, NO_RANGE, 0, 0},
    {VE_GET_CARET_LINE_BACK, VE_SET_CARET_LINE_BACK, NO_RANGE, 0, -1},
    {VE_GET_CARET_PERIOD, VE_SET_CARET_PERIOD, 0, 10000, 500},
    {VE_GET_CARET_WIDTH, VE_SET_CARET_WIDTH, 1, 10, 1},
    {VE_GET_EDGE_COLOR, VE_SET_EDGE_COLOR, NO_RANGE, 0, 0xC0C0C0},
    {VE_GET_EDGE_COLUMN, VE_SET_EDGE_COLUMN, 0, 200, 80},
    {VE_GET_EDGE_MODE, VE_SET_EDGE_MODE, 0, 2, 0},
    {VE_GET_EOL_MODE, VE_SET_EOL_MODE, 0, 2, 0},
    {VE_GET_FOLD_COMPACT, VE_SET_FOLD_COMPACT, 0, 1, 0},
    {VE_GET_FOLD_FLAGS, VE_SET_FOLD_FLAGS, NO_RANGE, 0, 0},
    {VE_GET_FOLDING, VE_SET_FOLDING, 0, 1, 0},
    {VE_GET_FOLD_SYMBOLS, VE_SET_FOLD_SYMBOLS, 0, 3, 0},
    {VE_GET_INDENT_GUIDES, VE_SET_INDENT_GUIDES, 0, 1, 0},
    {VE_GET_INDENT_WIDTH, VE_SET_INDENT_WIDTH, 0, 100, 4},
    {VE_GET_LANGUAGE, VE_SET_LANGUAGE, 0, 1, 0},
    {VE_GET_LINE_NUMBER_WIDTH, VE_SET_LINE_NUMBER_WIDTH, 1, 60, 4},
    {VE_GET_MARGIN, VE_SET_MARGIN, 0, 1, 1},
    {VE_GET_MARKER_MASK, VE_SET_MARKER_MASK, NO_RANGE, 0, -1},
    {VE_GET_MARKER_MARGIN_WIDTH, VE_SET_MARKER_MARGIN_WIDTH, 4, 60, 16},
    {VE_GET_READ_ONLY, VE_SET_READ_ONLY, 0, 1, 0},
    {VE_GET_SEL_BACK, VE_SET_SEL_BACK, NO_RANGE, 0, 0xC0C0C0},
    {VE_GET_SEL_FORE, VE_SET_SEL_FORE, NO_RANGE, 0, -1},
    {VE_GET_STYLE_BITS, VE_SET_STYLE_BITS, 0, 7, 5},
    {VE_GET_TAB_WIDTH, VE_SET_TAB_WIDTH, 0, 100, 8},
    {VE_GET_USE_TABS, VE_SET_USE_TABS, 0, 1, 1},
    {VE_GET_VIEW_EOL, VE_SET_VIEW_EOL, 0, 1, 0},
    {VE_GET_VIEW_LINE_NUMBERS, VE_SET_VIEW_LINE_NUMBERS, 0, 1, 1},
    {VE_GET_VIEW_WHITESPACE, VE_SET_VIEW_WHITESPACE, 0, 2, 0},
    {VE_GET_WRAP_INDENT, VE_SET_WRAP_INDENT, 0, 90, 0},
    {VE_GET_WRAP_MODE, VE_SET_WRAP_MODE, 0, 1, 0},
    {VE_GET_WRAP_VISUAL, VE_SET_WRAP_VISUAL, 0, 4, 0},
    {VE_GET_ZOOM, VE_SET_ZOOM, -10, 150, 0},
};

// Shared settings that stand for a value of the table.
struct SNamedValue {
    const char* name;
    uint32_t set;
};
// These go through TableSetting, so a shared setting obeys the same range as the request it stands
// for.
constexpr SNamedValue NAMED_VALUES[] = {
    {"tab.width", VE_SET_TAB_WIDTH}, {"indent.width", VE_SET_INDENT_WIDTH}, {"use.tabs", VE_SET_USE_TABS},
    {"edge.column", VE_SET_EDGE_COLUMN}, {"edge.mode", VE_SET_EDGE_MODE}, {"caret.width", VE_SET_CARET_WIDTH},
    {"caret.period", VE_SET_CARET_PERIOD}, {"caret.fore.color", VE_SET_CARET_FORE},
    {"caret.line.back.color", VE_SET_CARET_LINE_BACK}, {"view.linenumbers", VE_SET_VIEW_LINE_NUMBERS},
    {"linenumber.margin.width", VE_SET_LINE_NUMBER_WIDTH}, {"marker.margin.width", VE_SET_MARKER_MARGIN_WIDTH},
    {"automatic.indenting", VE_SET_AUTO_INDENT}, {"fold.compact", VE_SET_FOLD_COMPACT}, {"zoom", VE_SET_ZOOM},
    {"language", VE_SET_LANGUAGE},
};

// Indexed by the language value, 0 or 1. A new name also needs the range in VALUES, the bound in
// TakeSharedKeywords and the one in VE_GET_LANGUAGE_NAME to grow.
constexpr const char* LANGUAGE_NAMES[] = {"text", "c"};

// Requests whose values are all plain integers: wParam, and lParam as the block's first value. Nothing of
// these reads or writes memory at an address the caller gives.
constexpr uint32_t RAW_WHITELIST[] = {
    VE_APPLY_SETTINGS, VE_CLEAR_ALL_STYLES, VE_CONVERT_EOLS, VE_CONVERT_INDENT, VE_COPY_DEFAULT_STYLE, VE_COPY,
    VE_CUT, VE_EMPTY_UNDO, VE_GET_AUTO_INDENT, VE_CAN_PASTE, VE_CAN_REDO, VE_CAN_UNDO, VE_GET_CARET_FORE,
    VE_GET_CARET_LINE_BACK, VE_GET_CARET_PERIOD, VE_GET_CARET_WIDTH, VE_GET_COLUMN, VE_GET_LINE, VE_GET_POSITION,
    VE_GET_EDGE_COLOR, VE_GET_EDGE_COLUMN, VE_GET_EDGE_MODE, VE_GET_EOL_MODE, VE_GET_FIRST_VISIBLE_LINE,
    VE_GET_FOLD_COMPACT, VE_GET_FOLD_FLAGS, VE_GET_FOLDING, VE_GET_FOLD_SYMBOLS, VE_GET_INDENT_GUIDES,
    VE_GET_INDENT_WIDTH, VE_GET_LANGUAGE, VE_GET_LINE_COUNT, VE_GET_LINE_HEIGHT, VE_GET_LINE_NUMBER_WIDTH,
    VE_GET_LINE_START, VE_GET_MARGIN, VE_GET_MARKER_MASK, VE_GET_MARKER_MARGIN_WIDTH, VE_GET_MODIFIED,
    VE_GET_OVERTYPE, VE_GET_READ_ONLY, VE_GET_SEL_BACK, VE_GET_SEL_FORE, VE_GET_SEL_LENGTH, VE_GET_SEL_START,
    VE_GET_STYLE_BITS, VE_GET_TAB_WIDTH, VE_GET_TEXT_LENGTH, VE_GET_USE_TABS, VE_GET_VIEW_EOL,
    VE_GET_VIEW_LINE_NUMBERS, VE_GET_VIEW_WHITESPACE, VE_GET_LINES_ON_SCREEN, VE_GET_UTF8_MODE,
    VE_GET_WRAP_INDENT, VE_GET_WRAP_MODE, VE_GET_WRAP_VISUAL, VE_GET_ZOOM, VE_HSCROLL, VE_MARKER_ADD,
    VE_MARKER_TOGGLE, VE_MARKER_DELETE, VE_MARKER_DELETE_ALL, VE_MARKER_DELETE_HANDLE, VE_MARKER_GET,
    VE_MARKER_LINE_FROM_HANDLE, VE_MARKER_LAST_LINE, VE_MARKER_HANDLE_AT, VE_MARKER_IS_SET, VE_MARKER_NEXT,
    VE_MARKER_PREVIOUS, VE_CARET_LINE_START, VE_CARET_LINE_END, VE_PASTE, VE_REDO, VE_RESTYLE, VE_SELECT_ALL,
    VE_SET_AUTO_INDENT, VE_SET_CARET_FORE, VE_SET_CARET_LINE_BACK, VE_SET_CARET_PERIOD, VE_SET_CARET_WIDTH,
    VE_SET_POSITION, VE_SET_LINE, VE_SET_EDGE_COLOR, VE_SET_EDGE_COLUMN, VE_SET_EDGE_MODE, VE_SET_EOL_MODE,
    VE_SET_FOLD_COMPACT, VE_SET_FOLD_FLAGS, VE_SET_FOLDING, VE_SET_FOLD_MARGIN_COLOR, VE_SET_FOLD_SYMBOLS,
    VE_SET_INDENT_GUIDES, VE_SET_INDENT_WIDTH, VE_SET_LANGUAGE, VE_SET_LINE_NUMBER_WIDTH, VE_SET_MARGIN,
    VE_SET_MARKER_MASK, VE_SET_MARKER_MARGIN_WIDTH, VE_SET_MODIFIED, VE_SET_READ_ONLY, VE_SET_SEL_BACK,
    VE_SET_SEL_FORE, VE_SET_SEL_LENGTH, VE_SET_SEL_START, VE_SET_STYLE_BITS, VE_SET_TAB_WIDTH, VE_SET_USE_TABS,
    VE_DEFAULTS, VE_SET_VIEW_EOL, VE_SET_VIEW_LINE_NUMBERS, VE_SET_VIEW_WHITESPACE, VE_SET_WRAP_INDENT,
    VE_SET_WRAP_MODE, VE_SET_WRAP_VISUAL, VE_SET_ZOOM, VE_UNDO, VE_DOCUMENT_START, VE_DOCUMENT_END, VE_VSCROLL,
};

// The offset counts bytes, while Pointer counts slots: slot 1 holds the integers at offsets 8 and
// 12. A null block reads as 0, which lets callers read before they test the block. Copying the
// bytes avoids aliasing the 64-bit slots as another type.
int32_t I32(const uint64_t* block, size_t offset)
{
    int32_t value = 0;
    if (block)
        std::memcpy(&value, reinterpret_cast<const char*>(block) + offset, sizeof value);
    return value;
}

void SetI32(uint64_t* block, size_t offset, int32_t value)
{
    if (block)
        std::memcpy(reinterpret_cast<char*>(block) + offset, &value, sizeof value);
}

// A null block and a zero slot both give null, so a caller that must tell them apart has to test
// the block itself.
char* Pointer(const uint64_t* block, size_t slot)
{
    return block ? reinterpret_cast<char*>(static_cast<uintptr_t>(block[slot])) : nullptr;
}

// The slot must point at terminated text. The result is a copy, so the caller's memory is not
// needed after this returns, and null gives an empty text.
std::string TextIn(const uint64_t* block, size_t slot)
{
    const char* text = Pointer(block, slot);
    return text ? std::string(text) : std::string();
}

// The two-call text answer: without a buffer the length, with one the copy and its terminator.
void AnswerText(const std::string& text, char* buffer, int32_t capacity, int32_t& result)
{
    int64_t length = static_cast<int64_t>(text.size());
    if (!buffer) {
        result = static_cast<int32_t>(std::min<int64_t>(length, 0x7fffffff));
        return;
    }
    // One byte of a positive capacity is kept for the terminator: ten bytes of text with capacity
    // 8 copy 7, put the terminator at index 7 and answer 7. With a capacity of 0 or less the whole
    // text is copied, so the caller must have made room for length plus one.
    int64_t room = capacity > 0 ? capacity - 1 : length;
    int64_t copied = std::clamp<int64_t>(std::min(length, room), 0, length);
    std::memcpy(buffer, text.data(), static_cast<size_t>(copied));
    buffer[copied] = '\0';
    result = static_cast<int32_t>(copied);
}

// The checks the requests share: a value inside its range, a marker 0-31 (-1 standing for all where
// allowed) and a keyword list.
bool InRange(int64_t value, int64_t minimum, int64_t maximum)
{
    return value >= minimum && value <= maximum;
}

bool IsMarker(int64_t marker, bool allMarkers = false)
{
    // The argument is 64 bits wide, so an unsigned 0xFFFFFFFF arrives as 4294967295 and not as -1.
    // Callers that accept -1 convert to int32_t first.
    return InRange(marker, allMarkers ? -1 : 0, 31);
}

bool IsKeywordList(int64_t list, int64_t first = 0)
{
    // The requests that add, set or remove keywords pass 1 as first, which keeps list 0 out of
    // their reach; the keyword group requests allow list 0.
    return InRange(list, first, 9);
}

std::string ConvertEols(const std::string& text, int mode)
{
    // Mode 1 is a lone carriage return, mode 2 a lone line feed, and any other value gives the
    // pair.
    const char* eol = mode == 1 ? "\r" : mode == 2 ? "\n" : "\r\n";
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r' || text[i] == '\n') {
            // A CR LF pair counts as one line end, so "a\r\nb" in mode 2 becomes "a\nb" with a
            // single break. LF followed by CR counts as two.
            if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
                ++i;
            out += eol;
        } else {
            out += text[i];
        }
    }
    return out;
}

}  // namespace

bool CEditInstance::RawAllowed(uint32_t message)
{
    return std::find(std::begin(RAW_WHITELIST), std::end(RAW_WHITELIST), message) != std::end(RAW_WHITELIST);
}

CEditInstance::CEditInstance(void* control, VrnEditHostCallback callback)
    : m_host(this, control, callback), m_view(m_host, m_styler)
{
    // Only the stored values are filled here. ApplyValue is not run, so the view starts from the
    // defaults of its own settings, and those should agree with VALUES.
    for (const SValue& value : VALUES)
        m_values[value.set] = value.initial;
}

// Carries a checked value from the table into the view or the styler. It does no range check
// itself, so callers pass values that TableSetting has accepted or the table's own defaults.
void CEditInstance::ApplyValue(uint32_t set, int32_t value)
{
    SEditSettings& s = m_view.Settings();
    switch (set) {
    case VE_SET_AUTO_INDENT: s.autoIndent = value != 0; break;
    case VE_SET_CARET_FORE: s.caretFore = static_cast<uint32_t>(value); break;
    case VE_SET_CARET_LINE_BACK: s.caretLineBack = value; break;
    case VE_SET_CARET_WIDTH: s.caretWidth = value; break;
    case VE_SET_EDGE_COLOR: s.edgeColor = static_cast<uint32_t>(value); break;
    case VE_SET_EDGE_COLUMN: s.edgeColumn = value; break;
    case VE_SET_EDGE_MODE: s.edgeMode = value; break;
    case VE_SET_EOL_MODE: s.eolMode = value; break;
    case VE_SET_INDENT_WIDTH: s.indentWidth = value; break;
    case VE_SET_LANGUAGE:
        m_styler.SetLanguage(value);
        // Shared keywords are filed under the language name. With 0 remembered here, a nonzero
        // shared generation makes the next paint fetch the lists for the new language.
        m_sharedGeneration = 0;
        m_view.Document().UnstyleAll();
        break;
    case VE_SET_LINE_NUMBER_WIDTH: s.lineNumberWidth = value; break;
    case VE_SET_MARGIN: s.margin = value != 0; break;
    case VE_SET_MARKER_MARGIN_WIDTH: s.markerMarginWidth = value; break;
    case VE_SET_READ_ONLY: s.readOnly = value != 0; break;
    case VE_SET_SEL_BACK: s.selBack = static_cast<uint32_t>(value); break;
    case VE_SET_SEL_FORE: s.selFore = value; break;
    case VE_SET_TAB_WIDTH: s.tabWidth = value; break;
    case VE_SET_USE_TABS: s.useTabs = value != 0; break;
    case VE_SET_VIEW_LINE_NUMBERS: s.viewLineNumbers = value != 0; break;
    // The remaining table values live only in m_values, from where their get requests answer.
    default: break;
    }
    m_view.Invalidate();
}

// The return value says whether the request belongs to the table, and answer says how it went.
// Dispatch goes on to its switch only after false, so a refused value still returns true.
bool CEditInstance::TableSetting(uint32_t request, uint32_t wParam, int32_t& result, uint32_t& answer)
{
    for (const SValue& value : VALUES) {
        if (request == value.get) {
            result = m_values[value.set];
            answer = VRNEDIT_OK;
            return true;
        }
        if (request != value.set)
            continue;
        // Read as signed so that negative values survive the unsigned parameter: a zoom of -10
        // arrives as 0xFFFFFFF6 and becomes -10 again.
        int32_t v = static_cast<int32_t>(wParam);
        // A value out of range changes nothing, so a tab width of 101 is refused and the old one
        // stays. No value is clamped to the limit.
        if (value.minimum != NO_RANGE && (v < value.minimum || v > value.maximum)) {
            answer = VRNEDIT_BAD_VALUE;
            return true;
        }
        m_values[value.set] = v;
        ApplyValue(value.set, v);
        answer = VRNEDIT_OK;
        return true;
    }
    return false;
}

void CEditInstance::ApplySharedSettings()
{
    CEditShared& shared = CEditShared::Instance();
    std::string value;
    for (const SNamedValue& named : NAMED_VALUES)
        if (shared.Setting(named.name, value)) {
            int32_t result = 0;
            uint32_t answer = 0;
            // The answer is dropped on purpose of the loop: a shared value out of range leaves the
            // current one standing and the other names are still applied. Base 0 reads "0xC0C0C0"
            // as hexadecimal and "010" as 8, and text that is not a number gives 0.
            TableSetting(named.set, static_cast<uint32_t>(std::strtol(value.c_str(), nullptr, 0)), result, answer);
        }
    std::string font = "Monospaced";
    float size = 10;
    if (shared.Setting("font.name", value) && !value.empty())
        font = value;
    if (shared.Setting("font.size", value)) {
        float given = std::strtof(value.c_str(), nullptr);
        // A size outside 4 to 72 falls back to 10 and is not moved to the nearer limit.
        if (given >= 4 && given <= 72)
            size = given;
    }
    // The font is chosen before Layout, so anything the layout measures is measured in the new
    // font.
    m_host.ChooseFont(font.c_str(), size, false, false);
    m_view.Layout();
}

// Called ahead of each paint. While the shared generation is unchanged it costs one comparison;
// otherwise it reloads the lists for the current language and drops the styling that was based on
// the old ones.
void CEditInstance::TakeSharedKeywords()
{
    uint64_t generation = CEditShared::Instance().Generation();
    if (generation == m_sharedGeneration)
        return;
    // Remembered from the value read at the top, so a change that comes in while the lists are
    // being copied shows up as a new generation at the next paint.
    m_sharedGeneration = generation;
    int language = m_styler.Language();
    const char* name = (language >= 0 && language < 2) ? LANGUAGE_NAMES[language] : "";
    for (int list = 0; list < EDIT_KEYWORD_LISTS; ++list)
        m_styler.SetSharedKeywords(list, CEditShared::Instance().Keywords(name, list));
    m_view.Document().UnstyleAll();
}

// Mode 1 replaces the whole text, 2 inserts at the front, 3 at the end, and 4 lands in the default
// and replaces the selection. Dispatch checks the mode and the length and lifts the read-only
// setting first, because ReplaceSelection refuses to work under it.
void CEditInstance::AddText(uint32_t mode, const std::string& text)
{
    CEditDocument& doc = m_view.Document();
    switch (mode) {
    case 1:
        m_view.SetSelection(0, doc.Length());
        m_view.ReplaceSelection(text);
        break;
    case 2:
        doc.BreakTyping();
        doc.Insert(0, text.data(), static_cast<int64_t>(text.size()));
        break;
    case 3:
        doc.BreakTyping();
        doc.Insert(doc.Length(), text.data(), static_cast<int64_t>(text.size()));
        break;
    default:
        m_view.ReplaceSelection(text);
        break;
    }
}

// Looks only at the two neighbours of the match, not at its own characters. In "concat" the match
// "cat" fails because of the "n" before it. The start and end of the document count as boundaries,
// and what is a word character is the styler's choice.
bool CEditInstance::WholeWordAt(int64_t position, int64_t length) const
{
    const CEditDocument& doc = const_cast<CEditView&>(m_view).Document();
    bool before = position > 0 && m_styler.IsWordChar(doc.CharAt(position - 1));
    bool after = position + length < doc.Length() && m_styler.IsWordChar(doc.CharAt(position + length));
    return !before && !after;
}

// Returns the start of the first match in the given direction, or -1, and puts the match length in
// found. A forward search tries from itself first, and a backward one runs down from it. When
// m_searchStopped is set, -1 means that the search gave up, not that the text is absent, and
// EndSearch tells the two apart.
int64_t CEditInstance::Search(const SSearch& search, int64_t from, int direction, int64_t& found) const
{
    if (search.flags & SEARCH_REGEX)
        return SearchPattern(search, from, direction, found);
    const CEditDocument& doc = const_cast<CEditView&>(m_view).Document();
    int64_t n = static_cast<int64_t>(search.text.size());
    int64_t length = doc.Length();
    found = n;
    // Empty text would match at every position, so it finds nothing.
    if (n == 0 || n > length)
        return -1;
    bool matchCase = (search.flags & SEARCH_MATCH_CASE) != 0;
    auto matches = [&](int64_t p) {
        for (int64_t i = 0; i < n; ++i) {
            // Each compared byte costs one step. The flag is needed besides the false result,
            // since false alone would read as a mismatch and the loops below would go on.
            if (m_searchBudget == 0) {
                m_searchStopped = true;
                return false;
            }
            --m_searchBudget;
            char a = doc.CharAt(p + i);
            char b = search.text[static_cast<size_t>(i)];
            // tolower is defined only for values of unsigned char, so bytes above 127 must be cast
            // before the call.
            if (matchCase ? a != b
                          : std::tolower(static_cast<unsigned char>(a)) != std::tolower(static_cast<unsigned char>(b)))
                return false;
        }
        return !(search.flags & SEARCH_WHOLE_WORD) || WholeWordAt(p, n);
    };
    if (direction >= 0) {
        for (int64_t p = std::max<int64_t>(0, from); p + n <= length && !m_searchStopped; ++p)
            if (matches(p))
                return p;
    } else {
        // The start is held back so that the match fits: with 10 bytes and a 3-byte text the
        // highest start is 7. A from of -1 skips the loop.
        for (int64_t p = std::min(from, length - n); p >= 0 && !m_searchStopped; --p)
            if (matches(p))
                return p;
    }
    return -1;
}

// Searches line by line, so a pattern cannot match across a line end. It keeps to the contract of
// Search, including the start, length and stop flag.
int64_t CEditInstance::SearchPattern(const SSearch& search, int64_t from, int direction, int64_t& found) const
{
    const CEditDocument& doc = const_cast<CEditView&>(m_view).Document();
    CEditRegex pattern;
    if (!pattern.Compile(search.text, (search.flags & SEARCH_MATCH_CASE) != 0)) {
        // A pattern that does not compile is reported through the stop flag, which EndSearch turns
        // into VRNEDIT_BAD_VALUE.
        m_searchStopped = true;
        return -1;
    }
    if (doc.Length() == 0)
        return -1;
    // A backward search may keep -1, which means there is nothing left before the start of the
    // document; clamping it to 0 would find a match at 0 again. A forward search starts at 0 at
    // the lowest.
    from = std::clamp<int64_t>(from, direction >= 0 ? 0 : -1, doc.Length());
    if (from < 0)
        return -1;
    const int64_t first = doc.LineOf(from);
    // Matches stay within a line; a backward search takes the last that starts at or before from.
    for (int64_t l = first; l >= 0 && l < doc.LineCount(); l += direction >= 0 ? 1 : -1) {
        const int64_t start = doc.LineStart(l);
        const std::string line = doc.Range(start, doc.LineEnd(l) - start);
        // Only the first line of a forward search begins partway in. If from lies beyond the
        // line's text, at exceeds the size, the inner loop is skipped and the search moves to the
        // next line.
        size_t at = direction >= 0 && l == first ? static_cast<size_t>(from - start) : 0;
        int64_t last = -1;
        size_t matchStart = 0;
        size_t matchLength = 0;
        while (at <= line.size()) {
            CEditRegex::EResult r = pattern.Find(line, at, matchStart, matchLength, m_searchBudget);
            if (r == CEditRegex::BUDGET_SPENT) {
                m_searchStopped = true;
                return -1;
            }
            if (r == CEditRegex::NOT_FOUND)
                break;
            if (direction >= 0) {
                found = static_cast<int64_t>(matchLength);
                return start + static_cast<int64_t>(matchStart);
            }
            // On the first line of a backward search a match past from does not count. The break
            // comes before found is written, so found still belongs to the match held in last.
            if (l == first && start + static_cast<int64_t>(matchStart) > from)
                break;
            last = start + static_cast<int64_t>(matchStart);
            found = static_cast<int64_t>(matchLength);
            // Steps one byte past the start of the match, not past its end, so overlapping matches
            // are seen: searching "aaa" backwards from its end for "aa" gives start 1.
            at = matchStart + 1;
        }
        if (last >= 0)
            return last;
    }
    return -1;
}

// Sets up one budget for a whole request, so the wrapped second pass of a search and the many
// searches of a replace-all draw on the same steps.
uint32_t CEditInstance::BeginSearch()
{
    m_searchBudget = SEARCH_BUDGET;
    m_searchStopped = false;
    return VRNEDIT_OK;
}

// Turns the stop flag into the request's answer. Work done before the stop is kept, such as
// markers already set or matches already replaced.
uint32_t CEditInstance::EndSearch() const
{
    if (!m_searchStopped)
        return VRNEDIT_OK;
    editLog().log("vrnedit: search for \"%.40s\" stopped: a malformed pattern or more than %llu steps",
                  m_search.text.c_str(), static_cast<unsigned long long>(SEARCH_BUDGET));
    return VRNEDIT_BAD_VALUE;
}

// Direction 0 starts at the top of the document, 1 at the end of the selection, and -1 one byte
// before its start. With 5 to 8 selected, a forward search starts at 8 and a backward one at 4, so
// the selected match is not found again.
uint32_t CEditInstance::Find(const SSearch& search, int32_t& result)
{
    int64_t from = search.direction == 0 ? 0
                   : search.direction > 0 ? m_view.SelEnd()
                                          : m_view.SelStart() - 1;
    int direction = search.direction < 0 ? -1 : 1;
    int64_t length = 0;
    BeginSearch();
    int64_t found = Search(search, from, direction, length);
    // Bit 1 of scope asks to wrap round. The second pass starts from the far end and is skipped
    // after a stop, when no further steps may be spent.
    if (found < 0 && (search.scope & 1) && !m_searchStopped)
        found = Search(search, direction > 0 ? 0 : m_view.Document().Length(), direction, length);
    // Finding nothing is no error: the result is -1 while the answer stays VRNEDIT_OK.
    result = static_cast<int32_t>(found);
    if (found >= 0 && search.select)
        m_view.SetSelection(found, found + length);
    return EndSearch();
}

// Widens both ways from the position, so a caret just behind the last letter still gets the word.
// With no word character on either side the text is empty.
std::string CEditInstance::WordAt(int64_t position) const
{
    const CEditDocument& doc = const_cast<CEditView&>(m_view).Document();
    int64_t start = position;
    int64_t end = position;
    while (start > 0 && m_styler.IsWordChar(doc.CharAt(start - 1)))
        --start;
    while (end < doc.Length() && m_styler.IsWordChar(doc.CharAt(end)))
        ++end;
    return doc.Range(start, end - start);
}

// The recording holds one entry to a line: "C" and a command number, or "T" and typed text. Play
// reads the same form back.
void CEditInstance::RecordKey(const std::string& entry)
{
    if (m_recordingOn)
        m_recording += entry + "\n";
}

void CEditInstance::Play(const std::string& recording)
{
    bool was = m_recordingOn;
    // VE_PLAY_RECORD passes m_recording itself by reference. With recording off, playing cannot
    // add to the text being read, and the old state returns at the end.
    m_recordingOn = false;
    size_t i = 0;
    while (i < recording.size()) {
        size_t end = recording.find('\n', i);
        if (end == std::string::npos)
            end = recording.size();
        std::string entry = recording.substr(i, end - i);
        i = end + 1;
        // "C12\nTa\n" runs command 12 and then types "a". Entries shorter than two characters or
        // with another first letter are skipped, and the last one may lack its line break.
        if (entry.size() > 1 && entry[0] == 'C')
            m_view.Command(static_cast<uint32_t>(std::strtoul(entry.c_str() + 1, nullptr, 10)));
        else if (entry.size() > 1 && entry[0] == 'T')
            m_view.ReplaceSelection(entry.substr(1), true);
    }
    m_recordingOn = was;
}

uint32_t CEditInstance::Key(uint32_t key, uint32_t modifiers)
{
    // The modifiers take bits 16 to 18 and the key the low 16 bits, so key 65 with modifiers 2
    // gives 131137. The codes given to the bind requests must be built the same way to match.
    uint32_t code = (modifiers & 7) << 16 | (key & 0xffff);
    uint32_t command = m_keys.Find(code);
    if (command == 0)
        return VRNEDIT_OK;
    // These two values are not commands. The return code leaves the caller to act on the key, and
    // nothing is recorded.
    if (command == VEC_BOUND_TEXT)
        return VRNEDIT_KEY_TEXT;
    if (command == VEC_BOUND_EVENT)
        return VRNEDIT_KEY_EVENT;
    m_view.Command(command);
    RecordKey("C" + std::to_string(command));
    return VRNEDIT_HANDLED;
}

uint32_t CEditInstance::Request(uint32_t request, uint32_t wParam, uint64_t* block, int32_t* result)
{
    int32_t value = 0;
    uint32_t answer = Dispatch(request, wParam, block, value);
    // The result is written even when the request fails, and is then 0 unless Dispatch had already
    // set it.
    if (result)
        *result = value;
    if (answer == VRNEDIT_UNKNOWN_REQUEST)
        editLog().log("vrnedit: request %u is not of the engine's vocabulary", request);
    return answer;
}

uint32_t CEditInstance::Direct(uint32_t message, int64_t wParam, int64_t lParam, int64_t* result)
{
    // wParam may come in signed or unsigned 32-bit form: -1 and 4294967295 end up as the same
    // bits. Anything wider is refused and not cut down.
    if (!RawAllowed(message) || wParam < INT32_MIN || wParam > UINT32_MAX || lParam < INT32_MIN ||
        lParam > INT32_MAX) {
        editLog().log("vrnedit: raw message %u refused (not an integer-valued request)", message);
        return VRNEDIT_BAD_VALUE;
    }
    // All slots but the first stay zero, so they read as null pointers. The first carries lParam
    // as a number, which is why a request that takes an address from slot 0 must not be added to
    // RAW_WHITELIST.
    uint64_t block[VRNEDIT_BLOCK_SLOTS] = {};
    SetI32(block, 0, static_cast<int32_t>(lParam));
    int32_t value = 0;
    uint32_t answer = Request(message, static_cast<uint32_t>(wParam), block, &value);
    if (result)
        *result = value;
    return answer;
}

void CEditInstance::Edited()
{
    m_view.EnsureCaretVisible();
}

uint32_t CEditInstance::Dispatch(uint32_t request, uint32_t wParam, uint64_t* block, int32_t& result)
{
    uint32_t answer = VRNEDIT_OK;
    // Table values are answered here, so a case for one of them in the switch below would not be
    // reached.
    if (TableSetting(request, wParam, result, answer))
        return answer;
    CEditDocument& doc = m_view.Document();
    // Goes through int32_t so that a line of -1 stays -1 instead of becoming 4294967295, and
    // isLine can then reject it.
    auto line = [&](uint32_t value) { return static_cast<int64_t>(static_cast<int32_t>(value)); };
    auto isLine = [&](int64_t l) { return InRange(l, 0, doc.LineCount() - 1); };
    auto needsBlock = [&]() { return block == nullptr; };
    // The usual form for answering text: the buffer's address in slot 0 and its capacity at offset
    // 8. Several requests below use other places and call AnswerText themselves.
    auto bufferAnswer = [&](const std::string& text) {
        AnswerText(text, Pointer(block, 0), block ? I32(block, 8) : 0, result);
    };
    switch (request) {
    case VE_ADD_KEYWORDS:
    case VE_SET_KEYWORDS:
    case VE_REMOVE_KEYWORDS: {
        if (!IsKeywordList(wParam, 1))
            return VRNEDIT_BAD_VALUE;
        std::string words = TextIn(block, 0);
        int list = static_cast<int>(wParam);
        if (request == VE_ADD_KEYWORDS)
            m_styler.AddKeywords(list, words);
        else if (request == VE_SET_KEYWORDS)
            m_styler.SetKeywords(list, words);
        else
            m_styler.RemoveKeywords(list, words);
        // Keywords decide the styling, so the whole document has to be styled again after a
        // change.
        doc.UnstyleAll();
        m_view.Invalidate();
        return VRNEDIT_OK;
    }
    case VE_CLEAR_KEYWORDS:
        if (wParam != 0)
            return VRNEDIT_BAD_VALUE;
        m_styler.ClearKeywords();
        doc.UnstyleAll();
        m_view.Invalidate();
        return VRNEDIT_OK;
    case VE_UPDATE_SETTINGS:
        // The shared store changes for everyone, but only this instance applies it now; the others
        // keep their values until they apply the settings themselves.
        CEditShared::Instance().UpdateSettings(TextIn(block, 0));
        ApplySharedSettings();
        return VRNEDIT_OK;
    case VE_APPLY_SETTINGS:
    case VE_APPLY_GLOBAL_SETTINGS:
        ApplySharedSettings();
        return VRNEDIT_OK;
    case VE_INIT:
        ApplySharedSettings();
        return VRNEDIT_OK;
    case VE_ADD_TEXT: {
        if (wParam < 1 || wParam > 4)
            return VRNEDIT_BAD_VALUE;
        if (needsBlock())
            return VRNEDIT_NO_BLOCK;
        // Between VE_BEGIN_LOAD and VE_END_LOAD text may be added although the document is
        // read-only.
        if (m_view.Settings().readOnly && !m_loading)
            return VRNEDIT_READ_ONLY;
        std::string text = TextIn(block, 0);
        // Subtracting from the limit avoids a sum that could overflow.
        if (static_cast<int64_t>(text.size()) > CEditDocument::MAX_LENGTH - doc.Length())
            return VRNEDIT_TOO_LONG;
        bool readOnly = m_view.Settings().readOnly;
        m_view.Settings().readOnly = false;
        AddText(wParam, text);
        m_view.Settings().readOnly = readOnly;
        return VRNEDIT_OK;
    }
    case VE_BEGIN_LOAD:
        m_loading = true;
        // Recording stays off until VE_END_LOAD turns it on again and clears the undo history, so
        // the loaded text is not itself an undo step. The two requests must come in pairs.
        doc.SetRecording(false);
        doc.Delete(0, doc.Length());
        result = 1;
        return VRNEDIT_OK;
    case VE_END_LOAD:
        m_loading = false;
        doc.SetRecording(true);
        doc.EmptyUndo();
        m_view.SetSelection(0, 0);
        return VRNEDIT_OK;
    case VE_BIND_KEY_COMMAND: {
        uint32_t command = static_cast<uint32_t>(I32(block, 0));
        // Accepts 0, which Key treats as unbound, the two markers for text and event, and real
        // commands from VEC_CHAR_LEFT up to but not including VEC_LAST.
        if (command != 0 && command != VEC_BOUND_TEXT && command != VEC_BOUND_EVENT &&
            !(command >= VEC_CHAR_LEFT && command < VEC_LAST))
            return VRNEDIT_BAD_VALUE;
        m_keys.Bind(wParam, command);
        return VRNEDIT_OK;
    }
    case VE_BIND_KEY_EVENT:
        m_keys.Bind(wParam, VEC_BOUND_EVENT);
        return VRNEDIT_OK;
    case VE_BIND_KEY_TEXT:
        m_keys.Bind(wParam, VEC_BOUND_TEXT);
        return VRNEDIT_OK;
    case VE_CHAR:
        if (!InRange(wParam, 32, 255))
            return VRNEDIT_BAD_VALUE;
        if (!m_view.TypeChar(static_cast<char>(wParam)))
            return m_view.Settings().readOnly ? VRNEDIT_READ_ONLY : VRNEDIT_TOO_LONG;
        // Recorded only once the character went in, so a refused one is not played back.
        RecordKey("T" + std::string(1, static_cast<char>(wParam)));
        return VRNEDIT_OK;
    case VE_CLEAR_ALL_STYLES:
        m_view.Styles().fill(SEditStyle{});
        m_view.Invalidate();
        return VRNEDIT_OK;
    case VE_COPY_DEFAULT_STYLE:
        m_view.Styles().fill(m_view.Styles()[0]);
        m_view.Invalidate();
        return VRNEDIT_OK;
    case VE_CONVERT_EOLS: {
        if (wParam > 2)
            return VRNEDIT_BAD_VALUE;
        if (m_view.Settings().readOnly)
            return VRNEDIT_READ_ONLY;
        std::string converted = ConvertEols(doc.Text(), static_cast<int>(wParam));
        // Text that already has the wanted line ends is left alone, which avoids replacing the
        // document for nothing.
        if (converted != doc.Text()) {
            m_view.SetSelection(0, doc.Length());
            m_view.ReplaceSelection(converted);
        }
        return VRNEDIT_OK;
    }
    case VE_CONVERT_INDENT: {
        if (m_view.Settings().readOnly)
            return VRNEDIT_READ_ONLY;
        // The setting allows a tab width of 0, which would divide by zero below.
        int32_t tab = std::max(1, m_view.Settings().tabWidth);
        doc.BeginGroup();
        for (int64_t l = 0; l < doc.LineCount(); ++l) {
            // Looked up afresh for each line, because edits to earlier lines shift the positions.
            int64_t start = doc.LineStart(l);
            int64_t p = start;
            int64_t column = 0;
            while (p < doc.LineEnd(l) && (doc.CharAt(p) == ' ' || doc.CharAt(p) == '\t')) {
                // A tab jumps to the next multiple of the width: after two spaces, with width 8,
                // it goes from column 2 to (2 / 8 + 1) * 8 = 8.
                column = doc.CharAt(p) == '\t' ? (column / tab + 1) * tab : column + 1;
                ++p;
            }
            // Column 10 with width 4 gives two tabs and two spaces when wParam is nonzero,
            // otherwise ten spaces.
            std::string indent = wParam ? std::string(static_cast<size_t>(column / tab), '\t') +
                                              std::string(static_cast<size_t>(column % tab), ' ')
                                        : std::string(static_cast<size_t>(column), ' ');
            if (indent != doc.Range(start, p - start)) {
                doc.Delete(start, p - start);
                doc.Insert(start, indent.data(), static_cast<int64_t>(indent.size()));
            }
        }
        doc.EndGroup();
        return VRNEDIT_OK;
    }
    case VE_COPY: m_view.Command(VEC_COPY); return VRNEDIT_OK;
    case VE_CUT: m_view.Command(VEC_CUT); return VRNEDIT_OK;
    case VE_PASTE: m_view.Command(VEC_PASTE); return VRNEDIT_OK;
    case VE_EMPTY_UNDO: doc.EmptyUndo(); return VRNEDIT_OK;
    case VE_FIND:
    case VE_FIND_MARK_ALL:
    case VE_REPLACE_ALL:
    case VE_REPLACE:
    case VE_FIND_AGAIN: {
        if (needsBlock())
            return VRNEDIT_NO_BLOCK;
        const char* bytes = reinterpret_cast<const char*>(block);
        // Only the direction comes from the block; the text, flags and scope are those of the last
        // search. Direction 0 would start again from the top, so it is taken as forward.
        if (request == VE_FIND_AGAIN) {
            m_search.direction = std::clamp(I32(block, 20), -1, 1);
            if (m_search.direction == 0)
                m_search.direction = 1;
            return Find(m_search, result);
        }
        if (request == VE_REPLACE) {
            m_search.replacement = TextIn(block, 1);
            m_search.scope = I32(block, 24);
            int64_t start = m_view.SelStart();
            int64_t length = m_view.SelEnd() - start;
            int64_t matched = 0;
            // The selection is replaced only if it is exactly one match: the search from its start
            // must return that start and the same length. Otherwise the request merely moves on to
            // the next match.
            BeginSearch();
            if (!m_search.text.empty() && length > 0 && Search(m_search, start, 1, matched) == start &&
                matched == length)
                m_view.ReplaceSelection(m_search.replacement);
            if (EndSearch() != VRNEDIT_OK)
                return VRNEDIT_BAD_VALUE;
            // Works on a copy, so the direction remembered for VE_FIND_AGAIN is not overwritten.
            SSearch next = m_search;
            next.direction = 1;
            return Find(next, result);
        }
        SSearch search;
        search.text = TextIn(block, 0);
        search.replacement = TextIn(block, 1);
        search.flags = I32(block, 16);
        search.direction = std::clamp(I32(block, 20), -1, 1);
        search.scope = I32(block, 24);
        search.marker = I32(block, 28);
        search.select = bytes[32] != 0 || request == VE_FIND;
        search.clearMarks = bytes[35] != 0;
        if (search.text.empty())
            return VRNEDIT_BAD_VALUE;
        // Stored after the check for empty text, so a refused request leaves the earlier search
        // ready for VE_FIND_AGAIN.
        m_search = search;
        if (request == VE_FIND)
            return Find(search, result);
        if (request == VE_FIND_MARK_ALL) {
            if (!IsMarker(search.marker))
                return VRNEDIT_BAD_VALUE;
            if (search.clearMarks)
                for (int64_t l = 0; l < doc.LineCount(); ++l)
                    doc.SetMarkers(l, doc.Markers(l) & ~(1u << search.marker));
            int32_t count = 0;
            int64_t length = 0;
            BeginSearch();
            // The next search starts one byte further on, so overlapping matches count: "aa" in
            // "aaa" gives 2. The result counts matches, while a line with several of them carries
            // the marker once.
            for (int64_t p = Search(search, 0, 1, length); p >= 0; p = Search(search, p + 1, 1, length)) {
                int64_t l = doc.LineOf(p);
                doc.SetMarkers(l, doc.Markers(l) | (1u << search.marker));
                ++count;
            }
            result = count;
            m_view.Invalidate();
            return EndSearch();
        }
        // Replace all, in one undo step, from the start.
        if (m_view.Settings().readOnly)
            return VRNEDIT_READ_ONLY;
        int32_t count = 0;
        int64_t length = 0;
        // Used as the step past each replacement, so that inserted text is not searched again.
        // Replacing "a" by "aa" in "aba" goes on from 2, finds the next "a" at 3 and ends with a
        // count of 2.
        const int64_t replaced = static_cast<int64_t>(search.replacement.size());
        BeginSearch();
        doc.BeginGroup();
        // Every match is at least one byte long, so a match replaced by nothing still moves the search on.
        for (int64_t p = Search(search, 0, 1, length); p >= 0; p = Search(search, p + replaced, 1, length)) {
            doc.Delete(p, length);
            doc.Insert(p, search.replacement.data(), replaced);
            ++count;
        }
        // Closed before the answer is formed, so the group is also ended when the search stopped
        // early.
        doc.EndGroup();
        result = count;
        return EndSearch();
    }
    case VE_LIST_KEYS: {
        const auto& entries = m_keys.Entries();
        int32_t values = static_cast<int32_t>(entries.size() * 2);
        int32_t* out = reinterpret_cast<int32_t*>(Pointer(block, 0));
        if (!out) {
            result = values;
            return VRNEDIT_OK;
        }
        // wParam counts integers and not pairs. An odd number is rounded down, so 7 leaves room
        // for three whole pairs. Without a buffer the answer is the number of integers needed.
        int32_t room = static_cast<int32_t>(wParam) / 2 * 2;
        int32_t i = 0;
        for (const auto& [key, command] : entries) {
            if (i + 2 > room)
                break;
            out[i++] = static_cast<int32_t>(key);
            out[i++] = static_cast<int32_t>(command);
        }
        result = i;
        return VRNEDIT_OK;
    }
    case VE_CAN_PASTE: result = 1; return VRNEDIT_OK;
    case VE_CAN_REDO: result = doc.CanRedo(); return VRNEDIT_OK;
    case VE_CAN_UNDO: result = doc.CanUndo(); return VRNEDIT_OK;
    case VE_GET_CLIP_BUFFER:
    case VE_SET_CLIP_BUFFER:
        if (wParam >= m_clipBuffers.size())
            return VRNEDIT_BAD_VALUE;
        if (request == VE_SET_CLIP_BUFFER)
            m_clipBuffers[wParam] = TextIn(block, 0);
        else
            bufferAnswer(m_clipBuffers[wParam]);
        return VRNEDIT_OK;
    case VE_GET_COORDINATES: {
        if (needsBlock())
            return VRNEDIT_NO_BLOCK;
        int32_t x = 0;
        int32_t y = 0;
        if (wParam == 0) {
            m_view.CaretPoint(x, y);
        } else {
            x = static_cast<int32_t>(m_view.CaretLine());
            y = static_cast<int32_t>(m_view.CaretColumn());
        }
        // The answer overwrites the first eight bytes of the caller's block: the caret's point
        // when wParam is 0, otherwise its line and column.
        SetI32(block, 0, x);
        SetI32(block, 4, y);
        result = 1;
        return VRNEDIT_OK;
    }
    case VE_GET_COLUMN: result = static_cast<int32_t>(m_view.CaretColumn()); return VRNEDIT_OK;
    case VE_GET_LINE: result = static_cast<int32_t>(m_view.CaretLine()); return VRNEDIT_OK;
    case VE_GET_POSITION: result = static_cast<int32_t>(m_view.Caret()); return VRNEDIT_OK;
    case VE_GET_DOCUMENT:
        if (needsBlock())
            return VRNEDIT_NO_BLOCK;
        // The bare address carries no ownership. VE_SET_DOCUMENT can turn it back into a shared
        // pointer only while a live instance holds the document.
        block[0] = reinterpret_cast<uintptr_t>(m_view.SharedDocument().get());
        return VRNEDIT_OK;
    case VE_SET_DOCUMENT: {
        uint64_t given = block ? block[0] : 0;
        if (given == 0) {
            m_view.SetDocument(nullptr);
            return VRNEDIT_OK;
        }
        // Only a document that a live instance holds is taken; any other address is refused unread.
        extern std::shared_ptr<CEditDocument> vrnEditFindDocument(uint64_t address);
        std::shared_ptr<CEditDocument> shared = vrnEditFindDocument(given);
        if (!shared)
            return VRNEDIT_BAD_VALUE;
        m_view.SetDocument(shared);
        return VRNEDIT_OK;
    }
    case VE_GET_FIRST_VISIBLE_LINE: result = static_cast<int32_t>(m_view.FirstLine()); return VRNEDIT_OK;
    case VE_GET_GLOBAL_SETTINGS: bufferAnswer(CEditShared::Instance().Settings()); return VRNEDIT_OK;
    case VE_COMMAND_NAME: {
        std::string name = CEditKeyMap::CommandName(wParam);
        char* buffer = Pointer(block, 0);
        // Here a capacity of 0 or less means 128 bytes, and not an unlimited buffer as in
        // AnswerText.
        AnswerText(name, buffer, buffer ? (I32(block, 8) > 0 ? I32(block, 8) : 128) : 0, result);
        return VRNEDIT_OK;
    }
    case VE_COMMAND_NAMES: {
        std::string text;
        for (uint32_t c = VEC_CHAR_LEFT; c < VEC_LAST; ++c)
            text += std::string(CEditKeyMap::CommandName(c)) + "=" + std::to_string(c) + "\n";
        bufferAnswer(text);
        return VRNEDIT_OK;
    }
    case VE_GET_LANGUAGE_NAME:
        // Languages are counted from 1 here, while VE_SET_LANGUAGE counts from 0.
        if (wParam < 1 || wParam > 2)
            return VRNEDIT_BAD_VALUE;
        bufferAnswer(LANGUAGE_NAMES[wParam - 1]);
        return VRNEDIT_OK;
    case VE_GET_LINE_COUNT: result = static_cast<int32_t>(doc.LineCount()); return VRNEDIT_OK;
    case VE_GET_LINE_HEIGHT: result = m_view.LineHeight(); return VRNEDIT_OK;
    case VE_GET_LINE_START:
        // A line outside the document gives -1 with VRNEDIT_OK, where VE_GET_LINE_TEXT answers
        // VRNEDIT_BAD_VALUE.
        result = !isLine(line(wParam))
                     ? -1
                     : static_cast<int32_t>(doc.LineStart(line(wParam)));
        return VRNEDIT_OK;
    case VE_GET_LINE_TEXT: {
        if (!isLine(line(wParam)))
            return VRNEDIT_BAD_VALUE;
        int64_t start = doc.LineStart(line(wParam));
        // Runs to the start of the next line and so includes the line end, which the line text of
        // VE_GET_STUFF leaves out.
        bufferAnswer(doc.Range(start, doc.LineStart(line(wParam) + 1) - start));
        return VRNEDIT_OK;
    }
    case VE_GET_RECORD_NAME: bufferAnswer(m_search.text); return VRNEDIT_OK;
    case VE_GET_RECORD: bufferAnswer(m_recording); return VRNEDIT_OK;
    case VE_SET_RECORD: m_recording = TextIn(block, 0); return VRNEDIT_OK;
    case VE_START_RECORD: m_recording.clear(); m_recordingOn = true; return VRNEDIT_OK;
    case VE_STOP_RECORD: m_recordingOn = false; return VRNEDIT_OK;
    case VE_PLAY_RECORD:
        // A count of 0 still plays once, and 1000 is the most.
        for (uint32_t i = 0; i < std::clamp<uint32_t>(wParam, 1, 1000); ++i)
            Play(m_recording);
        return VRNEDIT_OK;
    case VE_PLAY_RECORD_TEXT: Play(TextIn(block, 0)); return VRNEDIT_OK;
    case VE_GET_MARKER_LINES:
    case VE_SET_MARKER_LINES: {
        if (needsBlock())
            return VRNEDIT_NO_BLOCK;
        int32_t marker = I32(block, 0);
        int32_t count = I32(block, 4);
        // At most 128 lines pass in either direction, whatever capacity the caller states.
        int32_t capacity = std::clamp(I32(block, 8), 0, 128);
        int32_t* lines = reinterpret_cast<int32_t*>(Pointer(block, 2));
        if (!IsMarker(marker) || !lines)
            return VRNEDIT_BAD_VALUE;
        uint32_t bit = 1u << marker;
        if (request == VE_GET_MARKER_LINES) {
            int32_t n = 0;
            // Lines are given counted from 1, and the set request takes them the same way, while
            // the other marker requests count from 0. Lines beyond the capacity are not reported.
            for (int64_t l = 0; l < doc.LineCount() && n < capacity; ++l)
                if (doc.Markers(l) & bit)
                    lines[n++] = static_cast<int32_t>(l + 1);
            SetI32(block, 4, n);
            result = n;
            return VRNEDIT_OK;
        }
        // A nonzero value at offset 12 makes the list replace the marker's lines; with 0 they are
        // added to those already marked.
        if (I32(block, 12))
            for (int64_t l = 0; l < doc.LineCount(); ++l)
                doc.SetMarkers(l, doc.Markers(l) & ~bit);
        count = std::clamp(count, 0, capacity);
        for (int32_t i = 0; i < count; ++i)
            doc.SetMarkers(lines[i] - 1, doc.Markers(lines[i] - 1) | bit);
        m_view.Invalidate();
        return VRNEDIT_OK;
    }
    case VE_GET_MODIFIED: result = doc.IsModified(); return VRNEDIT_OK;
    case VE_SET_MODIFIED:
        if (wParam)
            doc.SetModified();
        else
            doc.SetSavePoint();
        return VRNEDIT_OK;
    case VE_GET_ONE_SETTING: {
        std::string value;
        CEditShared::Instance().Setting(TextIn(block, 0), value);
        AnswerText(value, Pointer(block, 2), I32(block, 8), result);
        return VRNEDIT_OK;
    }
    case VE_GET_OVERTYPE: result = m_view.Overtype(); return VRNEDIT_OK;
    case VE_GET_SEL_LENGTH: result = static_cast<int32_t>(m_view.SelEnd() - m_view.SelStart()); return VRNEDIT_OK;
    case VE_GET_SEL_START: result = static_cast<int32_t>(m_view.SelStart()); return VRNEDIT_OK;
    case VE_GET_SEL_TEXT: bufferAnswer(m_view.SelectedText()); return VRNEDIT_OK;
    case VE_GET_SMART_INDENT_WORDS: bufferAnswer(m_smartIndentWords); return VRNEDIT_OK;
    case VE_SET_SMART_INDENT_WORDS: m_smartIndentWords = TextIn(block, 0); return VRNEDIT_OK;
    case VE_GET_STUFF: {
        if (needsBlock())
            return VRNEDIT_NO_BLOCK;
        std::string text;
        switch (I32(block, 0)) {
        case 1: text = WordAt(m_view.Caret()); break;
        case 2: {
            int64_t l = m_view.CaretLine();
            text = doc.Range(doc.LineStart(l), doc.LineEnd(l) - doc.LineStart(l));
            break;
        }
        case 3: text = m_view.SelectedText(); break;
        case 4: text = "vrnedit 1.0"; break;
        case 5:
            for (const auto& [key, command] : m_keys.Entries())
                text += std::to_string(key) + "=" + CEditKeyMap::CommandName(command) + "\n";
            break;
        case 6: text = doc.Text(); break;
        default: return VRNEDIT_BAD_VALUE;
        }
        // The selector at offset 0 shares slot 0, so the buffer's address moves to slot 2 here,
        // with the capacity still at offset 8.
        AnswerText(text, Pointer(block, 2), I32(block, 8), result);
        return VRNEDIT_OK;
    }
    case VE_GET_TEXT: {
        std::string text = doc.Text();
        // Without a positive capacity in the block, wParam is the number of bytes wanted and the
        // terminator comes on top: 20 gives a capacity of 21.
        AnswerText(text, Pointer(block, 0), block && I32(block, 8) > 0 ? I32(block, 8) : static_cast<int32_t>(wParam) + 1,
                   result);
        return VRNEDIT_OK;
    }
    case VE_GET_TEXT_LENGTH: result = static_cast<int32_t>(doc.Length()); return VRNEDIT_OK;
    case VE_GET_TEXT_RANGE: {
        if (needsBlock())
            return VRNEDIT_NO_BLOCK;
        int64_t start = I32(block, 0);
        // A negative end stands for the end of the document.
        int64_t end = I32(block, 4) < 0 ? doc.Length() : I32(block, 4);
        if (start < 0 || end < start)
            return VRNEDIT_BAD_VALUE;
        std::string text = doc.Range(start, std::min(end, doc.Length()) - start);
        // No capacity is passed, so the buffer in slot 1 must hold the whole range and its
        // terminator.
        AnswerText(text, Pointer(block, 1), 0, result);
        return VRNEDIT_OK;
    }
    case VE_GET_TEXT_RTF: {
        std::string rtf = "{\\rtf1\\ansi ";
        for (char c : doc.Text()) {
            // Backslash and braces are control characters in RTF and need a backslash before them.
            // A line feed becomes a paragraph mark and a carriage return is dropped, so a CR LF
            // pair gives one paragraph.
            if (c == '\\' || c == '{' || c == '}')
                rtf += '\\';
            if (c == '\n') {
                rtf += "\\par\n";
                continue;
            }
            if (c != '\r')
                rtf += c;
        }
        bufferAnswer(rtf + "}");
        return VRNEDIT_OK;
    }
    case VE_GET_LINES_ON_SCREEN: result = static_cast<int32_t>(m_view.LinesOnScreen()); return VRNEDIT_OK;
    case VE_GET_UTF8_MODE: result = 0; return VRNEDIT_OK;
    case VE_GET_WORD_AT:
        // A nonzero wParam asks for the word under the last mouse position, which the mouse
        // requests keep in m_mouseX and m_mouseY.
        bufferAnswer(WordAt(wParam ? m_view.PositionFromPoint(m_mouseX, m_mouseY) : m_view.Caret()));
        return VRNEDIT_OK;
    case VE_CARET_FINDER: m_view.SetCaretFinder(wParam != 0); m_view.Invalidate(); return VRNEDIT_OK;
    case VE_HSCROLL: m_view.HorizontalScroll(wParam, I32(block, 0)); return VRNEDIT_OK;
    case VE_VSCROLL: m_view.VerticalScroll(wParam, std::max(1, I32(block, 0))); return VRNEDIT_OK;
    case VE_SET_COUPLED: m_coupled = wParam != 0; m_view.SetCoupled(m_coupled); return VRNEDIT_OK;
    case VE_SET_COUPLED_PARTNER: m_partner = wParam != 0; return VRNEDIT_OK;
    case VE_PARTNER_SCROLL: m_view.ScrollTo(line(wParam), I32(block, 0), false); return VRNEDIT_OK;
    case VE_PARTNER_CARET_LINE: m_view.SetPartnerCaretLine(line(wParam)); return VRNEDIT_OK;
    case VE_KEY: return Key(wParam, static_cast<uint32_t>(I32(block, 0)));
    case VE_KEYWORD_GROUP: {
        if (needsBlock())
            return VRNEDIT_NO_BLOCK;
        int32_t list = I32(block, 16);
        if (I32(block, 0) < 1 || !IsKeywordList(list))
            return VRNEDIT_BAD_VALUE;
        m_styler.SetKeywords(list, TextIn(block, 3));
        doc.UnstyleAll();
        m_view.Invalidate();
        return VRNEDIT_OK;
    }
    case VE_MOUSE_DOUBLE:
    case VE_MOUSE_DOWN:
    case VE_MOUSE_UP:
    case VE_MOUSE_MOVE: {
        m_mouseX = I32(block, 0);
        m_mouseY = I32(block, 4);
        int64_t at = m_view.PositionFromPoint(m_mouseX, m_mouseY);
        if (request == VE_MOUSE_DOWN) {
            m_mouseDown = true;
            // With Alt the drag selects a rectangle.
            m_rectangleDrag = (wParam & MOUSE_ALT) != 0;
            // Shift extends the selection, but not together with Alt, where the press sets a fresh
            // starting point for the rectangle.
            m_view.MoveCaret(at, !m_rectangleDrag && (wParam & MOUSE_SHIFT) != 0);
        } else if (request == VE_MOUSE_MOVE && m_mouseDown && (wParam & MOUSE_LEFT)) {
            // Reached only if the press came through here and the left button is still reported
            // down, so plain movement leaves the selection alone.
            if (m_rectangleDrag)
                m_view.ExtendRectangle(at);
            else
                m_view.MoveCaret(at, true);
        } else if (request == VE_MOUSE_UP) {
            m_mouseDown = false;
            m_rectangleDrag = false;
        } else if (request == VE_MOUSE_DOUBLE) {
            int64_t start = at;
            int64_t end = at;
            while (start > 0 && m_styler.IsWordChar(doc.CharAt(start - 1)))
                --start;
            while (end < doc.Length() && m_styler.IsWordChar(doc.CharAt(end)))
                ++end;
            m_view.SetSelection(start, end);
        }
        return VRNEDIT_OK;
    }
    case VE_MARKER_ADD:
        if (!IsMarker(I32(block, 0)) || !isLine(line(wParam)))
            return VRNEDIT_BAD_VALUE;
        result = doc.AddMarkerHandle(line(wParam), I32(block, 0));
        m_view.Invalidate();
        return VRNEDIT_OK;
    case VE_MARKER_TOGGLE:
    case VE_MARKER_IS_SET:
    case VE_MARKER_HANDLE_AT: {
        int32_t marker = I32(block, 0);
        if (!IsMarker(marker) || !isLine(line(wParam)))
            return VRNEDIT_BAD_VALUE;
        uint32_t bit = 1u << marker;
        if (request == VE_MARKER_TOGGLE) {
            doc.SetMarkers(line(wParam), doc.Markers(line(wParam)) ^ bit);
            // The handles go only when the toggle switched the marker off; switching it on creates
            // none, unlike VE_MARKER_ADD.
            if (!(doc.Markers(line(wParam)) & bit))
                doc.DropHandles(line(wParam), marker);
            m_view.Invalidate();
        }
        result = request == VE_MARKER_HANDLE_AT ? doc.HandleAt(line(wParam), marker)
                                                : (doc.Markers(line(wParam)) & bit) != 0;
        return VRNEDIT_OK;
    }
    case VE_MARKER_DELETE: {
        int32_t marker = I32(block, 0);
        if (!IsMarker(marker, true))
            return VRNEDIT_BAD_VALUE;
        // Marker -1 clears every marker on the line; otherwise just the one bit goes. The handles
        // are dropped with the marker so that none is left pointing to it.
        doc.SetMarkers(line(wParam), marker < 0 ? 0 : doc.Markers(line(wParam)) & ~(1u << marker));
        doc.DropHandles(line(wParam), marker);
        m_view.Invalidate();
        return VRNEDIT_OK;
    }
    case VE_MARKER_DELETE_ALL: {
        int32_t marker = static_cast<int32_t>(wParam);
        if (!IsMarker(marker, true))
            return VRNEDIT_BAD_VALUE;
        for (int64_t l = 0; l < doc.LineCount(); ++l)
            doc.SetMarkers(l, marker < 0 ? 0 : doc.Markers(l) & ~(1u << marker));
        doc.DropHandles(-1, marker);
        m_view.Invalidate();
        return VRNEDIT_OK;
    }
    case VE_MARKER_DELETE_HANDLE: doc.DeleteHandle(static_cast<int>(wParam)); m_view.Invalidate(); return VRNEDIT_OK;
    case VE_MARKER_GET: result = static_cast<int32_t>(doc.Markers(line(wParam))); return VRNEDIT_OK;
    case VE_MARKER_LINE_FROM_HANDLE: result = static_cast<int32_t>(doc.LineOfHandle(static_cast<int>(wParam))); return VRNEDIT_OK;
    case VE_MARKER_LAST_LINE: {
        if (!IsMarker(wParam))
            return VRNEDIT_BAD_VALUE;
        // Stays -1 when no line has the marker, and the answer is still VRNEDIT_OK.
        result = -1;
        for (int64_t l = doc.LineCount() - 1; l >= 0; --l)
            if (doc.Markers(l) & (1u << wParam)) {
                result = static_cast<int32_t>(l);
                break;
            }
        return VRNEDIT_OK;
    }
    case VE_MARKER_NEXT:
    case VE_MARKER_PREVIOUS: {
        // A mask, not a marker number: 5 looks for marker 0 or marker 2.
        uint32_t mask = static_cast<uint32_t>(I32(block, 0));
        result = -1;
        int64_t step = request == VE_MARKER_NEXT ? 1 : -1;
        // The given line is tested too, so a caller stepping through the matches must pass the
        // line after or before the last hit.
        for (int64_t l = std::clamp<int64_t>(line(wParam), 0, doc.LineCount() - 1); l >= 0 && l < doc.LineCount(); l += step)
            if (doc.Markers(l) & mask) {
                result = static_cast<int32_t>(l);
                break;
            }
        return VRNEDIT_OK;
    }
    case VE_CARET_LINE_START: m_view.MoveCaret(doc.LineStart(m_view.CaretLine()), false); return VRNEDIT_OK;
    case VE_CARET_LINE_END: m_view.MoveCaret(doc.LineEnd(m_view.CaretLine()), false); return VRNEDIT_OK;
    case VE_DOCUMENT_START: m_view.MoveCaret(0, false); return VRNEDIT_OK;
    case VE_DOCUMENT_END: m_view.MoveCaret(doc.Length(), false); return VRNEDIT_OK;
    case VE_PAINT: {
        // Must come before Paint, so that the lines are drawn with the current keyword lists.
        TakeSharedKeywords();
        SEditRect clip{I32(block, 0), I32(block, 4), I32(block, 8), I32(block, 12)};
        // Without a block all four values above are 0, so the whole client area is painted
        // instead.
        if (!block)
            clip = m_host.ClientRect();
        m_view.Paint(clip);
        return VRNEDIT_OK;
    }
    case VE_REDO: m_view.Redo(); return VRNEDIT_OK;
    case VE_UNDO: m_view.Undo(); return VRNEDIT_OK;
    case VE_SIZE: m_view.Layout(); m_view.Invalidate(); return VRNEDIT_OK;
    case VE_RESTYLE: doc.UnstyleAll(); m_view.Invalidate(); return VRNEDIT_OK;
    case VE_SELECT_ALL: m_view.Command(VEC_SELECT_ALL); return VRNEDIT_OK;
    case VE_SET_POSITION: m_view.MoveCaret(line(wParam), false); return VRNEDIT_OK;
    case VE_SET_LINE:
        m_view.MoveCaret(doc.LineStart(std::clamp<int64_t>(line(wParam), 0, doc.LineCount() - 1)), false);
        return VRNEDIT_OK;
    case VE_FOCUS: m_view.SetFocus(wParam != 0); return VRNEDIT_OK;
    case VE_SET_FOLD_MARGIN_COLOR: return wParam > 1 ? VRNEDIT_BAD_VALUE : VRNEDIT_OK;
    case VE_SET_INDICATOR: return wParam > 7 ? VRNEDIT_BAD_VALUE : VRNEDIT_OK;
    case VE_SET_MARKER_STYLE:
        if (!IsMarker(wParam))
            return VRNEDIT_BAD_VALUE;
        m_view.Settings().markerColour[wParam] = static_cast<uint32_t>(I32(block, 8));
        m_view.Invalidate();
        return VRNEDIT_OK;
    case VE_SET_SEL_LENGTH: {
        int64_t start = m_view.SelStart();
        int32_t length = static_cast<int32_t>(wParam);
        // A negative length selects to the end of the document.
        m_view.SetSelection(start, length < 0 ? doc.Length() : start + length);
        return VRNEDIT_OK;
    }
    case VE_SET_SEL_START: {
        int32_t start = static_cast<int32_t>(wParam);
        // The length is kept when the start moves: with 5 to 8 selected, a new start of 20 gives
        // 20 to 23. A negative start means the end of the document.
        int64_t length = m_view.SelEnd() - m_view.SelStart();
        int64_t at = start < 0 ? doc.Length() : start;
        m_view.SetSelection(at, at + length);
        return VRNEDIT_OK;
    }
    case VE_REPLACE_SEL:
        if (needsBlock() || !Pointer(block, 0))
            return VRNEDIT_NO_BLOCK;
        // ReplaceSelection only says that it failed, so the read-only setting decides which reason
        // is reported.
        return m_view.ReplaceSelection(TextIn(block, 0)) ? VRNEDIT_OK
               : m_view.Settings().readOnly             ? VRNEDIT_READ_ONLY
                                                        : VRNEDIT_TOO_LONG;
    case VE_SET_STYLE: {
        if (wParam > 255 || needsBlock())
            return wParam > 255 ? VRNEDIT_BAD_VALUE : VRNEDIT_NO_BLOCK;
        SEditStyle& style = m_view.Styles()[wParam];
        // A negative number leaves that attribute as it was, so a caller can change one and pass
        // -1 for the others. For the flags further down, 0 switches off and a positive value on.
        if (I32(block, 12) >= 0)
            style.fore = static_cast<uint32_t>(I32(block, 12));
        if (I32(block, 16) >= 0)
            style.back = static_cast<uint32_t>(I32(block, 16));
        if (I32(block, 20) >= 0)
            style.bold = I32(block, 20) != 0;
        if (I32(block, 24) >= 0)
            style.italic = I32(block, 24) != 0;
        if (I32(block, 28) >= 0)
            style.underline = I32(block, 28) != 0;
        m_view.Invalidate();
        return VRNEDIT_OK;
    }
    case VE_SET_TEXT: {
        std::string text = TextIn(block, 0);
        if (static_cast<int64_t>(text.size()) > CEditDocument::MAX_LENGTH)
            return VRNEDIT_TOO_LONG;
        // The exchange is kept out of the undo history, which is then cleared, so VE_UNDO cannot
        // bring back the former text.
        doc.SetRecording(false);
        doc.Delete(0, doc.Length());
        doc.Insert(0, text.data(), static_cast<int64_t>(text.size()));
        doc.SetRecording(true);
        doc.EmptyUndo();
        m_view.SetSelection(0, 0);
        return VRNEDIT_OK;
    }
    case VE_SET_TEXT_RANGE_STYLE: {
        int64_t start = I32(block, 0);
        int64_t length = I32(block, 4);
        if (start < 0 || length < 1 || !InRange(I32(block, 8), 0, 255))
            return VRNEDIT_BAD_VALUE;
        // The range is cut at the end of the document: start 90 and length 20 in 100 bytes style
        // 90 to 99.
        for (int64_t p = start; p < std::min(doc.Length(), start + length); ++p)
            doc.SetStyle(p, static_cast<uint8_t>(I32(block, 8)));
        m_view.Invalidate();
        return VRNEDIT_OK;
    }
    case VE_DEFAULTS:
        for (const SValue& value : VALUES) {
            m_values[value.set] = value.initial;
            // Unlike the constructor this also pushes each default into the view. The language is
            // among them, so the text is styled anew.
            ApplyValue(value.set, value.initial);
        }
        return VRNEDIT_OK;
    case VE_SET_WORD_CHARS: m_styler.SetWordChars(TextIn(block, 0)); doc.UnstyleAll(); return VRNEDIT_OK;
    case VE_TIMER: return VRNEDIT_OK;
    default: return VRNEDIT_UNKNOWN_REQUEST;
    }
}

// Answers requests that concern all instances and touches no instance state. A changed keyword
// group reaches an instance at its next paint, changed settings only when it applies them.
uint32_t CEditInstance::AppRequest(uint32_t request, uint32_t wParam, uint64_t* block, int32_t* result)
{
    int32_t value = 0;
    uint32_t answer = VRNEDIT_OK;
    CEditShared& shared = CEditShared::Instance();
    switch (request) {
    case VE_KEYWORD_GROUP: {
        std::string name = TextIn(block, 1);
        int32_t list = I32(block, 16);
        // The reads above accept a null block and give 0 or empty text, so testing the block here
        // is early enough.
        if (!block || I32(block, 0) < 1 || name.empty() || !IsKeywordList(list)) {
            answer = VRNEDIT_BAD_VALUE;
            break;
        }
        shared.SetKeywords(name, list, TextIn(block, 3));
        value = static_cast<int32_t>(TextIn(block, 3).size());
        break;
    }
    case VE_GET_KEYWORD_GROUP: {
        int32_t list = I32(block, 8);
        if (!block || !IsKeywordList(list)) {
            answer = VRNEDIT_BAD_VALUE;
            break;
        }
        AnswerText(shared.Keywords(TextIn(block, 0), list), Pointer(block, 2), I32(block, 12), value);
        break;
    }
    case VE_GET_GLOBAL_SETTINGS:
        // The capacity comes in wParam here, whereas an instance reads it from the block for the
        // same request.
        AnswerText(shared.Settings(), Pointer(block, 0), static_cast<int32_t>(wParam), value);
        break;
    case VE_GET_ONE_SETTING: {
        std::string setting;
        shared.Setting(TextIn(block, 0), setting);
        AnswerText(setting, Pointer(block, 2), I32(block, 8), value);
        break;
    }
    case VE_UPDATE_SETTINGS:
        shared.UpdateSettings(TextIn(block, 0));
        break;
    default:
        editLog().log("vrnedit: application request %u is not of the engine's vocabulary", request);
        answer = VRNEDIT_UNKNOWN_REQUEST;
        break;
    }
    if (result)
        *result = value;
    return answer;
}
