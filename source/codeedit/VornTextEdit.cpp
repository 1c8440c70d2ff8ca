// The code editor's life, its definition part, its properties and the reports of its state.
#include "codeedit/CVornTextEdit.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "VornTextEditText.h"
#include "applic/RequestValues.h"
#include "cfont/CFont.h"
#include "codeedit/VornTextEditLibrary.h"
#include "controlbase/FormDefinition.h"
#include "general/ResultCodes.h"
#include "general/protocol/Events.h"
#include "general/protocol/Properties.h"
#include "vomutil/DskParam.h"
#include "vrnedit/VrnEditRequests.h"
#include "window/CWindowScrollBar.h"
#include "window/WindowMessages.h"
#include "applic/ThreadMessagePump.h"

namespace P = CodeEditorProperty;

namespace {

// The class part of the definition record: offset, width, request.
struct SDefinitionValue {
    // Counted from the start of the whole record: OnCreate adds it to the record pointer as it
    // stands.
    uint32_t offset;
    uint32_t width;  // 1, 2 (signed) or 4
    uint32_t request;
};
// In the order they are sent.
constexpr SDefinitionValue DEFINITION_VALUES[] = {
    {90, 4, VE_SET_FOLD_FLAGS},       {94, 4, VE_SET_EDGE_COLOR},       {98, 4, VE_SET_SEL_BACK},
    {102, 2, VE_SET_EDGE_COLUMN},     {104, 2, VE_SET_INDENT_WIDTH},    {106, 2, VE_SET_TAB_WIDTH},
    {108, 2, VE_SET_WRAP_INDENT},     {110, 1, VE_SET_EDGE_MODE},       {111, 1, VE_SET_EOL_MODE},
    {112, 1, VE_SET_FOLD_SYMBOLS},    {114, 1, VE_SET_WRAP_MODE},       {115, 1, VE_SET_WRAP_VISUAL},
    {116, 1, VE_SET_FOLDING},         {117, 1, VE_SET_INDENT_GUIDES},   {118, 1, VE_SET_MARGIN},
    {119, 1, VE_SET_READ_ONLY},       {120, 1, VE_SET_USE_TABS},        {121, 1, VE_SET_VIEW_EOL},
    {122, 1, VE_SET_VIEW_LINE_NUMBERS}, {113, 1, VE_SET_VIEW_WHITESPACE},
};

// The two values OnCreate treats apart while it sends the table. Both numbers have to match the
// offsets in the rows of VE_SET_EOL_MODE and VE_SET_VIEW_WHITESPACE.
constexpr uint32_t EOL_MODE_AT = 111;
constexpr uint32_t VIEW_WHITESPACE_AT = 113;

// Rows of the properties: get and set requests (0 none), range, and how each side is handled.
enum : uint32_t {
    F_BOOL = 1,          // the set value is a Boolean
    F_READ_ONLY = 2,     // a set answers 15624
    F_BASE_SET = 4,      // a set goes to the control base
    F_BASE_GET = 8,      // a get goes to the window base
    F_ACTION = 16,       // a get performs the request
    F_PLUS_ONE = 32,     // a get adds 1; a set sends the value less 1
    F_RANGE = 64,        // the set value lies in minimum..maximum
    F_CLAMP = 128,       // the set value is brought into minimum..maximum
    F_TEXT = 256,        // a get answers the request's text
    // The 1 comes from the untouched result 0 plus F_PLUS_ONE, so this flag has to stand together
    // with that one.
    F_ONE_IF_NONE = 512, // 1 without a library
};
// One row drives both directions: PropertyGet sends the get request and PropertySet the set
// request, each shaped by the flags. The limits count only with F_RANGE or F_CLAMP, so a row such
// as EdgeColor with 0, 0 takes any integer, while ClearAllStyles with F_RANGE and 0, 0 takes only
// 0.
struct SProperty {
    uint32_t property;
    uint32_t get;
    uint32_t set;
    int32_t minimum;
    int32_t maximum;
    uint32_t flags;
    int cache;  // index of the cached state, -1 none
};
// Modified, ReadOnly, EolMode, Text and GlobalSettings have no row, because the switches in
// PropertyGet and PropertySet deal with them before the table is searched. SelText has a row for
// reading only; its set is in the switch as well.
constexpr SProperty PROPERTIES[] = {
    {P::ApplySettings, VE_APPLY_SETTINGS, 0, 0, 0, F_BASE_SET, -1},
    {P::CanPaste, VE_CAN_PASTE, 0, 0, 0, F_READ_ONLY, -1},
    {P::CanRedo, VE_CAN_REDO, 0, 0, 0, F_READ_ONLY, 0},
    {P::CanUndo, VE_CAN_UNDO, 0, 0, 0, F_READ_ONLY, 1},
    {P::ClearAllStyles, 0, VE_CLEAR_ALL_STYLES, 0, 0, F_BASE_GET | F_RANGE, -1},
    {P::ConvertEols, 0, VE_CONVERT_EOLS, 0, 2, F_BASE_GET | F_RANGE, -1},
    {P::Copy, VE_COPY, 0, 0, 0, F_ACTION | F_BASE_SET, -1},
    {P::CopyDefaultToAllStyles, 0, VE_COPY_DEFAULT_STYLE, 0, 0, F_BASE_GET | F_RANGE, -1},
    {P::CurrentColumn, VE_GET_COLUMN, 0, 0, 0, F_READ_ONLY | F_PLUS_ONE | F_ONE_IF_NONE, 2},
    {P::CurrentLine, VE_GET_LINE, VE_SET_LINE, 0, 0, F_PLUS_ONE | F_ONE_IF_NONE, 3},
    {P::CurrentPosition, VE_GET_POSITION, VE_SET_POSITION, 0, 0, 0, 4},
    {P::Cut, VE_CUT, 0, 0, 0, F_ACTION | F_BASE_SET, -1},
    {P::FirstVisibleLine, VE_GET_FIRST_VISIBLE_LINE, 0, 0, 0, F_BASE_SET | F_PLUS_ONE | F_ONE_IF_NONE, -1},
    {P::FoldFlags, VE_GET_FOLD_FLAGS, VE_SET_FOLD_FLAGS, 0, 0, 0, -1},
    {P::Folding, VE_GET_FOLDING, VE_SET_FOLDING, 0, 0, F_BOOL, -1},
    {P::FoldSymbols, VE_GET_FOLD_SYMBOLS, VE_SET_FOLD_SYMBOLS, 0, 3, F_RANGE, -1},
    {P::IndentGuides, VE_GET_INDENT_GUIDES, VE_SET_INDENT_GUIDES, 0, 0, F_BOOL, -1},
    {P::IndentWidth, VE_GET_INDENT_WIDTH, VE_SET_INDENT_WIDTH, 0, 100, F_RANGE, -1},
    {P::Language, VE_GET_LANGUAGE, VE_SET_LANGUAGE, 0, 0, 0, -1},
    {P::LineCount, VE_GET_LINE_COUNT, 0, 0, 0, F_READ_ONLY, -1},
    {P::Lines, VE_GET_LINES_ON_SCREEN, 0, 0, 0, F_READ_ONLY, -1},
    {P::Margin, VE_GET_MARGIN, VE_SET_MARGIN, 0, 0, F_BOOL, -1},
    {P::Paste, VE_PASTE, 0, 0, 0, F_ACTION | F_BASE_SET, -1},
    {P::Redo, VE_REDO, 0, 0, 0, F_ACTION | F_BASE_SET, -1},
    {P::RestyleText, VE_RESTYLE, 0, 0, 0, F_ACTION | F_BASE_SET, -1},
    {P::SelectAll, VE_SELECT_ALL, 0, 0, 0, F_ACTION | F_BASE_SET, -1},
    {P::SelLength, VE_GET_SEL_LENGTH, VE_SET_SEL_LENGTH, -1, INT32_MAX, F_RANGE, 6},
    {P::SelStart, VE_GET_SEL_START, VE_SET_SEL_START, -1, INT32_MAX, F_RANGE, -1},
    {P::SelText, VE_GET_SEL_TEXT, 0, 0, 0, F_TEXT, -1},
    {P::TabWidth, VE_GET_TAB_WIDTH, VE_SET_TAB_WIDTH, 0, 100, F_RANGE, -1},
    {P::TextLength, VE_GET_TEXT_LENGTH, 0, 0, 0, F_BASE_SET, 7},
    {P::TextRtf, VE_GET_TEXT_RTF, 0, 0, 0, F_TEXT | F_BASE_SET, -1},
    {P::Undo, VE_UNDO, 0, 0, 0, F_ACTION | F_BASE_SET, -1},
    {P::UseTabs, VE_GET_USE_TABS, VE_SET_USE_TABS, 0, 0, F_BOOL, -1},
    {P::ViewEndOfLines, VE_GET_VIEW_EOL, VE_SET_VIEW_EOL, 0, 0, F_BOOL, -1},
    {P::ViewLinenumbers, VE_GET_VIEW_LINE_NUMBERS, VE_SET_VIEW_LINE_NUMBERS, 0, 0, F_BOOL, -1},
    {P::ViewWhitespace, VE_GET_VIEW_WHITESPACE, VE_SET_VIEW_WHITESPACE, 0, 2, F_RANGE, -1},
    {P::WrapIndent, VE_GET_WRAP_INDENT, VE_SET_WRAP_INDENT, 0, 90, F_RANGE, -1},
    {P::WrapMode, VE_GET_WRAP_MODE, VE_SET_WRAP_MODE, 0, 1, F_RANGE, -1},
    {P::WrapVisualFlags, VE_GET_WRAP_VISUAL, VE_SET_WRAP_VISUAL, 0, 4, F_RANGE, -1},
    {P::Zoom, VE_GET_ZOOM, VE_SET_ZOOM, -10, 150, F_CLAMP, -1},
    {P::EdgeColor, VE_GET_EDGE_COLOR, VE_SET_EDGE_COLOR, 0, 0, 0, -1},
    {P::EdgeColumn, VE_GET_EDGE_COLUMN, VE_SET_EDGE_COLUMN, 0, 200, F_RANGE, -1},
    {P::EdgeMode, VE_GET_EDGE_MODE, VE_SET_EDGE_MODE, 0, 2, F_RANGE, -1},
    {P::SelBackColor, VE_GET_SEL_BACK, VE_SET_SEL_BACK, 0, 0, 0, -1},
    {P::SelForeColor, VE_GET_SEL_FORE, VE_SET_SEL_FORE, 0, 0, 0, -1},
    {P::Utf8Mode, VE_GET_UTF8_MODE, 0, 0, 0, F_READ_ONLY, -1},
};

// The states the poll reports, in its order.
struct SPolledState {
    uint32_t request;
    uint32_t property;
    bool boolean;
    // Added only to the reported number, never to the cached one; it turns a column or line
    // counted from 0 into one counted from 1.
    int32_t add;
};
// The position in this table is also the index into m_cached, and the cache column of PROPERTIES
// and the literal 5 for Modified in PropertyGet rely on it. Moving a row here means changing those
// numbers too.
constexpr SPolledState POLLED[] = {
    {VE_CAN_REDO, P::CanRedo, true, 0},          {VE_CAN_UNDO, P::CanUndo, true, 0},
    {VE_GET_COLUMN, P::CurrentColumn, false, 1}, {VE_GET_LINE, P::CurrentLine, false, 1},
    {VE_GET_POSITION, P::CurrentPosition, false, 0}, {VE_GET_MODIFIED, P::Modified, true, 0},
    {VE_GET_SEL_LENGTH, P::SelLength, false, 0}, {VE_GET_TEXT_LENGTH, P::TextLength, false, 0},
};

// Contains the read-only bit 0x800 besides 0x800000, so that bit of the base's style never
// survives by itself; ApplyDefinition sets it again from m_readOnly alone.
constexpr uint32_t STYLE_CLEARED = 0x800800;
constexpr uint32_t STYLE_ADDED = 0x6309104;
constexpr uint32_t STYLE_READ_ONLY = 0x800;

// A linear search that gives null for a property without a row; both callers then leave the
// property to the base class.
const SProperty* FindProperty(uint32_t property)
{
    for (const SProperty& row : PROPERTIES)
        if (row.property == property)
            return &row;
    return nullptr;
}

// The library's block has 64-bit slots, so a pointer travels as a number. Nothing is copied here:
// the text has to stay alive until the library call returns.
uint64_t Address(const char* text)
{
    return reinterpret_cast<uintptr_t>(text);
}

// A value answered as a Boolean when the caller's value is one, else as an integer.
uint32_t AnswerValue(DskParam* value, int32_t result)
{
    if (value && value->header.format == DSK_FMT_BOOLEAN)
        return SetOutBoolean(value, result != 0);
    return SetOutInteger(value, result);
}

} // namespace

// The load state is kept from here on. OnCreate goes on to make the library's editor only when it
// is 1; with any other value the control still exists, but without an editor behind it.
CVornTextEdit::CVornTextEdit()
{
    SetScrollBarSetting(3);
    m_libraryState = LoadScintillaIface();
    m_pSelf = this;
}

CVornTextEdit::~CVornTextEdit()
{
    // The library's editor goes first, while m_pSelf still names this control, because the call
    // hands over the callback and this address once more.
    if (IsLibraryUsable())
        ScintillaLibrary().destroy(m_pHandle, this, &CVornTextEdit::ScintillaCallback);
    m_pHandle = nullptr;
    if (m_pDrawFont) {
        // Gives back this control's use of the shared font; the font itself belongs to the global
        // font table and must not be deleted here.
        m_pDrawFont->DecRef();
        m_pDrawFont = nullptr;
    }
    for (int index = 2; index < CANVAS_REFS; ++index)
        ReleaseCanvasRef(index);
    // Any later callback of this address is refused.
    m_pSelf = reinterpret_cast<const CVornTextEdit*>(1);
}

// The single way to this editor's handle. Without a usable library it answers VR_OK with the
// result 0, so setting or reading a property on such a control is no error; a caller that must
// tell the cases apart has to ask IsLibraryUsable itself.
uint32_t CVornTextEdit::LibraryCall(uint32_t request, uint32_t wParam, uint64_t* block, int32_t* result)
{
    if (result)
        *result = 0;
    if (!IsLibraryUsable())
        return VR_OK;
    // A request without arguments still gets a full block of zeros, so the library is never handed
    // a null block.
    uint64_t empty[VRNEDIT_BLOCK_SLOTS] = {};
    int32_t value = 0;
    m_lastResult = ScintillaLibrary().call(m_pHandle, this, &CVornTextEdit::ScintillaCallback, request, wParam,
                                           block ? block : empty, &value);
    if (result)
        *result = value;
    return m_lastResult;
}

// Drops the answer code and returns only the number, which is 0 without a usable library. Use
// LibraryCall where a failure has to reach the caller.
int32_t CVornTextEdit::LibraryValue(uint32_t request)
{
    int32_t value = 0;
    LibraryCall(request, 0, nullptr, &value);
    return value;
}

uint32_t CVornTextEdit::ApplyDefinition(const uint8_t* record, uint32_t loadLevel)
{
    // The base has to read the record first, since the style it returns is the one adjusted below.
    uint32_t style = CControl::ApplyDefinition(record, loadLevel);
    UpdateScrollBars();
    // For example, a base style of 0x50000800 loses 0x800 and becomes 0x56309104; with m_readOnly
    // set it ends as 0x56309904.
    style = (style & ~STYLE_CLEARED) | STYLE_ADDED;
    if (m_readOnly)
        style |= STYLE_READ_ONLY;
    return style;
}

uint32_t CVornTextEdit::OnCreate(const uint8_t* record, FormValueReader* reader)
{
    (void)reader;
    SetupScrollBars();
    // A library that did not load is no failure of the creation: the window comes up and the later
    // library calls do nothing.
    if (m_libraryState != 1)
        return VR_OK;
    void* handle = nullptr;
    uint32_t answer = ScintillaLibrary().create(VRNEDIT_VERSION, this, &CVornTextEdit::ScintillaCallback, &handle);
    if (answer != VR_OK) {
        // The failing answer replaces the 1 in m_libraryState, so the state keeps the reason and
        // no longer reads as loaded.
        m_libraryState = answer;
        return answer;
    }
    // Has to be stored before VE_INIT, because LibraryCall sends m_pHandle with each request.
    m_pHandle = handle;
    if ((answer = LibraryCall(VE_INIT, 0)) != VR_OK) {
        m_libraryState = answer;
        return answer;
    }
    // The defaults go in before the record's values, which then override them; without a record
    // the defaults are all the editor gets.
    LibraryCall(VE_DEFAULTS, 0);
    if (!record)
        return VR_OK;
    for (const SDefinitionValue& value : DEFINITION_VALUES) {
        const uint8_t* at = record + value.offset;
        // Two-byte values are widened with their sign and single bytes without: the bytes FF FF
        // give 0xFFFFFFFF, which is -1 as a signed number, while a single byte FF gives 255.
        uint32_t v = value.width == 4   ? FormDefLoad32(at)
                     : value.width == 2 ? static_cast<uint32_t>(static_cast<int16_t>(FormDefLoad16(at)))
                                        : *at;
        // The record's value counts only as off or on, so a 2 is sent as 1, although the
        // ViewWhitespace property takes 0 to 2 at run time.
        if (value.offset == VIEW_WHITESPACE_AT)
            v = v ? 1 : 0;
        // Only the modes 0 to 2 are remembered in m_eolMode; the value goes to the library in
        // either case.
        if (value.offset == EOL_MODE_AT && v <= 2)
            m_eolMode = v;
        LibraryCall(value.request, v);
    }
    return VR_OK;
}

void CVornTextEdit::SetupScrollBars()
{
    // Before the window exists there is nothing to set up; OnCreate calls this again at the right
    // time.
    if (!IsCreated())
        return;
    for (int32_t bar = 0; bar < 2; ++bar) {
        CWindowScrollBar* record = GetScrollBar(bar);
        uint32_t info[SIW_COUNT] = {};
        // A bar without a record gets a starting range of 0 to 1000 at position 0, with a page of
        // 100 and steps of 100 and 20. Minimum and position are named in the mask but not
        // assigned, as the array starts out as zeros.
        if (!record) {
            info[SIW_MASK] = SIF_MIN | SIF_MAX | SIF_PAGE | SIF_LARGE | SIF_SMALL | SIF_POS;
            info[SIW_MAX] = 1000;
            info[SIW_PAGE] = 100;
            info[SIW_LARGE] = 100;
            info[SIW_SMALL] = 20;
            CWindow::SetScrollInfo(bar, info, true);
        } else if (record->GetScrollInfo(info)) {
            // An existing bar keeps its values: they are read and written back unchanged, with the
            // mask widened so that each of them is applied.
            info[SIW_MASK] = SIF_ALL;
            record->SetScrollInfo(info, true);
        }
    }
}

// Compares each polled state with its cached value and notifies only on a difference. Without a
// usable library the states read as 0, apart from Modified under its override.
void CVornTextEdit::ReportStateChanges()
{
    for (size_t i = 0; i < sizeof POLLED / sizeof POLLED[0]; ++i) {
        const SPolledState& state = POLLED[i];
        int32_t value = IsLibraryUsable() ? LibraryValue(state.request) : 0;
        // A program that set Modified to true sees it stay true here, whatever the library says,
        // until the override is dropped.
        if (state.property == P::Modified && m_modifiedOverride)
            value = 1;
        // -1 marks a state not reported yet, so the first poll reports every such entry, even a 0.
        // If the cached column is 4 and the library still says 4, nothing is sent; at 5 the cache
        // takes 5 and the property is reported as 6.
        if (m_cached[i] != -1 && m_cached[i] == value)
            continue;
        m_cached[i] = value;
        if (state.boolean)
            NotifyPropertyChangeBoolean(state.property, value != 0);
        else
            NotifyPropertyChangeInteger(state.property, value + state.add);
    }
}

// Decides whether a change of the text counts as the first one, then posts the events, FirstChange
// ahead of Change.
void CVornTextEdit::ReportModified()
{
    int32_t length = IsLibraryUsable() ? LibraryValue(VE_GET_TEXT_LENGTH) : 0;
    // An empty text makes this change a first one and leaves the flag set for the next. After Text
    // is set, typing one character posts FirstChange and Change, the second character only Change;
    // deleting everything posts FirstChange again, and so does the character typed after that.
    bool first = m_firstChangePending || length == 0;
    m_firstChangePending = length == 0;
    // Tested after the flag is brought up to date, so a read-only editor still tracks whether its
    // text is empty but posts nothing.
    if (m_readOnly)
        return;
    SendFirstChange();
    bool held = AreEventsHeld();
    // Posted, never raised from inside the library's call.
    if (first && !held)
        PostWindowEvent(this, WM_DEFERRED_EVENT, EventNumber::FirstChange, 0);
    if (!held)
        PostWindowEvent(this, WM_DEFERRED_EVENT, EventNumber::Change, 0);
}

// Properties with rules of their own are answered in the switch, the others by their table row.
// When handled comes back false the return value means nothing and GetProperty asks the base.
uint32_t CVornTextEdit::PropertyGet(uint32_t property, DskParam* value, bool& handled)
{
    handled = true;
    const bool usable = IsLibraryUsable();
    // Without a usable library this answers an empty text. A failed fetch returns its code and
    // leaves the caller's value unset.
    auto answerText = [&](uint32_t request, uint32_t wParam) -> uint32_t {
        std::string text;
        if (usable) {
            uint32_t answer = FetchLibraryText(
                [&](char* buffer, int32_t size, int32_t* result) {
                    // The buffer may be null, and the size in the block is then 0, so the library
                    // is never told of room that does not exist.
                    uint64_t block[VRNEDIT_BLOCK_SLOTS] = {Address(buffer), static_cast<uint64_t>(buffer ? size : 0)};
                    return LibraryCall(request, wParam, block, result);
                },
                text);
            if (answer != VR_OK)
                return answer;
        }
        return SetOutText(value, text.c_str());
    };
    switch (property) {
    case P::Modified: {
        int32_t modified = m_modifiedOverride ? 1 : LibraryValue(VE_GET_MODIFIED);
        // The cache takes only what the library really said; an overridden value is left for the
        // poll to report.
        if (!m_modifiedOverride)
            m_cached[5] = modified;
        return AnswerValue(value, modified != 0);
    }
    case P::ReadOnly:
        // The library's state wins over the member and refreshes it; without a library the last
        // value set is answered.
        if (usable)
            m_readOnly = LibraryValue(VE_GET_READ_ONLY) != 0;
        return AnswerValue(value, m_readOnly);
    case P::EolMode:
        return SetOutInteger(value, usable ? LibraryValue(VE_GET_EOL_MODE) : 0);
    case P::Text: {
        int32_t length = LibraryValue(VE_GET_TEXT_LENGTH);
        // The length goes out as an unsigned number, so a negative one is raised to 0 first; -1
        // would otherwise ask for 4294967295 characters.
        return answerText(VE_GET_TEXT, static_cast<uint32_t>(std::max(0, length)));
    }
    case P::GlobalSettings: {
        std::string text;
        if (usable) {
            uint32_t answer = FetchLibraryText(
                [&](char* buffer, int32_t size, int32_t* result) {
                    uint64_t block[VRNEDIT_BLOCK_SLOTS] = {Address(buffer)};
                    // This goes through the library's general entry with the version instead of
                    // the editor's handle, so m_lastResult stays as it was, and the buffer size
                    // travels as an argument rather than in the block.
                    return ScintillaLibrary().appCall(VRNEDIT_VERSION, VE_GET_GLOBAL_SETTINGS,
                                                      buffer ? static_cast<uint32_t>(size) : 0, block, result);
                },
                text);
            if (answer != VR_OK)
                return answer;
        }
        return SetOutText(value, text.c_str());
    }
    default:
        break;
    }
    const SProperty* row = FindProperty(property);
    if (!row || (row->flags & F_BASE_GET)) {
        handled = false;
        return VR_OK;
    }
    if (row->flags & F_TEXT)
        return answerText(row->get, 0);
    int32_t result = 0;
    uint32_t answer = VR_OK;
    if (usable)
        answer = LibraryCall(row->get, 0, nullptr, &result);
    else if (row->flags & F_ONE_IF_NONE)
        result = 0;
    // Stored before the 1 is added, because the poll compares raw numbers. A raw column of 2 is
    // cached as 2 and answered as 3; the next poll finds no difference and does not report what
    // the program has just read.
    if (row->cache >= 0 && usable)
        m_cached[row->cache] = result;
    if (row->flags & F_PLUS_ONE)
        result += 1;
    // Reading such a property has changed the editor, as with Cut or Paste, so the window is
    // redrawn even when the request failed.
    if (row->flags & F_ACTION)
        Refresh();
    if (answer != VR_OK)
        return answer;
    return AnswerValue(value, result);
}

uint32_t CVornTextEdit::GetProperty(uint32_t property, DskParam* value)
{
    bool handled = false;
    uint32_t answer = PropertyGet(property, value, handled);
    return handled ? answer : CControl::GetProperty(property, value);
}

// Mirrors PropertyGet: special cases first, then the table row, and handled false for what the
// base has to set. A value of the wrong kind is refused before any state changes.
uint32_t CVornTextEdit::PropertySet(uint32_t property, DskParam* value, bool& handled)
{
    handled = true;
    switch (property) {
    case P::Modified: {
        bool modified = false;
        if (CommandBoolean(value, 0, &modified) != VR_OK)
            return VR_WRONG_PARAM_TYPE;
        // Setting true pins Modified to true for reads and polls; setting it to false, replacing
        // Text or emptying the undo buffer releases it.
        m_modifiedOverride = modified;
        return LibraryCall(VE_SET_MODIFIED, modified ? 1 : 0);
    }
    case P::ReadOnly: {
        bool readOnly = false;
        if (CommandBoolean(value, 0, &readOnly) != VR_OK)
            return VR_WRONG_PARAM_TYPE;
        // Making a read-only editor writable starts afresh: the next change counts as the first
        // one again.
        if (m_readOnly && !readOnly)
            m_firstChangePending = true;
        m_readOnly = readOnly;
        return LibraryCall(VE_SET_READ_ONLY, readOnly ? 1 : 0);
    }
    case P::EolMode: {
        int32_t mode = 0;
        if (CommandInteger(value, 0, &mode) != VR_OK)
            return VR_WRONG_PARAM_TYPE;
        if (mode < 0 || mode > 2)
            return VR_VTE_OUT_OF_RANGE;
        m_eolMode = static_cast<uint32_t>(mode);
        return LibraryCall(VE_SET_EOL_MODE, m_eolMode);
    }
    case P::Text: {
        const char* text = CommandValueCount(value) > 0 ? CommandText(value, 0) : nullptr;
        // Raised only around this one call, with no return in between, so a failed call cannot
        // leave the reports switched off.
        m_reportsSuppressed = true;
        uint64_t block[VRNEDIT_BLOCK_SLOTS] = {Address(text ? text : "")};
        uint32_t answer = LibraryCall(VE_SET_TEXT, 0, block);
        m_reportsSuppressed = false;
        m_modifiedOverride = false;
        m_firstChangePending = true;
        return answer;
    }
    case P::SelText: {
        const char* text = CommandValueCount(value) > 0 ? CommandText(value, 0) : nullptr;
        // Unlike Text and UpdateSettings, where a missing text stands for an empty one, a
        // replacement of the selection has to be given.
        if (!text)
            return VR_WRONG_PARAM_TYPE;
        uint64_t block[VRNEDIT_BLOCK_SLOTS] = {Address(text)};
        return LibraryCall(VE_REPLACE_SEL, static_cast<uint32_t>(-1), block);
    }
    case P::UpdateSettings: {
        const char* text = CommandValueCount(value) > 0 ? CommandText(value, 0) : nullptr;
        uint64_t block[VRNEDIT_BLOCK_SLOTS] = {Address(text ? text : "")};
        return LibraryCall(VE_UPDATE_SETTINGS, 0, block);
    }
    case P::GlobalSettings:
        return LibraryCall(VE_APPLY_GLOBAL_SETTINGS, 0);
    case P::EmptyUndoBuffer:
        m_modifiedOverride = false;
        return LibraryCall(VE_EMPTY_UNDO, 0);
    default:
        break;
    }
    // The control's own scroll bars are the library's.
    if (property >= 51 && property <= 53)
        return VR_OK;
    const SProperty* row = FindProperty(property);
    // The read-only test comes inside because such rows have no set request: CanPaste is refused
    // here, while FirstVisibleLine, which carries F_BASE_SET, goes on to the base.
    if (!row || (row->flags & F_BASE_SET) || !row->set) {
        if (row && (row->flags & F_READ_ONLY))
            return VR_VTE_READ_ONLY_PROPERTY;
        handled = false;
        return VR_OK;
    }
    int32_t v = 0;
    if (row->flags & F_BOOL) {
        bool b = false;
        if (CommandBoolean(value, 0, &b) != VR_OK)
            return VR_WRONG_PARAM_TYPE;
        v = b ? 1 : 0;
    } else if (CommandInteger(value, 0, &v) != VR_OK) {
        return VR_WRONG_PARAM_TYPE;
    }
    // F_CLAMP corrects and F_RANGE refuses: a Zoom of 200 becomes 150, but a TabWidth of 101 is
    // answered with VR_VTE_OUT_OF_RANGE and the editor keeps its width.
    if (row->flags & F_CLAMP)
        v = std::clamp(v, row->minimum, row->maximum);
    else if ((row->flags & F_RANGE) && (v < row->minimum || v > row->maximum))
        return VR_VTE_OUT_OF_RANGE;
    if (row->flags & F_PLUS_ONE)
        v -= 1;
    return LibraryCall(row->set, static_cast<uint32_t>(v));
}

uint32_t CVornTextEdit::SetProperty(uint32_t property, DskParam* value)
{
    bool handled = false;
    uint32_t answer = PropertySet(property, value, handled);
    if (!handled)
        answer = CControl::SetProperty(property, value);
    // Redraws after each set, also one that failed or went to the base, so the cases of
    // PropertySet need no redraw of their own.
    Refresh();
    return answer;
}
