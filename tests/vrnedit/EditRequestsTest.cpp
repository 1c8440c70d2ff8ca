// The engine through its entry points, as the client drives it: texts in two calls, keys and the key map,
// search, the raw message whitelist, coupled documents, the application's keyword lists in the paint, and
// the answers to what it does not know.
#include "EditTestHost.h"

#include "vomos/VomLog.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

namespace {

constexpr uint32_t SHIFT = 1;
constexpr uint32_t CONTROL = 2;

std::vector<std::string> g_logged;

// The sink has no lock around the list, so a test that captures the log must not log from several
// threads at once.
void Capture(VomLogLevel, const char*, const char* text)
{
    g_logged.push_back(text);
}

// Redirects the log into g_logged for as long as the object lives. The old sink is saved before
// the new one is set and put back by the destructor, so a test that leaves early through an ASSERT
// restores it too. Copying is forbidden because each copy would restore the sink again.
class CLogCapture {
public:
    CLogCapture() : m_previous(vomGetLogSink()) { g_logged.clear(); vomSetLogSink(&Capture); }
    ~CLogCapture() { vomSetLogSink(m_previous); }
    CLogCapture(const CLogCapture&) = delete;
    CLogCapture& operator=(const CLogCapture&) = delete;

private:
    VomLogSink m_previous;
};

TEST(EditRequests, TextsComeInTwoCallsAndEditsAnswerTheirState)
{
    CEditTestHost host;
    ASSERT_EQ(host.CallText(VE_SET_TEXT, 0, "first\r\nsecond\nthird"), VRNEDIT_OK);
    EXPECT_EQ(host.DocumentText(), "first\r\nsecond\nthird");
    EXPECT_EQ(host.Value(VE_GET_LINE_COUNT), 3);
    EXPECT_EQ(host.Text(VE_GET_LINE_TEXT, 1), "second\n");
    EXPECT_EQ(host.Value(VE_GET_LINE_START, 2), 14);
    EXPECT_EQ(host.Value(VE_GET_LINE_START, 3), -1);
    EXPECT_EQ(host.Call(VE_GET_LINE_TEXT, 7), VRNEDIT_BAD_VALUE);
    // Setting the whole text leaves nothing to undo, unlike the additions below.
    EXPECT_EQ(host.Value(VE_CAN_UNDO), 0);

    struct SAddCase {
        uint32_t mode;
        const char* expected;
    } adds[] = {{3, "first\r\nsecond\nthird!"}, {2, "!first\r\nsecond\nthird!"}, {1, "!"}, {4, "!!"}};
    // Each case works on the result of the one before, so their order matters: mode 3 appends,
    // mode 2 puts the text in front, and mode 1 replaces everything, which leaves a single "!" for
    // mode 4 to add to.
    for (const auto& c : adds) {
        ASSERT_EQ(host.CallText(VE_ADD_TEXT, c.mode, "!"), VRNEDIT_OK);
        EXPECT_EQ(host.DocumentText(), c.expected) << c.mode;
    }
    EXPECT_EQ(host.CallText(VE_ADD_TEXT, 5, "!"), VRNEDIT_BAD_VALUE);
    // A missing block has its own answer, distinct from the one for a bad mode.
    EXPECT_EQ(host.Call(VE_ADD_TEXT, 4, nullptr), VRNEDIT_NO_BLOCK);
    EXPECT_EQ(host.Value(VE_CAN_UNDO), 1);
    EXPECT_EQ(host.Value(VE_GET_MODIFIED), 1);
    EXPECT_GT(host.m_changes, 0);

    // A buffer smaller than the text gets what fits and its terminator.
    char small[4] = {'x', 'x', 'x', 'x'};
    // The first slot holds the buffer's address and the second its capacity. A capacity of 3
    // leaves room for two characters and the terminator, and the count returned leaves the
    // terminator out.
    uint64_t block[VRNEDIT_BLOCK_SLOTS] = {reinterpret_cast<uintptr_t>(small), 3};
    int32_t copied = 0;
    host.CallText(VE_SET_TEXT, 0, "abcdef");
    host.Call(VE_GET_TEXT, 6, block, &copied);
    EXPECT_EQ(copied, 2);
    EXPECT_STREQ(small, "ab");
}

TEST(EditRequests, KeysEditMoveSelectAndUndo)
{
    CEditTestHost host;
    // Makes Enter insert a bare LF; the offsets below rely on a line end of one byte.
    host.Call(VE_SET_EOL_MODE, 2);
    host.Type("abc");
    EXPECT_EQ(host.Key(13), VRNEDIT_HANDLED);
    host.Type("de");
    EXPECT_EQ(host.DocumentText(), "abc\nde");
    EXPECT_EQ(host.Value(VE_GET_LINE), 1);
    EXPECT_EQ(host.Value(VE_GET_COLUMN), 2);

    // Each move starts from the selection left by the one before. The caret begins at 6 and goes
    // to 5 and 4 with the anchor still at 6; Shift+Up then takes it to 0, so the selection runs
    // from 0 over 6 characters.
    struct SKeyCase {
        uint32_t key;
        uint32_t modifiers;
        int32_t selStart;
        int32_t selLength;
    } moves[] = {
        {37, SHIFT, 5, 1},          // Shift+Left selects one
        {37, SHIFT, 4, 2},          // and another
        {38, SHIFT, 0, 6},          // Shift+Up keeps the anchor
        {39, 0, 6, 0},              // Right collapses to the selection's end
        {36, CONTROL, 0, 0},        // Ctrl+Home
        {39, CONTROL | SHIFT, 0, 3},  // Ctrl+Shift+Right: a word
    };
    for (const auto& c : moves) {
        EXPECT_EQ(host.Key(c.key, c.modifiers), VRNEDIT_HANDLED);
        EXPECT_EQ(host.Value(VE_GET_SEL_START), c.selStart) << c.key << "/" << c.modifiers;
        EXPECT_EQ(host.Value(VE_GET_SEL_LENGTH), c.selLength) << c.key << "/" << c.modifiers;
    }
    EXPECT_EQ(host.Text(VE_GET_SEL_TEXT), "abc");
    host.Type("X");
    EXPECT_EQ(host.DocumentText(), "X\nde");
    // Typing over a selection is one step: a single undo removes the X and brings back "abc".
    EXPECT_EQ(host.Key('Z', CONTROL), VRNEDIT_HANDLED);
    EXPECT_EQ(host.DocumentText(), "abc\nde");
    EXPECT_EQ(host.Key('Z', CONTROL), VRNEDIT_HANDLED);
    // Enter ended the typing run, so this undo takes away "de" but leaves the line break and
    // "abc".
    EXPECT_EQ(host.DocumentText(), "abc\n");
    EXPECT_EQ(host.Key('Y', CONTROL), VRNEDIT_HANDLED);
    EXPECT_EQ(host.DocumentText(), "abc\nde");

    // Cut and paste go through the host's clipboard.
    host.Key('A', CONTROL);
    host.Key('X', CONTROL);
    EXPECT_EQ(host.m_clipboard, "abc\nde");
    EXPECT_EQ(host.DocumentText(), "");
    // The first paste leaves the caret behind its text, so the second one follows it instead of
    // replacing it.
    host.Key('V', CONTROL);
    host.Key('V', CONTROL);
    EXPECT_EQ(host.DocumentText(), "abc\ndeabc\nde");

    // A read-only document refuses edits.
    host.Call(VE_SET_READ_ONLY, 1);
    EXPECT_EQ(host.Call(VE_CHAR, 'q'), VRNEDIT_READ_ONLY);
    // Only the text is checked for Backspace, since the key's answer is not what matters here; the
    // character request above reports the refusal itself.
    host.Key(8);
    EXPECT_EQ(host.DocumentText(), "abc\ndeabc\nde");
}

TEST(EditRequests, RectangularSelectionsTakeAColumnOfEveryLine)
{
    constexpr uint32_t ALT = 4;
    CEditTestHost host;
    host.Call(VE_INIT, 0);
    host.Call(VE_SIZE, 0);
    host.Call(VE_SET_EOL_MODE, 2);
    host.CallText(VE_SET_TEXT, 0, "abcdef\nghijkl\nmnopqr\n");
    host.Call(VE_SET_POSITION, 1);
    // Alt+Shift+Down twice and Right twice: columns 1 to 3 of three lines.
    for (uint32_t key : {40u, 40u, 39u, 39u})
        EXPECT_EQ(host.Key(key, ALT | SHIFT), VRNEDIT_HANDLED);
    EXPECT_EQ(host.Text(VE_GET_SEL_TEXT), "bc\nhi\nno");
    EXPECT_EQ(host.Key(46), VRNEDIT_HANDLED);  // Delete takes the block
    EXPECT_EQ(host.DocumentText(), "adef\ngjkl\nmpqr\n");
    // After the deletion the caret stands at the block's upper left corner.
    EXPECT_EQ(host.Value(VE_GET_POSITION), 1);
    // The deletion touched three lines, yet one undo has to restore them all.
    host.Call(VE_UNDO, 0);
    EXPECT_EQ(host.DocumentText(), "abcdef\nghijkl\nmnopqr\n");

    // A plain move ends the rectangle; an Alt drag of the mouse makes one again.
    auto caretPoint = [&](int32_t position, int32_t* at) {
        host.Call(VE_SET_POSITION, static_cast<uint32_t>(position));
        uint64_t block[VRNEDIT_BLOCK_SLOTS] = {};
        host.Call(VE_GET_COORDINATES, 0, block);
        // The two coordinates are 32-bit values that share the first 64-bit slot, so they are
        // copied as bytes and not read slot by slot.
        std::memcpy(at, block, 2 * sizeof(int32_t));
    };
    int32_t from[2] = {};
    int32_t to[2] = {};
    caretPoint(9, to);    // line 2, column 2
    caretPoint(0, from);
    // Half a line height moves the point well inside its row, so the hit does not depend on how
    // the row's upper edge is treated.
    to[1] += host.Value(VE_GET_LINE_HEIGHT) / 2;
    from[1] += 1;
    uint64_t block[VRNEDIT_BLOCK_SLOTS] = {};
    std::memcpy(block, from, sizeof from);
    host.Call(VE_MOUSE_DOWN, 0x101, block);
    std::memcpy(block, to, sizeof to);
    host.Call(VE_MOUSE_MOVE, 0x101, block);
    host.Call(VE_MOUSE_UP, 0x100, block);
    EXPECT_EQ(host.Text(VE_GET_SEL_TEXT), "ab\ngh");
    host.Key(37);
    EXPECT_EQ(host.Text(VE_GET_SEL_TEXT), "");
}

TEST(EditRequests, KeyMapLooksUpBindingsAndListsThem)
{
    CEditTestHost host;
    // A key is packed with its modifiers in the high 16 bits and the key code in the low ones, so
    // Ctrl+T is 2 * 65536 + 84 = 131156.
    host.Call(VE_BIND_KEY_TEXT, CONTROL << 16 | 'T');
    host.Call(VE_BIND_KEY_EVENT, 112);
    uint64_t block[VRNEDIT_BLOCK_SLOTS] = {VEC_SELECT_ALL};
    EXPECT_EQ(host.Call(VE_BIND_KEY_COMMAND, CONTROL << 16 | 'Q', block), VRNEDIT_OK);
    block[0] = 12345;
    EXPECT_EQ(host.Call(VE_BIND_KEY_COMMAND, CONTROL << 16 | 'R', block), VRNEDIT_BAD_VALUE);
    // Command 0 takes away the built-in binding of Ctrl+Z. The key then answers VRNEDIT_OK,
    // meaning that it was not handled, and must also be gone from the list below.
    block[0] = 0;
    host.Call(VE_BIND_KEY_COMMAND, CONTROL << 16 | 'Z', block);

    // A lookup needs the exact modifiers: Ctrl+Shift+T does not find the binding of Ctrl+T. Ctrl+Y
    // shows that removing one built-in binding leaves the others in place.
    struct SCase {
        uint32_t key;
        uint32_t modifiers;
        uint32_t answer;
    } cases[] = {
        {'T', CONTROL, VRNEDIT_KEY_TEXT}, {112, 0, VRNEDIT_KEY_EVENT}, {'Q', CONTROL, VRNEDIT_HANDLED},
        {'Z', CONTROL, VRNEDIT_OK},       {'Y', CONTROL, VRNEDIT_HANDLED}, {'A', 0, VRNEDIT_OK},
        {'T', CONTROL | SHIFT, VRNEDIT_OK},
    };
    for (const auto& c : cases)
        EXPECT_EQ(host.Key(c.key, c.modifiers), c.answer) << c.key << "/" << c.modifiers;

    // Called without a block, the request answers how many integers the list needs, which is twice
    // the number of bindings. The second call fills a buffer of that size.
    int32_t values = host.Value(VE_LIST_KEYS);
    ASSERT_GT(values, 0);
    std::vector<int32_t> pairs(static_cast<size_t>(values));
    uint64_t list[VRNEDIT_BLOCK_SLOTS] = {reinterpret_cast<uintptr_t>(pairs.data())};
    int32_t filled = 0;
    host.Call(VE_LIST_KEYS, static_cast<uint32_t>(values), list, &filled);
    EXPECT_EQ(filled, values);
    bool text = false;
    bool undo = false;
    // The list alternates between packed key and command, so the loop goes in steps of two and
    // never reads past the end.
    for (size_t i = 0; i + 1 < pairs.size(); i += 2) {
        text |= pairs[i] == static_cast<int32_t>(CONTROL << 16 | 'T') && pairs[i + 1] == VEC_BOUND_TEXT;
        undo |= pairs[i] == static_cast<int32_t>(CONTROL << 16 | 'Z');
    }
    EXPECT_TRUE(text);
    EXPECT_FALSE(undo);

    char name[128] = {};
    uint64_t nameBlock[VRNEDIT_BLOCK_SLOTS] = {reinterpret_cast<uintptr_t>(name)};
    int32_t length = 0;
    host.Call(VE_COMMAND_NAME, VEC_UNDO, nameBlock, &length);
    EXPECT_STREQ(name, "Undo");
    EXPECT_EQ(length, 4);
    // An unknown command gives a name of length 0 instead of the earlier length of 4.
    host.Call(VE_COMMAND_NAME, 9999, nameBlock, &length);
    EXPECT_EQ(length, 0);
}

// The 40-byte search block.
struct SSearchBlock {
    // The slots start as zeros, so fields not set by the constructor, such as the marker number at
    // byte 28, are 0 until a test fills them in.
    uint64_t slots[VRNEDIT_BLOCK_SLOTS] = {};
    // Packs the three integers at bytes 16, 20 and 24, behind the two addresses. Only the
    // addresses are stored, so both strings must outlive the block.
    SSearchBlock(const char* text, const char* replacement, int32_t flags, int32_t direction, int32_t scope)
    {
        slots[0] = reinterpret_cast<uintptr_t>(text);
        slots[1] = reinterpret_cast<uintptr_t>(replacement);
        auto* bytes = reinterpret_cast<char*>(slots);
        std::memcpy(bytes + 16, &flags, 4);
        std::memcpy(bytes + 20, &direction, 4);
        std::memcpy(bytes + 24, &scope, 4);
        bytes[32] = 1;
    }
};

TEST(EditRequests, FindsForwardBackwardByCaseAndWordAndReplaces)
{
    CEditTestHost host;
    // "cat" in any case occurs at 0, 4, 11 and 15, and the one at 11 is inside "concat". The cases
    // below differ in which of these the caret, flags, direction and scope let through.
    host.CallText(VE_SET_TEXT, 0, "Cat cat concat cat");
    struct SCase {
        const char* name;
        int32_t caret;
        int32_t flags;
        int32_t direction;
        int32_t scope;
        int32_t found;
    } cases[] = {
        {"forward, any case", 1, 0, 1, 0, 4},
        {"from the start", 10, 0, 0, 0, 0},
        {"match case", 0, 1, 1, 0, 4},
        {"whole word skips concat", 5, 2, 1, 0, 15},
        {"backward", 14, 0, -1, 0, 11},
        {"nothing further", 16, 0, 1, 0, -1},
        {"wraps around", 16, 0, 1, 1, 0},
    };
    for (const auto& c : cases) {
        // A successful search moves the selection, so each case has to place the caret again.
        host.Call(VE_SET_POSITION, static_cast<uint32_t>(c.caret));
        SSearchBlock search("cat", nullptr, c.flags, c.direction, c.scope);
        int32_t result = 0;
        // Finding nothing is not an error: the request still answers VRNEDIT_OK and only the
        // result is -1.
        EXPECT_EQ(host.Call(VE_FIND, 0, search.slots, &result), VRNEDIT_OK) << c.name;
        EXPECT_EQ(result, c.found) << c.name;
        if (c.found >= 0) {
            EXPECT_EQ(host.Value(VE_GET_SEL_START), c.found) << c.name;
        }
    }
    SSearchBlock empty("", nullptr, 0, 1, 0);
    EXPECT_EQ(host.Call(VE_FIND, 0, empty.slots), VRNEDIT_BAD_VALUE);

    SSearchBlock all("cat", "dog", 1, 1, 0);
    int32_t count = 0;
    host.Call(VE_REPLACE_ALL, 0, all.slots, &count);
    // Matching case leaves "Cat" alone but not the end of "concat", because whole words were not
    // asked for. One undo takes back all three replacements.
    EXPECT_EQ(count, 3);
    EXPECT_EQ(host.DocumentText(), "Cat dog condog dog");
    host.Call(VE_UNDO, 0);
    EXPECT_EQ(host.DocumentText(), "Cat cat concat cat");

    SSearchBlock mark("cat", nullptr, 0, 1, 0);
    host.CallText(VE_SET_TEXT, 0, "cat\nno\ncat cat\n");
    int32_t marker = 3;
    std::memcpy(reinterpret_cast<char*>(mark.slots) + 28, &marker, 4);
    host.Call(VE_FIND_MARK_ALL, 0, mark.slots, &count);
    EXPECT_EQ(count, 3);
    EXPECT_EQ(host.Value(VE_MARKER_GET, 0), 8);
    EXPECT_EQ(host.Value(VE_MARKER_GET, 1), 0);
    EXPECT_EQ(host.Value(VE_MARKER_GET, 2), 8);
}

TEST(EditRequests, RegularExpressionsFindReplaceAndStopWithinTheirBudget)
{
    constexpr int32_t REGEX = 4;
    CEditTestHost host;
    host.CallText(VE_SET_TEXT, 0, "int a1 = 10;\nlong b22 = 200;\n");
    // The caret at 3 is in the middle of the first line, so "^[a-z]+" must pass over the a at 4
    // and match at 13, where the next line starts. The backward match at 18 is three long and ends
    // at 21, past the caret at 20: its start has to lie before the caret, not its end.
    struct SCase {
        const char* name;
        const char* pattern;
        int32_t caret;
        int32_t direction;
        int32_t found;
        int32_t length;
    } cases[] = {
        {"digits forward", "[0-9]+", 0, 1, 5, 1},
        {"the next line's word at its start", "^[a-z]+", 3, 1, 13, 4},
        {"backward", "[a-z][0-9]+", 20, -1, 18, 3},
        {"nothing before", "long", 5, -1, -1, 0},
    };
    for (const auto& c : cases) {
        host.Call(VE_SET_POSITION, static_cast<uint32_t>(c.caret));
        SSearchBlock search(c.pattern, nullptr, REGEX, c.direction, 0);
        int32_t result = 0;
        EXPECT_EQ(host.Call(VE_FIND, 0, search.slots, &result), VRNEDIT_OK) << c.name;
        EXPECT_EQ(result, c.found) << c.name;
        if (c.found >= 0) {
            EXPECT_EQ(host.Value(VE_GET_SEL_START), c.found) << c.name;
            EXPECT_EQ(host.Value(VE_GET_SEL_LENGTH), c.length) << c.name;
        }
    }
    SSearchBlock numbers("[0-9]+", "N", REGEX, 1, 0);
    int32_t count = 0;
    ASSERT_EQ(host.Call(VE_REPLACE_ALL, 0, numbers.slots, &count), VRNEDIT_OK);
    // The numbers 1, 10, 22 and 200 are each replaced whole, not digit by digit.
    EXPECT_EQ(count, 4);
    EXPECT_EQ(host.DocumentText(), "int aN = N;\nlong bN = N;\n");
    // Adding 1 to the flags makes the pattern match case, so the n in "int" and "long" stays. The
    // empty replacement also shows that the pass goes on correctly when matches shrink to nothing.
    SSearchBlock erase("N", "", REGEX | 1, 1, 0);
    ASSERT_EQ(host.Call(VE_REPLACE_ALL, 0, erase.slots, &count), VRNEDIT_OK);
    EXPECT_EQ(count, 4);

    CLogCapture log;
    SSearchBlock malformed("(int", nullptr, REGEX, 1, 0);
    EXPECT_EQ(host.Call(VE_FIND, 0, malformed.slots), VRNEDIT_BAD_VALUE);
    // A pattern that keeps a hundred threads alive over a long line spends the request's budget.
    std::string many = "(";
    // Builds a hundred equal alternatives, "(a|a|...|a)*x". The line has no x, so the search can
    // never succeed and has to follow the alternatives across 600000 characters until the budget
    // runs out.
    for (int i = 0; i < 100; ++i)
        many += i ? "|a" : "a";
    many += ")*x";
    host.CallText(VE_SET_TEXT, 0, std::string(600000, 'a'));
    SSearchBlock costly(many.c_str(), nullptr, REGEX, 0, 0);
    int32_t result = 0;
    EXPECT_EQ(host.Call(VE_FIND, 0, costly.slots, &result), VRNEDIT_BAD_VALUE);
    EXPECT_EQ(result, -1);
    // One message comes from the malformed pattern and one from the spent budget. ASSERT is needed
    // here because the next line reads the second entry.
    ASSERT_EQ(g_logged.size(), 2u);
    EXPECT_NE(g_logged[1].find("stopped"), std::string::npos) << g_logged[1];
}

TEST(EditRequests, RawMessagesTakeOnlyIntegerRequests)
{
    CEditTestHost host;
    host.CallText(VE_SET_TEXT, 0, "abc\ndef");
    CLogCapture log;
    int64_t result = 0;
    // Raw messages carry bare integers, so a request that would take one of them for an address is
    // refused, even though the same request works through its block elsewhere.
    struct SCase {
        uint32_t message;
        int64_t wParam;
        int64_t lParam;
        uint32_t answer;
    } cases[] = {
        {VE_GET_TEXT_LENGTH, 0, 0, VRNEDIT_OK},
        {VE_SET_POSITION, 5, 0, VRNEDIT_OK},
        {VE_MARKER_ADD, 1, 2, VRNEDIT_OK},
        {VE_GET_TEXT, 7, 0x1000, VRNEDIT_BAD_VALUE},        // would write at an address
        {VE_ADD_TEXT, 3, 0x1000, VRNEDIT_BAD_VALUE},        // would read at an address
        {VE_SET_DOCUMENT, 0, 0x1000, VRNEDIT_BAD_VALUE},
        {VE_PAINT, 0, 0, VRNEDIT_BAD_VALUE},
        {9999, 0, 0, VRNEDIT_BAD_VALUE},
        {VE_SET_TAB_WIDTH, int64_t(1) << 40, 0, VRNEDIT_BAD_VALUE},  // not a plain integer
    };
    for (const auto& c : cases) {
        size_t before = g_logged.size();
        EXPECT_EQ(scintilla_DirectCall(host.Handle(), &host, nullptr, c.message, c.wParam, c.lParam, &result),
                  c.answer)
            << c.message;
        // Each refusal is logged exactly once and an accepted message not at all. Counting from
        // the size before the call keeps the cases independent.
        EXPECT_EQ(g_logged.size() - before, c.answer == VRNEDIT_OK ? 0u : 1u) << c.message;
    }
    EXPECT_EQ(host.Value(VE_GET_POSITION), 5);
    EXPECT_EQ(host.Value(VE_MARKER_GET, 1), 4);
    EXPECT_EQ(host.DocumentText(), "abc\ndef");
}

TEST(EditRequests, UnknownRequestsAndHandlesAnswerTheirCodes)
{
    CEditTestHost host;
    CLogCapture log;
    EXPECT_EQ(host.Call(81, 0), VRNEDIT_UNKNOWN_REQUEST);
    EXPECT_EQ(host.Call(99999, 0), VRNEDIT_UNKNOWN_REQUEST);
    EXPECT_EQ(g_logged.size(), 2u);
    EXPECT_EQ(scintilla_AppCall(VRNEDIT_VERSION, 5, 0, nullptr, nullptr), VRNEDIT_UNKNOWN_REQUEST);
    EXPECT_EQ(g_logged.size(), 3u);

    int other = 0;
    int32_t result = 0;
    // The address is that of a plain int, so the handle has to be recognised as foreign before
    // anything behind it is used as an instance.
    EXPECT_EQ(scintilla_VTECall(&other, &host, nullptr, VE_GET_TEXT_LENGTH, 0, nullptr, &result), VRNEDIT_BAD_HANDLE);
    // The handle starts out non-null, so the check for null proves that a refused creation clears
    // it.
    void* handle = &other;
    EXPECT_EQ(scintilla_Create(109, &host, nullptr, &handle), VRNEDIT_BAD_VERSION);
    EXPECT_EQ(handle, nullptr);
    EXPECT_EQ(scintilla_AppCall(109, VE_GET_GLOBAL_SETTINGS, 0, nullptr, nullptr), VRNEDIT_BAD_VERSION);
    scintilla_Delete(&other, nullptr, nullptr);  // not an instance: left alone
}

TEST(EditRequests, CoupledEditorsShareOneDocument)
{
    CEditTestHost first;
    CEditTestHost second;
    first.CallText(VE_SET_TEXT, 0, "shared\n");
    uint64_t block[VRNEDIT_BLOCK_SLOTS] = {};
    // The block receives a reference to the document in its first slot, and the same block is
    // handed to the second editor unchanged.
    ASSERT_EQ(first.Call(VE_GET_DOCUMENT, 0, block), VRNEDIT_OK);
    ASSERT_NE(block[0], 0u);
    ASSERT_EQ(second.Call(VE_SET_DOCUMENT, 0, block), VRNEDIT_OK);
    EXPECT_EQ(second.DocumentText(), "shared\n");

    second.Call(VE_SET_POSITION, 6);
    first.Call(VE_SET_POSITION, 0);
    first.Type(">>");
    EXPECT_EQ(second.DocumentText(), ">>shared\n");
    // The caret stood at 6, and two characters inserted before it move it to 8, although the edit
    // came from the other editor. That edit also reaches the second host as a change.
    EXPECT_EQ(second.Value(VE_GET_POSITION), 8);  // its caret stays behind the same text
    EXPECT_GT(second.m_changes, 0);
    // The undo history belongs to the document and not to an editor, so the second can undo what
    // was typed in the first. Both ">" go in one step because they were typed in a row.
    second.Call(VE_UNDO, 0);
    EXPECT_EQ(first.DocumentText(), "shared\n");

    // A value that is not a known document has to be refused, even though it is a valid address.
    uint64_t forged[VRNEDIT_BLOCK_SLOTS] = {reinterpret_cast<uintptr_t>(&forged)};
    EXPECT_EQ(second.Call(VE_SET_DOCUMENT, 0, forged), VRNEDIT_BAD_VALUE);
    // A zero in the first slot gives the editor an empty document of its own, while the first
    // editor keeps the shared text.
    uint64_t own[VRNEDIT_BLOCK_SLOTS] = {};
    second.Call(VE_SET_DOCUMENT, 0, own);
    EXPECT_EQ(second.DocumentText(), "");
    EXPECT_EQ(first.DocumentText(), "shared\n");
}

TEST(EditRequests, PaintColoursTheApplicationsKeywords)
{
    CEditTestHost host;
    std::string language = "c";
    std::string words = "int return";
    // The block holds only addresses, so the language and word strings are kept in variables that
    // outlive the call.
    uint64_t group[VRNEDIT_BLOCK_SLOTS] = {1, reinterpret_cast<uintptr_t>(language.c_str()), 0,
                                           reinterpret_cast<uintptr_t>(words.c_str())};
    int32_t result = 0;
    ASSERT_EQ(scintilla_AppCall(VRNEDIT_VERSION, VE_KEYWORD_GROUP, 0, group, &result), VRNEDIT_OK);
    host.Call(VE_INIT, 0);
    host.Call(VE_SET_LANGUAGE, 1);
    host.CallText(VE_SET_TEXT, 0, "int x; // note\nreturn x;");
    host.Paint();
    // Looks for a drawn run whose text is exactly the one given and returns the colour of the
    // first. The wider return type keeps -1, for a text never drawn, apart from any colour.
    auto colourOf = [&](const std::string& text) -> int64_t {
        for (const SDrawnText& drawn : host.m_drawn)
            if (drawn.text == text)
                return drawn.fore;
        return -1;
    };
    EXPECT_EQ(colourOf("int"), 0xFF0000);
    EXPECT_EQ(colourOf("return"), 0xFF0000);
    EXPECT_EQ(colourOf("x"), 0x000000);
    EXPECT_EQ(colourOf("// note"), 0x008000);
    EXPECT_EQ(colourOf("1"), 0x808080);  // the line numbers
    EXPECT_EQ(colourOf("2"), 0x808080);

    // The list read back as the application holds it.
    char buffer[64] = {};
    // Here the address of the buffer is in the third slot. Its capacity is a 32-bit value at byte
    // 12, in the second half of slot 1, and is therefore copied in separately.
    uint64_t read[VRNEDIT_BLOCK_SLOTS] = {reinterpret_cast<uintptr_t>(language.c_str()), 0,
                                          reinterpret_cast<uintptr_t>(buffer)};
    int32_t capacity = sizeof buffer;
    std::memcpy(reinterpret_cast<char*>(read) + 12, &capacity, 4);
    scintilla_AppCall(VRNEDIT_VERSION, VE_GET_KEYWORD_GROUP, 0, read, &result);
    EXPECT_STREQ(buffer, "int return");
}

// Instances of two applications' threads share the application's lists and settings.
TEST(EditRequests, InstancesOnSeveralThreadsShareTheApplicationsSettings)
{
    // Each thread creates and uses an instance of its own, so only the application's settings are
    // shared. Both write tab.width, with 5 or 6, and whichever comes last wins; that value is
    // therefore not checked.
    auto work = [](int n) {
        CEditTestHost host;
        std::string setting = "tab.width=" + std::to_string(4 + n) + "\nowner" + std::to_string(n) + "=1\n";
        for (int i = 0; i < 50; ++i) {
            host.CallText(VE_UPDATE_SETTINGS, 0, setting);
            host.Type("ab");
            host.Paint();
        }
        // Fifty rounds of two characters give 100, so neither thread's text may leak into the
        // other's document.
        EXPECT_EQ(host.Value(VE_GET_TEXT_LENGTH), 100);
    };
    std::thread a(work, 1);
    std::thread b(work, 2);
    // Both threads must have finished before the settings are read, or the second owner's entry
    // might not be there yet.
    a.join();
    b.join();
    char buffer[256] = {};
    uint64_t block[VRNEDIT_BLOCK_SLOTS] = {reinterpret_cast<uintptr_t>(buffer)};
    int32_t length = 0;
    scintilla_AppCall(VRNEDIT_VERSION, VE_GET_GLOBAL_SETTINGS, sizeof buffer, block, &length);
    // Finding both entries shows that an update merges its keys into the shared settings and does
    // not replace those set by the other thread.
    EXPECT_NE(std::string(buffer).find("owner1=1\n"), std::string::npos);
    EXPECT_NE(std::string(buffer).find("owner2=1\n"), std::string::npos);
}

}  // namespace
