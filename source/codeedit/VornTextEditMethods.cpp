// The code editor's methods: each checks its items in order, fills a request block and hands it to the
// editing library; files, key bindings and named settings are the control's own.
#include "codeedit/CVornTextEdit.h"

#include <cstring>
#include <string>

#include "VornTextEditMethodItems.h"
#include "VornTextEditText.h"
#include "applic/RequestValues.h"
#include "codeedit/VornTextEditLibrary.h"
#include "general/ResultCodes.h"
#include "vomutil/DskParam.h"
#include "vrnedit/VrnEditRequests.h"

namespace {

// The search block: text, replacement, the 0-5 value, the direction, the 0-3 value, the marker, the
// Booleans as bytes.
struct SSearchBlock {
    // The slots start as zero, so whatever a method does not set goes out as null, 0 or false.
    uint64_t slots[VRNEDIT_BLOCK_SLOTS] = {};
    // Fills bytes 0 to 27: two addresses, then three integers of four bytes. The marker at 28 and
    // the Booleans from 32 on are added by the methods that have them.
    void Set(const char* text, const char* replacement, int32_t flags, int32_t direction, int32_t scope)
    {
        slots[0] = Address(text);
        slots[1] = Address(replacement);
        Put32(slots, 16, flags);
        Put32(slots, 20, direction);
        Put32(slots, 24, scope);
    }
    // at counts bytes, not slots; a value below 32 would overwrite a field that Set or the marker
    // uses.
    void Flag(size_t at, bool on) { reinterpret_cast<char*>(slots)[at] = on ? 1 : 0; }
};

// Named settings: integer or Boolean ones held by the library, with their get and set requests.
struct SNamedSetting {
    const char* name;
    bool boolean;
    uint32_t get;
    uint32_t set;
    // With ANY as minimum neither limit is checked, and the 0 given as maximum in those rows has
    // no effect.
    int32_t minimum;
    int32_t maximum;
};
constexpr int32_t ANY = INT32_MIN;
// Looked up by exact name, so the order of the rows is free. Names must stay unique, since the
// last match would win. Settings that are not a plain integer or Boolean are handled before the
// table is searched.
constexpr SNamedSetting SETTINGS[] = {
    {"caret.fore.color", false, VE_GET_CARET_FORE, VE_SET_CARET_FORE, ANY, 0},
    {"caret.line.back.color", false, VE_GET_CARET_LINE_BACK, VE_SET_CARET_LINE_BACK, ANY, 0},
    {"caret.period", false, VE_GET_CARET_PERIOD, VE_SET_CARET_PERIOD, 0, 10000},
    {"caret.width", false, VE_GET_CARET_WIDTH, VE_SET_CARET_WIDTH, 1, 10},
    {"style.bits", false, VE_GET_STYLE_BITS, VE_SET_STYLE_BITS, 0, 7},
    {"marker.margin.maskn", false, VE_GET_MARKER_MASK, VE_SET_MARKER_MASK, ANY, 0},
    {"marker.margin.width", false, VE_GET_MARKER_MARGIN_WIDTH, VE_SET_MARKER_MARGIN_WIDTH, 4, 60},
    {"linenumber.margin.width", false, VE_GET_LINE_NUMBER_WIDTH, VE_SET_LINE_NUMBER_WIDTH, 1, 60},
    {"automatic.indenting", true, VE_GET_AUTO_INDENT, VE_SET_AUTO_INDENT, 0, 1},
    {"fold.compact", true, VE_GET_FOLD_COMPACT, VE_SET_FOLD_COMPACT, 0, 1},
};

} // namespace

// Runs one method by number. A case checks its items, returns at once when they fail, and
// otherwise leaves its outcome in answer with either result or text; the code after the switch
// writes that to out and refreshes the labels. Methods without a case go to the group functions
// and lastly to CControl.
uint32_t CVornTextEdit::CallMethod(uint32_t method, DskParam* in, DskParam* out)
{
    int32_t result = 0;
    uint32_t answer = VR_OK;
    bool textResult = false;
    std::string text;
    // Reads a text from the library into text and marks the outcome as a text. The caller names
    // the slot for the buffer's address; with slot 0 the size follows in slot 1.
    auto fetch = [&](uint32_t request, uint32_t wParam, size_t bufferSlot) {
        textResult = true;
        return FetchLibraryText(
            [&](char* buffer, int32_t size, int32_t* length) {
                uint64_t block[VRNEDIT_BLOCK_SLOTS] = {};
                block[bufferSlot] = Address(buffer);
                // A null buffer is announced with size 0, so no room is promised where none
                // exists.
                if (bufferSlot == 0)
                    block[1] = static_cast<uint64_t>(buffer ? size : 0);
                return LibraryCall(request, wParam, block, length);
            },
            text);
    };
    switch (method) {
    case 5: {  // getLine
        CMethodItems items(in, 1);
        int32_t line = items.Int(0, 1, INT32_MAX);
        if (!items.Ok())
            return items.Answer();
        answer = fetch(VE_GET_LINE_TEXT, static_cast<uint32_t>(line - 1), 0);
        break;
    }
    case 48:
    case 60:
    case 78: {  // find, findMarkAll, replaceAll
        // The three methods share seven items; replaceAll adds the replacement, findMarkAll a
        // marker and a fourth Boolean.
        CMethodItems items(in, method == 48 ? 7 : method == 60 ? 9 : 8);
        uint32_t n = 0;
        const char* what = items.Text(n++, true);
        // n moves on only for replaceAll, so the flags are item 2 there and item 1 in the other
        // two. The order of these reads is therefore the order of the items.
        const char* replacement = method == 78 ? items.Text(n++) : "";
        int32_t flags = items.Int(n++, 0, 5);
        int32_t direction = items.Int(n++, -1, 1);
        bool b1 = items.Bool(n++);
        bool b2 = items.Bool(n++);
        bool b3 = items.Bool(n++);
        int32_t scope = items.Int(n++, 0, 3);
        int32_t marker = method == 60 ? items.Int(n++, 0, 31) : 0;
        bool b4 = method == 60 ? items.Bool(n++) : false;
        if (!items.Ok())
            return items.Answer();
        SSearchBlock search;
        search.Set(what, replacement, flags, direction, scope);
        // Sent for all three methods, but 0 except for findMarkAll; the same goes for the fourth
        // Boolean.
        Put32(search.slots, 28, marker);
        search.Flag(32, b1);
        search.Flag(33, b2);
        search.Flag(34, b3);
        search.Flag(35, b4);
        answer = LibraryCall(method == 48 ? VE_FIND : method == 60 ? VE_FIND_MARK_ALL : VE_REPLACE_ALL, 0,
                             search.slots, &result);
        break;
    }
    case 56: {  // replace
        CMethodItems items(in, 2);
        const char* replacement = items.Text(0);
        int32_t scope = items.Int(1, 0, 3);
        if (!items.Ok())
            return items.Answer();
        SSearchBlock search;
        // No search text is sent, only the replacement and the 0-3 value.
        search.Set(nullptr, replacement, 0, 0, scope);
        answer = LibraryCall(VE_REPLACE, 0, search.slots, &result);
        break;
    }
    case 59: {  // findAgain
        CMethodItems items(in, 1);
        int32_t direction = items.Int(0, -1, 1);
        if (!items.Ok())
            return items.Answer();
        SSearchBlock search;
        // Both texts go as null; the direction is the only thing the caller gives.
        search.Set(nullptr, nullptr, 0, direction, 0);
        answer = LibraryCall(VE_FIND_AGAIN, 0, search.slots, &result);
        break;
    }
    case 54:
    case 57: {  // readFile, saveInFile
        const char* name = CommandValueCount(in) == 1 ? CommandText(in, 0) : nullptr;
        // A wrong number of items and an item that is no text get the same code here.
        if (!name)
            return VR_VTE_OUT_OF_RANGE;
        // The outcome of the file operation is handed over as the integer result, while the answer
        // stays VR_OK. A caller must look at the result to learn whether the file was read or
        // written.
        result = static_cast<int32_t>(method == 54 ? LoadFromFile(name) : SaveToFile(name));
        break;
    }
    case 61:  // getBoundKeys
        textResult = true;
        text = GetKeyMapText();
        break;
    case 72: {  // getTextRange
        CMethodItems items(in, 2);
        int32_t start = items.Int(0, 0, INT32_MAX);
        int32_t end = items.Int(1, -1, INT32_MAX);
        // -1 as end is exempt from the order check: 10 to 5 is refused, 10 to -1 and 10 to 10
        // pass. Testing Ok first lets an earlier failure keep its own code.
        if (items.Ok() && end != -1 && end < start)
            return VR_VTE_OUT_OF_RANGE;
        if (!items.Ok())
            return items.Answer();
        textResult = true;
        answer = FetchLibraryText(
            [&](char* buffer, int32_t size, int32_t* length) {
                (void)size;
                uint64_t block[VRNEDIT_BLOCK_SLOTS] = {};
                // Start and end share slot 0 and push the buffer to slot 1, which is why fetch,
                // with nowhere to put them, is not used.
                Put32(block, 0, start);
                Put32(block, 4, end);
                block[1] = Address(buffer);
                return LibraryCall(VE_GET_TEXT_RANGE, 0, block, length);
            },
            text);
        break;
    }
    case 79: {  // sendScintillaWait
        CMethodItems items(in, 3);
        int32_t message = items.Int(0, 1, 9999);
        int32_t wParam = items.Int(1, INT32_MIN, INT32_MAX);
        int32_t lParam = items.Int(2, INT32_MIN, INT32_MAX);
        if (!items.Ok())
            return items.Answer();
        // This call goes to the entry point directly and not through LibraryCall, so the state of
        // the library must be tested here.
        if (!IsLibraryUsable())
            return m_libraryState;
        int64_t value = 0;
        answer = ScintillaLibrary().directCall(m_pHandle, this, &CVornTextEdit::ScintillaCallback,
                                               static_cast<uint32_t>(message), wParam, lParam, &value);
        // The library's value has 64 bits and the result record 32, so only the lower half is
        // passed on.
        result = static_cast<int32_t>(value);
        break;
    }
    case 259: {  // bindKeyToCommand
        CMethodItems items(in, 2);
        int32_t key = items.Int(0, INT32_MIN, INT32_MAX);
        int32_t command = items.Int(1, INT32_MIN, INT32_MAX);
        if (!items.Ok())
            return items.Answer();
        // The cast to unsigned keeps the upper half of the slot zero: -1 is stored as 4294967295.
        uint64_t block[VRNEDIT_BLOCK_SLOTS] = {static_cast<uint32_t>(command)};
        answer = LibraryCall(VE_BIND_KEY_COMMAND, static_cast<uint32_t>(key), block, &result);
        break;
    }
    case 260: {  // addText
        CMethodItems items(in, 2);
        int32_t mode = items.Int(0, 1, 4, VR_VTE_BAD_OPERATION);
        const char* added = items.Text(1);
        if (!items.Ok())
            return items.Answer();
        answer = PutText(static_cast<uint32_t>(mode), added);
        break;
    }
    case 263: {  // bindKeyToText
        CMethodItems items(in, 2);
        int32_t key = items.Int(0, INT32_MIN, INT32_MAX);
        // Read without Text, so an item that yields no text is not refused but passed on as null.
        const char* bound = items.Ok() ? CommandText(in, 1) : nullptr;
        if (!items.Ok())
            return items.Answer();
        answer = BindKeyToText(static_cast<uint32_t>(key), bound);
        break;
    }
    case 267: {  // bindKeyToNotification
        CMethodItems items(in, 2);
        int32_t key = items.Int(0, INT32_MIN, INT32_MAX);
        int32_t event = items.Int(1, 0, INT32_MAX);
        if (!items.Ok())
            return items.Answer();
        answer = BindKeyToEvent(static_cast<uint32_t>(key), static_cast<uint32_t>(event));
        break;
    }
    case 70:
    case 264: {  // getNamedAttribute, setnamedAttribute
        CMethodItems items(in, method == 70 ? 1 : 2);
        const char* name = items.Text(0);
        if (!items.Ok())
            return items.Answer();
        // The name decides the path: settings held by the control itself, two with requests of
        // their own, then the table. The value is read later, as its type depends on the name.
        std::string key = name;
        if (key == "caret.finder" || key == "notifyAllKeystrokes") {
            // A reference, so that the assignment below changes the member itself.
            bool& held = key == "caret.finder" ? m_caretFinder : m_notifyAllKeystrokes;
            if (method == 70) {
                SetOutBoolean(out, held);
                // These two settings never reach the library, so they return without the refresh
                // at the end.
                return VR_OK;
            }
            bool on = false;
            if (CommandBoolean(in, 1, &on) != VR_OK)
                return VR_VTE_BAD_SETTING;
            held = on;
            return VR_OK;
        }
        if (key == "fold.margin.color") {
            if (method == 70)
                return VR_VTE_WRITE_ONLY_SETTING;
            int32_t colour = 0;
            if (CommandInteger(in, 1, &colour) != VR_OK)
                return VR_VTE_BAD_SETTING;
            uint64_t block[VRNEDIT_BLOCK_SLOTS] = {static_cast<uint32_t>(colour)};
            // The colour goes in the block in either case; wParam is 0 for -1 and 1 for any other
            // colour.
            answer = LibraryCall(VE_SET_FOLD_MARGIN_COLOR, colour == -1 ? 0 : 1, block);
            break;
        }
        if (key == "smart.indent.words") {
            if (method == 70) {
                textResult = true;
                answer = fetch(VE_GET_SMART_INDENT_WORDS, 0, 0);
                break;
            }
            const char* words = CommandText(in, 1);
            if (!words)
                return VR_VTE_BAD_SETTING;
            uint64_t block[VRNEDIT_BLOCK_SLOTS] = {Address(words)};
            answer = LibraryCall(VE_SET_SMART_INDENT_WORDS, 0, block);
            break;
        }
        const SNamedSetting* setting = nullptr;
        for (const SNamedSetting& row : SETTINGS)
            if (key == row.name)
                setting = &row;
        if (!setting)
            return VR_VTE_UNKNOWN_SETTING;
        if (method == 70) {
            // A failed read can still write result to out, so the answer has to be checked first.
            answer = LibraryCall(setting->get, 0, nullptr, &result);
            if (out) {
                if (setting->boolean)
                    SetOutBoolean(out, result != 0);
                else
                    SetOutInteger(out, result);
                out->header.mode = DSK_MODE_OUTPUT;
            }
            // Returns here with its own refresh, because the common end would overwrite a Boolean
            // in out with an integer.
            Refresh();
            return answer;
        }
        int32_t v = 0;
        bool b = false;
        if (setting->boolean) {
            if (CommandBoolean(in, 1, &b) != VR_OK)
                return VR_VTE_BAD_SETTING;
            // A Boolean needs no range check, as it can only become 0 or 1.
            v = b ? 1 : 0;
        } else if (CommandInteger(in, 1, &v) != VR_OK ||
                   (setting->minimum != ANY && (v < setting->minimum || v > setting->maximum))) {
            // A wrong type and a value out of range share one code: "caret.width" refuses both a
            // text and 11.
            return VR_VTE_BAD_SETTING;
        }
        answer = LibraryCall(setting->set, static_cast<uint32_t>(v));
        break;
    }
    case 258: {  // setStatuslineLabels
        // No refresh follows, as SetStatuslineLabels has already written the labels itself when it
        // succeeds.
        answer = SetStatuslineLabels(in);
        if (answer == VR_OK && out)
            SetOutInteger(out, 0);
        return answer;
    }
    default: {
        bool handled = false;
        bool passed = false;
        using Group = uint32_t (CVornTextEdit::*)(uint32_t, DskParam*, DskParam*, bool&, bool&);
        // The groups are asked in turn until one reports the method as handled; a group that does
        // not know it clears the flag and answers VR_OK.
        for (Group group : {&CVornTextEdit::CallQueryMethod, &CVornTextEdit::CallMarkerMethod,
                            &CVornTextEdit::CallStyleMethod, &CVornTextEdit::CallCouplingMethod}) {
            answer = (this->*group)(method, in, out, handled, passed);
            if (handled)
                break;
        }
        // Tested before the answer is used, as that VR_OK from a group means nothing when the
        // method was not handled.
        if (!handled)
            return CControl::CallMethod(method, in, out);
        // The groups fill out themselves, so only the refresh is left, and only if a library call
        // was reached.
        if (passed)
            Refresh();
        return answer;
    }
    }
    if (textResult) {
        // A text is written only after success, and a failure to store it becomes the answer.
        if (answer == VR_OK)
            answer = SetOutText(out, text.c_str());
    } else if (out) {
        SetOutInteger(out, result);
    }
    // Runs after failed library calls too; only the early returns above skip it.
    Refresh();
    return answer;
}
