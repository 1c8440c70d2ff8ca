// The code editor's paint and input: everything goes to the editing library, which paints the whole
// control through the host services and interprets keys, characters, mouse and scrolling.
#include "codeedit/CVornTextEdit.h"

#include <cstring>

#include "general/KeyState.h"
#include "general/ResultCodes.h"
#include "general/protocol/Events.h"
#include "guiObjects/CCanvas.h"
#include "vomutil/DskParam.h"
#include "vrnedit/VrnEditRequests.h"
#include "general/DskParamOps.h"
#include "guiObjects/ScreenServices.h"
#include "applic/WindowTimers.h"

namespace {

// Drawn in place of the editor when the library cannot be used.
constexpr char PLACEHOLDER[] = "  ** VornTextEdit support library not available **  ";
constexpr uint32_t TIMER_LIBRARY_1 = 1013;
constexpr uint32_t TIMER_LIBRARY_2 = 1014;
constexpr uint32_t TIMER_CARET_FINDER = 1025;

// offset counts bytes, not slots, so two 32-bit values share one 64-bit slot: offsets 0 and 4 both
// land in block[0].
void Put32(uint64_t* block, size_t offset, int32_t value)
{
    std::memcpy(reinterpret_cast<char*>(block) + offset, &value, sizeof value);
}

} // namespace

// Lends the canvas to the library for the length of one VE_PAINT call. The host services find it
// as entry 1 of m_refs and shift their coordinates by the origin set here, so both must be in
// place before the call and are taken back after it.
void CVornTextEdit::Paint(CCanvas* canvas, const Rect& window, const Rect& clip, int32_t mode)
{
    (void)mode;
    m_invalidationPending = false;
    if (!canvas)
        return;
    if (!IsLibraryUsable()) {
        Rect r = window;
        canvas->DrawText(PLACEHOLDER, -1, r, 0);
        return;
    }
    SCanvasRef& main = m_refs[1];
    // Clears what an earlier paint left in the entry before the new canvas goes in.
    main = SCanvasRef{};
    main.canvas = canvas;
    main.inUse = true;
    main.main = true;
    m_originX = window.left;
    m_originY = window.top;
    m_clipLeft = clip.left;
    m_clipTop = clip.top;
    m_clipRight = clip.right;
    m_clipBottom = clip.bottom;
    uint64_t block[VRNEDIT_BLOCK_SLOTS] = {};
    // The library gets the clip relative to the control: with the window at 100 and the clip at
    // 120, it sees 20.
    Put32(block, 0, clip.left - m_originX);
    Put32(block, 4, clip.top - m_originY);
    Put32(block, 8, clip.right - m_originX);
    Put32(block, 12, clip.bottom - m_originY);
    LibraryCall(VE_PAINT, 0, block);
    // Hands the canvas back with the clip it came with, whatever the library's drawing did to it.
    canvas->SetClipRect(clip);
    // The canvas belongs to the caller and must not be used after this paint. The origin returns
    // to 0, and a right and bottom of -1 make the clip empty.
    main.canvas = nullptr;
    m_originX = m_originY = 0;
    m_clipLeft = m_clipTop = 0;
    m_clipRight = m_clipBottom = -1;
    Refresh();
}

int64_t CVornTextEdit::OnSetFocus(CWindow* previous)
{
    m_lastKey = 0;
    int64_t answer = CControl::OnSetFocus(previous);
    LibraryCall(VE_FOCUS, 1);
    Refresh();
    return answer;
}

int64_t CVornTextEdit::OnKillFocus(CWindow* next)
{
    int64_t answer = CControl::OnKillFocus(next);
    LibraryCall(VE_FOCUS, 0);
    return answer;
}

// Sends a list of four items with the code first and the value third. The null items in between
// hold the places, so a receiver that reads by position finds the value. No result is asked for.
void CVornTextEdit::RaiseEditorEvent(uint32_t code, int32_t value)
{
    DskParam list;
    DskParam items[4];
    MakeParamInteger(&items[0], code);
    items[1].header = {DSK_FMT_NULL, DSK_MODE_INPUT, 0};
    MakeParamInteger(&items[2], static_cast<uint32_t>(value));
    items[3].header = {DSK_FMT_NULL, DSK_MODE_INPUT, 0};
    for (uint32_t i = 0; i < 4; ++i)
        MakeParamListElement(&list, i, &items[i]);
    list.body.list.count = 4;
    CWindow::FireEvent(EventNumber::UserNotify, &list, nullptr);
}

// The library first says what the key means to it. It may have handled the key itself, or ask for
// the bound text or a key event, and those count as consumed only if they report VR_VTE_HANDLED.
// Refresh runs after these steps, so it also covers what they changed.
uint32_t CVornTextEdit::KeyRequest(uint32_t key, uint32_t modifiers)
{
    uint64_t block[VRNEDIT_BLOCK_SLOTS] = {modifiers};
    uint32_t answer = LibraryCall(VE_KEY, key, block);
    bool consumed = answer == VR_VTE_HANDLED ||
                    (answer == VR_VTE_KEY_TEXT && InsertBoundText(key, modifiers) == VR_VTE_HANDLED) ||
                    (answer == VR_VTE_KEY_EVENT && FireKeyEvent(key, modifiers) == VR_VTE_HANDLED);
    Refresh();
    return consumed ? VR_VTE_HANDLED : VR_OK;
}

// The KeyDown event comes before the library and can replace the key or swallow it, by a nonzero
// answer or by setting it to 0. The outcome stays in m_keyConsumed, which makes OnChar drop the
// character that belongs to a consumed key.
void CVornTextEdit::OnKeyDown(uint64_t* key)
{
    if (!key || *key == 255)
        return;
    m_keyConsumed = false;
    uint64_t changed = *key;
    if (CWindow::FireKeyEvent(EventNumber::KeyDown, &changed) != 0 || changed == 0) {
        m_keyConsumed = true;
        return;
    }
    uint32_t modifiers = static_cast<uint32_t>(GetShiftState());
    // Modifiers go in the upper half and the key in the lower: modifiers 1 with key 65 give
    // 0x10041.
    m_lastKey = modifiers << 16 | static_cast<uint32_t>(changed);
    if (IsLibraryUsable())
        m_keyConsumed = KeyRequest(static_cast<uint32_t>(changed), modifiers) == VR_VTE_HANDLED;
    // The caller sees a replaced key only if nobody consumed it.
    if (!m_keyConsumed)
        *key = changed;
}

void CVornTextEdit::OnChar(uint64_t* key)
{
    if (!key || m_keyConsumed)
        return;
    uint64_t changed = *key;
    if (CWindow::FireKeyEvent(EventNumber::KeyPress, &changed) != 0 || changed == 0)
        return;
    // Control characters below 32 do not go to the library from here, though the caller still gets
    // the value the event left.
    if (changed >= 32 && changed < 256) {
        LibraryCall(VE_CHAR, static_cast<uint32_t>(changed));
        Refresh();
    }
    *key = changed;
}

void CVornTextEdit::OnMouseMessage(uint32_t message, uint64_t keys, int32_t x, int32_t y)
{
    // The extra bit is added before flags is taken, so the library and the base class both see it.
    if (GetKeyStateFlag(18))
        keys |= 0x100;
    uint64_t block[VRNEDIT_BLOCK_SLOTS] = {};
    Put32(block, 0, x);
    Put32(block, 4, y);
    uint32_t flags = static_cast<uint32_t>(keys);
    switch (message) {
    case 512:
        // Moves with this bit set are kept from the library but still reach the base class below.
        if (!(keys & 2))
            LibraryCall(VE_MOUSE_MOVE, flags, block);
        break;
    case 513:
        // Focus is requested before the press is passed on, so that the library can learn of the
        // focus first.
        if (!HasFocusFlag() && CanHaveFocus())
            SetFocus(3);
        LibraryCall(VE_MOUSE_DOWN, flags, block);
        break;
    case 514:
        LibraryCall(VE_MOUSE_UP, flags, block);
        break;
    case 515:
        LibraryCall(VE_MOUSE_DOUBLE, flags, block);
        break;
    case 516:
        if (!HasFocusFlag())
            SetFocus(1);
        break;
    default:
        break;
    }
    CControl::OnMouseMessage(message, keys, x, y);
    Refresh();
}

// For codes 0 and 1 the library gets a step count instead of a position: a count of 3 stays 3,
// while 0 or 300 becomes 1. With other codes the position goes through unchanged.
int64_t CVornTextEdit::OnScroll(int32_t bar, int32_t code, int32_t position, int32_t count)
{
    int32_t value = position;
    if (code == 0 || code == 1)
        value = (count >= 2 && count <= 255) ? count : 1;
    uint64_t block[VRNEDIT_BLOCK_SLOTS] = {};
    Put32(block, 0, value);
    LibraryCall(bar == 1 ? VE_VSCROLL : VE_HSCROLL, static_cast<uint32_t>(code), block);
    Refresh();
    return 0;
}

// The library's two timers keep running and pass on their number with a key state. The caret
// finder fires once: it is stopped before the call, so a timer started again during the call would
// survive.
void CVornTextEdit::OnTimer(uint32_t timerId)
{
    if (timerId == TIMER_LIBRARY_1 || timerId == TIMER_LIBRARY_2) {
        uint64_t block[VRNEDIT_BLOCK_SLOTS] = {static_cast<uint64_t>(GetKeyStateFlag(1) ? 1 : 0)};
        LibraryCall(VE_TIMER, timerId, block);
        return;
    }
    if (timerId == TIMER_CARET_FINDER) {
        KillWindowTimer(this, TIMER_CARET_FINDER);
        LibraryCall(VE_CARET_FINDER, 0);
        return;
    }
    CControl::OnTimer(timerId);
}

void CVornTextEdit::OnSizeChanged(int32_t kind)
{
    CControl::OnSizeChanged(kind);
    // After the base class has run, bit 0x80 ends the work, and so does bit 1 unless 0x20 is set
    // too. A kind of 0x01 or 0xA1 stops here, 0x21 goes on.
    if ((kind & 0x80) || ((kind & 1) && !(kind & 0x20)))
        return;
    // The scroll bars are set up first, so the library is told of the new size when they are
    // already in place.
    SetupScrollBars();
    LibraryCall(VE_SIZE, 0);
    Refresh();
}
