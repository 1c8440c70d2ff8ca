#pragma once
// The engine's request vocabulary. Values come as wParam; a block holds 32-bit values at 4-byte offsets and
// addresses (texts, buffers, documents) in 8-byte slots. A text answer takes two calls: without a buffer
// the result is the text's length; with the buffer in slot 0 (its capacity in slot 1 when not 0) the text
// is copied with its terminator and the result is the bytes copied. Lines and positions are 0-based.
#include <cstdint>

enum VrnEditRequest : uint32_t {
    VE_ADD_KEYWORDS = 65,          // wParam list 1-9, slot 0 words: added to the list
    VE_UPDATE_SETTINGS = 66,       // slot 0 "name=value" lines: the shared settings, then applied here
    VE_ADD_TEXT = 67,              // wParam 1 replace all, 2 insert at the start, 3 append, 4 as typed at the caret
    VE_APPLY_SETTINGS = 68,        // applies the shared settings to this instance
    VE_BEGIN_LOAD = 69,            // empties the document for a load; result 1 until VE_END_LOAD
    VE_BIND_KEY_COMMAND = 70,      // wParam key code, block @0 command (0 removes the key's binding)
    VE_BIND_KEY_EVENT = 71,        // wParam key code: the key answers VRNEDIT_KEY_EVENT
    VE_BIND_KEY_TEXT = 72,         // wParam key code: the key answers VRNEDIT_KEY_TEXT
    VE_CHAR = 73,                  // wParam a typed character 32-255
    VE_CLEAR_ALL_STYLES = 74,      // every style back to the default style
    VE_CONVERT_EOLS = 75,          // wParam 0 CR LF, 1 CR, 2 LF: every line end of the document
    VE_CONVERT_INDENT = 76,        // wParam 1 leading spaces to tabs, 0 leading tabs to spaces
    VE_COPY_DEFAULT_STYLE = 77,    // the default style's attributes to every style
    VE_COPY = 78,
    VE_CUT = 79,
    VE_REMOVE_KEYWORDS = 80,       // wParam list 1-9, slot 0 words: taken off the list
    VE_EMPTY_UNDO = 82,            // forgets the undo history; the document counts as saved
    VE_END_LOAD = 83,              // ends a load: no undo history, caret at the start, saved
    VE_FIND = 84,                  // search block; result the match's position or -1
    VE_FIND_AGAIN = 86,            // search block @20 direction: the last search again
    VE_FIND_MARK_ALL = 88,         // search block with @28 marker: marks every matching line; result the count
    VE_GET_AUTO_INDENT = 89,
    VE_LIST_KEYS = 90,             // no buffer: the count of values; slot 0 buffer of wParam i32: (key, command) pairs
    VE_CAN_PASTE = 94,
    VE_CAN_REDO = 95,
    VE_CAN_UNDO = 96,
    VE_GET_CARET_FORE = 97,
    VE_GET_CARET_LINE_BACK = 98,
    VE_GET_CARET_PERIOD = 99,
    VE_GET_CARET_WIDTH = 100,
    VE_GET_CLIP_BUFFER = 102,      // wParam buffer 0-31: text
    VE_GET_COORDINATES = 103,      // wParam 0 caret pixel x/y, 1 caret line/column: i32 at @0 and @4; result 1
    VE_GET_COLUMN = 104,
    VE_GET_LINE = 105,
    VE_GET_POSITION = 107,
    VE_GET_DOCUMENT = 108,         // slot 0 receives the document, for VE_SET_DOCUMENT of another instance
    VE_GET_EDGE_COLOR = 109,
    VE_GET_EDGE_COLUMN = 110,
    VE_GET_EDGE_MODE = 111,
    VE_GET_EOL_MODE = 112,
    VE_GET_FIRST_VISIBLE_LINE = 113,
    VE_GET_FOLD_COMPACT = 114,
    VE_GET_FOLD_FLAGS = 115,
    VE_GET_FOLDING = 116,
    VE_GET_FOLD_SYMBOLS = 117,
    VE_GET_GLOBAL_SETTINGS = 118,  // text: the shared settings as "name=value" lines
    VE_GET_INDENT_GUIDES = 119,
    VE_GET_INDENT_WIDTH = 120,
    VE_COMMAND_NAME = 121,         // wParam command, slot 0 buffer (slot 1 capacity, else 128): the name
    VE_COMMAND_NAMES = 122,        // text: "name=number" lines of every command
    VE_GET_LANGUAGE = 124,
    VE_GET_LANGUAGE_NAME = 125,    // wParam language 1 or more (1 is language 0): text
    VE_GET_LINE_COUNT = 126,
    VE_GET_LINE_HEIGHT = 127,      // wParam line: pixels
    VE_GET_LINE_NUMBER_WIDTH = 128,
    VE_GET_LINE_START = 129,       // wParam line: its first position, -1 outside the document
    VE_GET_LINE_TEXT = 131,        // wParam line: text with its line end
    VE_GET_RECORD_NAME = 132,      // text: the last search text
    VE_GET_RECORD = 133,           // text: the recorded keys and characters
    VE_GET_MARKER_LINES = 134,     // block @0 marker, @4 count out, @8 capacity, @16 i32 array: 1-based lines
    VE_GET_MARGIN = 135,
    VE_GET_MARKER_MASK = 136,
    VE_GET_MARKER_MARGIN_WIDTH = 137,
    VE_GET_MODIFIED = 138,
    VE_GET_ONE_SETTING = 139,      // slot 0 name, @8 capacity, slot 2 buffer: a shared setting's value
    VE_GET_OVERTYPE = 140,
    VE_GET_READ_ONLY = 141,
    VE_GET_SEL_BACK = 142,
    VE_GET_SEL_FORE = 143,
    VE_GET_SEL_LENGTH = 144,
    VE_GET_SEL_START = 146,
    VE_GET_SEL_TEXT = 148,
    VE_GET_SMART_INDENT_WORDS = 149,
    VE_GET_STUFF = 150,            // @0 kind, @4 value, @8 capacity, slot 2 buffer: 1 word, 2 line, 3 selection,
                                   // 4 engine name, 5 key listing, 6 the whole text; result the bytes
    VE_GET_STYLE_BITS = 151,
    VE_GET_TAB_WIDTH = 152,
    VE_GET_TEXT = 153,
    VE_GET_TEXT_LENGTH = 154,
    VE_GET_TEXT_RANGE = 155,       // @0 start, @4 end (-1 the end), slot 1 buffer: text
    VE_GET_TEXT_RTF = 158,
    VE_GET_USE_TABS = 159,
    VE_GET_VIEW_EOL = 160,
    VE_GET_VIEW_LINE_NUMBERS = 161,
    VE_GET_VIEW_WHITESPACE = 162,
    VE_GET_LINES_ON_SCREEN = 163,
    VE_GET_UTF8_MODE = 164,        // 0: texts are single-byte
    VE_GET_WORD_AT = 165,          // wParam 0 at the caret, 1 at the mouse: text
    VE_GET_WRAP_INDENT = 166,
    VE_GET_WRAP_MODE = 167,
    VE_GET_WRAP_VISUAL = 168,
    VE_GET_ZOOM = 169,
    VE_CARET_FINDER = 170,         // wParam 1 highlights the caret's line, 0 ends it
    VE_HSCROLL = 171,              // wParam scroll code, @0 value
    VE_INIT = 172,                 // chooses the font and applies the shared settings
    VE_APPLY_GLOBAL_SETTINGS = 173,
    VE_SET_COUPLED = 174,          // wParam 1: display changes go to the partner through the host
    VE_SET_COUPLED_PARTNER = 175,  // wParam 1: this instance is the partner of another
    VE_KEY = 176,                  // wParam virtual key, @0 modifiers (1 Shift, 2 Control, 4 Alt)
    VE_KEYWORD_GROUP = 178,        // slot 0 @0 group, slot 1 language name, @16 list, slot 3 words
    VE_GET_KEYWORD_GROUP = 179,    // slot 0 language name, @8 list, @12 capacity, slot 2 buffer: the words
    VE_MOUSE_DOUBLE = 180,         // wParam key flags (0x100 Alt: a rectangular selection), @0 x, @4 y
    VE_MOUSE_DOWN = 181,
    VE_MOUSE_UP = 182,
    VE_MARKER_ADD = 183,           // wParam line, @0 marker: a handle
    VE_MARKER_TOGGLE = 184,        // wParam line, @0 marker: 1 when set after the call
    VE_MARKER_DELETE = 186,        // wParam line, @0 marker (-1 every marker)
    VE_MARKER_DELETE_ALL = 187,    // wParam marker (-1 every marker) on every line
    VE_MARKER_DELETE_HANDLE = 188, // wParam handle
    VE_MARKER_GET = 189,           // wParam line: its marker mask
    VE_MARKER_LINE_FROM_HANDLE = 190, // wParam handle: its line or -1
    VE_MARKER_LAST_LINE = 191,     // wParam marker: the last line holding it or -1
    VE_MARKER_HANDLE_AT = 192,     // wParam line, @0 marker: the handle there or 0
    VE_MARKER_IS_SET = 193,        // wParam line, @0 marker: 1 or 0
    VE_MARKER_NEXT = 195,          // wParam line, @0 mask: the first line from it holding one, or -1
    VE_MARKER_PREVIOUS = 196,      // likewise backwards
    VE_MOUSE_MOVE = 197,
    VE_CARET_LINE_START = 198,
    VE_CARET_LINE_END = 199,
    VE_PAINT = 200,                // @0 left, @4 top, @8 right, @12 bottom of the clip
    VE_PASTE = 201,
    VE_START_RECORD = 202,
    VE_PLAY_RECORD_TEXT = 203,     // slot 0 recorded text: played
    VE_REDO = 206,
    VE_REPLACE = 208,              // search block: replaces the selected match, finds the next
    VE_REPLACE_ALL = 209,          // search block: result the count
    VE_SIZE = 210,
    VE_RESTYLE = 211,
    VE_SELECT_ALL = 212,
    VE_SET_AUTO_INDENT = 213,
    VE_SET_CARET_FORE = 214,
    VE_SET_CARET_LINE_BACK = 215,
    VE_SET_CARET_PERIOD = 216,
    VE_SET_CARET_WIDTH = 217,
    VE_SET_CLIP_BUFFER = 218,      // wParam buffer 0-31, slot 0 text
    VE_SET_POSITION = 219,
    VE_SET_LINE = 221,             // the caret to the line's start
    VE_SET_DOCUMENT = 222,         // slot 0 a document from VE_GET_DOCUMENT, or 0 for one of its own
    VE_FOCUS = 223,
    VE_SET_EDGE_COLOR = 224,
    VE_SET_EDGE_COLUMN = 225,
    VE_SET_EDGE_MODE = 226,
    VE_SET_EOL_MODE = 227,
    VE_PARTNER_SCROLL = 228,       // wParam first visible line, @0 horizontal offset
    VE_SET_FOLD_COMPACT = 229,
    VE_SET_FOLD_FLAGS = 230,
    VE_SET_FOLDING = 231,
    VE_SET_FOLD_MARGIN_COLOR = 232, // wParam 0 the default colour, 1 the colour at @0
    VE_SET_FOLD_SYMBOLS = 233,
    VE_SET_INDENT_GUIDES = 234,
    VE_SET_INDENT_WIDTH = 235,
    VE_SET_INDICATOR = 236,        // wParam indicator 0-7, @0 style, @4 colour
    VE_SET_KEYWORDS = 237,         // wParam list 1-9, slot 0 words
    VE_CLEAR_KEYWORDS = 238,       // wParam 0: every list emptied
    VE_SET_LANGUAGE = 239,         // 0 plain text, 1 C-like
    VE_SET_LINE_NUMBER_WIDTH = 240,
    VE_SET_RECORD = 241,           // slot 0 text: the recording
    VE_SET_MARKER_STYLE = 242,     // wParam marker, @0 symbol, @4 fore, @8 back
    VE_SET_MARKER_LINES = 243,     // @0 marker, @4 count, @8 capacity, @12 1 clears it elsewhere, @16 array
    VE_SET_MARGIN = 244,
    VE_SET_MARKER_MASK = 245,
    VE_SET_MARKER_MARGIN_WIDTH = 246,
    VE_SET_MODIFIED = 247,         // 0 marks the document saved, 1 modified
    VE_SET_READ_ONLY = 248,
    VE_SET_SEL_BACK = 249,
    VE_SET_SEL_FORE = 250,
    VE_SET_SEL_LENGTH = 251,       // -1 to the end
    VE_SET_SEL_START = 253,        // -1 the end
    VE_REPLACE_SEL = 255,          // slot 0 text
    VE_SET_SMART_INDENT_WORDS = 256,
    VE_SET_STYLE = 257,            // wParam style, slot 0 font, @8 float size, @12 fore, @16 back, @20 bold,
                                   // @24 italic, @28 underline (-1 and -2 keep), @32 unused
    VE_SET_STYLE_BITS = 258,
    VE_SET_TAB_WIDTH = 259,
    VE_SET_TEXT = 260,             // slot 0 text; no undo history
    VE_SET_TEXT_RANGE_STYLE = 261, // @0 start, @4 length, @8 style, @12 unused
    VE_SET_USE_TABS = 263,
    VE_DEFAULTS = 264,             // every setting back to its default
    VE_SET_VIEW_EOL = 265,
    VE_SET_VIEW_LINE_NUMBERS = 266,
    VE_SET_VIEW_WHITESPACE = 267,
    VE_SET_WORD_CHARS = 268,       // slots 0-2: word, space and punctuation characters
    VE_SET_WRAP_INDENT = 269,
    VE_SET_WRAP_MODE = 270,
    VE_SET_WRAP_VISUAL = 271,
    VE_SET_ZOOM = 272,
    VE_PARTNER_CARET_LINE = 273,   // wParam the partner's caret line
    VE_STOP_RECORD = 274,
    VE_PLAY_RECORD = 275,          // wParam times (at least 1)
    VE_TIMER = 276,                // wParam timer id, @0 1 while the left button is down
    VE_UNDO = 277,
    VE_DOCUMENT_START = 279,
    VE_DOCUMENT_END = 280,
    VE_VSCROLL = 281,              // wParam scroll code, @0 value
};

// Commands of the key map (VE_BIND_KEY_COMMAND); 3601 and 3602 are the text and event bindings.
enum VrnEditCommand : uint32_t {
    VEC_CHAR_LEFT = 3001, VEC_CHAR_RIGHT, VEC_LINE_UP, VEC_LINE_DOWN, VEC_LINE_HOME, VEC_LINE_END,
    VEC_PAGE_UP, VEC_PAGE_DOWN, VEC_DOCUMENT_START, VEC_DOCUMENT_END, VEC_WORD_LEFT, VEC_WORD_RIGHT,
    VEC_CHAR_LEFT_EXTEND, VEC_CHAR_RIGHT_EXTEND, VEC_LINE_UP_EXTEND, VEC_LINE_DOWN_EXTEND,
    VEC_LINE_HOME_EXTEND, VEC_LINE_END_EXTEND, VEC_PAGE_UP_EXTEND, VEC_PAGE_DOWN_EXTEND,
    VEC_DOCUMENT_START_EXTEND, VEC_DOCUMENT_END_EXTEND, VEC_WORD_LEFT_EXTEND, VEC_WORD_RIGHT_EXTEND,
    VEC_DELETE_BACK, VEC_DELETE, VEC_NEW_LINE, VEC_TAB, VEC_UNDO, VEC_REDO, VEC_CUT, VEC_COPY, VEC_PASTE,
    VEC_SELECT_ALL, VEC_OVERTYPE, VEC_DELETE_LINE, VEC_CANCEL,
    // A rectangular selection: the caret moves and the anchor's column stays the block's other edge.
    VEC_CHAR_LEFT_RECT, VEC_CHAR_RIGHT_RECT, VEC_LINE_UP_RECT, VEC_LINE_DOWN_RECT,
    VEC_LAST,
    VEC_BOUND_TEXT = 3601,
    VEC_BOUND_EVENT = 3602,
};
