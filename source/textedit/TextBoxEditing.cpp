// The user's editing of a text box: typed characters, Delete and the clipboard are carried out by the
// control once the text they would make is valid; a refused one beeps and leaves the text as it was.
// The peer acts on its own only on the keys that move the caret.
#include "textedit/TextCase.h"
#include "TextEditCodes.h"
#include "applic/CApplication.h"
#include "drawkit/GuiEventRecord.h"
#include "drawkit/PGApplication.h"
#include "drawkit/PGTextBox.h"
#include "form/CForm.h"
#include "general/KeyState.h"
#include "general/ResultCodes.h"
#include "general/protocol/WindowTypes.h"
#include "textedit/CTextBox.h"
#include "window/CWindowTable.h"
#include "vomos/SoundAlert.h"
#include "vomos/XHeap.h"
#include "window/CWindowScrollBar.h"
#include "window/WindowMessages.h"
#include "window/WindowPeers.h"

namespace {

// Key codes as they arrive in key events. Enter has two forms: WantsKey turns a typed line feed
// into 13 unless Ctrl is down, and OnChar puts a line feed into the text for 13.
constexpr uint64_t kKeyBackspace = 8;
constexpr uint64_t kKeyTab = 9;
constexpr uint64_t kKeyLineFeed = 10;
constexpr uint64_t kKeyEnter = 13;
constexpr uint64_t kKeyPageUp = 33;
constexpr uint64_t kKeyPageDown = 34;
constexpr uint64_t kKeyLeft = 37;
constexpr uint64_t kKeyUp = 38;
constexpr uint64_t kKeyRight = 39;
constexpr uint64_t kKeyDown = 40;
constexpr uint64_t kKeyInsert = 45;
constexpr uint64_t kKeyDelete = 46;
constexpr uint32_t kJavaKeyTyped = 400;

constexpr uint32_t kMessageCut = 768;
constexpr uint32_t kMessageCopy = 769;
constexpr uint32_t kMessagePaste = 770;
constexpr uint32_t kMessageClear = 771;
constexpr uint32_t kMessageUndo = 772;
// OnUserMessage handles these three; the last two differ only in the direction that was scrolled.
constexpr uint32_t kMessageRenewScrollBars = 1024;
constexpr uint32_t kMessageScrolledSideways = 1537;
constexpr uint32_t kMessageScrolledUpDown = 1538;

// Reads the modifier state at the moment of the call, as the key value passed around here carries
// no modifiers.
bool ctrlDown()
{
    return (GetJavaModifierMask() & JAVA_CTRL_DOWN_MASK) != 0;
}

bool shiftDown()
{
    return (GetJavaModifierMask() & JAVA_SHIFT_DOWN_MASK) != 0;
}

Java::PGApplication* javaApplication(CWindow* window)
{
    CApplication* application = window->GetApplication();
    return application ? application->GetJavaApplication() : nullptr;
}

} // namespace

// The single way by which typing, deleting and pasting change the text. The complete new text is
// built and checked before the peer is touched, so a refusal needs no undoing. Replacing 1 to 3 of
// "12345" by "9" checks "1945". The answer false tells the caller to drop the key.
bool CTextBox::ApplyEdit(const std::string& insert, int32_t start, int32_t end, bool applyMaxLengthAlways)
{
    const std::string old = GetTextString();
    const auto length = static_cast<int32_t>(old.size());
    // The range is put in order and inside the text first, because substr throws for a start
    // beyond the end.
    start = start < 0 ? 0 : (start > length ? length : start);
    end = end < start ? start : (end > length ? length : end);
    std::string text = old.substr(0, static_cast<std::size_t>(start)) + insert + old.substr(static_cast<std::size_t>(end));
    // A shorter text always fits where the longer one did.
    if (ValidateText(text, applyMaxLengthAlways) != VR_OK || (text.size() > old.size() && !TextFits(text))) {
        vosSoundAlert();
        return false;
    }
    // OnTextEdited gets the former text and has to follow the replacement, so that it can set the
    // old text against the new one.
    ReplaceRange(insert, start, end);
    OnTextEdited(old);
    return true;
}

// Handles one typed character: the case mode first, then the program's keyPress, then the edit
// itself. A key set to 0 on return means that the character was used up or refused.
void CTextBox::OnChar(uint64_t* key)
{
    // While a selection is being replaced, characters are only noted as the current message's
    // parameter; they raise no event and make no edit of their own.
    if (m_replacingSelection) {
        if (m_pApplication)
            m_pApplication->SetCurrentMessageParam1(*key);
        return;
    }
    if (*key == kKeyEnter && m_embeddedEdit) {
        // The owner's program sees the Enter of its edit part as its own keyPress.
        if (CWindow* owner = GetParent())
            owner->FireKeyEvent(EventNumber::KeyPress, key);
        return;
    }
    // The conversion comes before the event so that the program sees the character as it will be
    // entered. Codes from 256 up are left alone, because the conversion works on a single byte.
    if (m_case == 2 && *key < 256)
        *key = ToUpper8(static_cast<uint8_t>(*key));
    else if (m_case == 1 && *key < 256)
        *key = ToLower8(static_cast<uint8_t>(*key));
    // The program gets a pointer and may put another character in place of the typed one, so
    // everything below reads the key again. A non-zero answer or a key of 0 ends the handling.
    if (FireKeyEvent(EventNumber::KeyPress, key) != 0 || *key == 0)
        return;
    if (*key == kKeyTab && m_cellControl) {
        *key = 0;
        return;
    }
    if (m_readOnly)
        return;
    // Characters typed with Ctrl are commands and not text, and OnKeyDown deals with those. The
    // line feed is excepted, so that Ctrl+Enter can still put in a new line.
    if (ctrlDown() && *key != kKeyLineFeed && *key != kKeyBackspace) {
        *key = 0;
        return;
    }
    int32_t start = 0;
    int32_t end = 0;
    GetSelection(start, end);
    bool accepted = false;
    if (*key == kKeyBackspace) {
        // With nothing selected, Backspace removes the character before the caret: at 3 the range
        // is 2 to 3. At the very start there is nothing to remove.
        if (start == end && start == 0)
            return;
        accepted = ApplyEdit("", start == end ? start - 1 : start, end, false);
    } else {
        uint8_t typed = *key == kKeyEnter ? static_cast<uint8_t>(kKeyLineFeed) : static_cast<uint8_t>(*key);
        // Modes 3 and 4 convert only a character entered at position 0 of a free text; later ones
        // stay as typed.
        if (m_dataType == TEXT_TYPE_FREE && start == 0 && m_case == 3)
            typed = ToUpper8(typed);
        else if (m_dataType == TEXT_TYPE_FREE && start == 0 && m_case == 4)
            typed = ToLower8(typed);
        accepted = ApplyEdit(std::string(1, static_cast<char>(typed)), start, end, true);
        // With a maximum length of 5, a character typed at position 4 fills the box, since 4 + 1
        // reaches 5. The move is only noted here and carried out in OnKeyUp, when the handling of
        // this character is over.
        if (accepted && m_maxLength > 0 && m_autoTab && start + 1 >= m_maxLength)
            m_autoTabPending = true;
    }
    if (!accepted)
        *key = 0;
}

// Decides whether a key belongs to the table or mask around this edit part. An arrow is passed on
// only where the caret can go no further in its direction. True means that the key is done with,
// and OnKeyDown then raises no event of the box's own.
bool CTextBox::PassKeyToOwner(uint64_t* key)
{
    CWindow* owner = GetParent();
    if (!owner || !IsEmbeddedForKeys())
        return false;
    int32_t start = 0;
    int32_t end = 0;
    GetSelection(start, end);
    const auto length = static_cast<int32_t>(GetTextString().size());
    bool pass = false;
    switch (*key) {
    case kKeyEnter:
        if (m_cellControl) {
            // A cell's Enter without Ctrl ends the edit in the table's own way; with Ctrl it is a key.
            if (ctrlDown())
                return false;
            owner->OnKeyDown(key);
            *key = 0;
            return true;
        }
        pass = true;
        break;
    case kKeyPageUp:
    case kKeyPageDown:
        pass = true;
        break;
    case kKeyLeft:
        pass = start == 0 && end == 0;
        break;
    case kKeyUp:
        pass = CaretLine() == 0;
        break;
    case kKeyRight:
        // Shift keeps the key here because it extends the selection, and an existing selection
        // must first collapse before the key can leave the box.
        pass = !shiftDown() && start == end && end >= length;
        break;
    case kKeyDown:
        pass = CaretLine() >= LineCount() - 1;
        break;
    default:
        break;
    }
    if (!pass)
        return false;
    owner->OnKeyDown(key);
    return true;
}

int32_t CTextBox::CaretLine()
{
    if (Java::PGTextBox* peer = TextPeer())
        return peer->getCurrentLine();
    int32_t start = 0;
    int32_t end = 0;
    GetSelection(start, end);
    const std::string text = GetTextString();
    int32_t line = 0;
    for (int32_t i = 0; i < end && i < static_cast<int32_t>(text.size()); ++i)
        line += text[static_cast<std::size_t>(i)] == '\n' ? 1 : 0;
    return line;
}

int32_t CTextBox::LineCount()
{
    if (Java::PGTextBox* peer = TextPeer())
        return peer->getLineCount();
    // An empty text still has one line, so the last line number, LineCount() - 1, does not fall
    // below 0.
    int32_t lines = 1;
    for (const char c : GetTextString())
        lines += c == '\n' ? 1 : 0;
    return lines;
}

// The order matters: the owner comes first, then the program's keyDown, and only then the box's
// own commands. A key that none of these takes is passed on at the end as the current message's
// parameter.
void CTextBox::OnKeyDown(uint64_t* key)
{
    if (PassKeyToOwner(key))
        return;
    if (FireKeyEvent(EventNumber::KeyDown, key) != 0 || *key == 0)
        return;
    const bool ctrl = ctrlDown();
    const bool shift = shiftDown();
    int32_t start = 0;
    int32_t end = 0;
    // Read after the event, because the program's handler may have changed the selection or the
    // text.
    GetSelection(start, end);
    uint32_t message = 0;
    // Letters arrive here as capital key codes whether or not Shift is down. Shift+Delete is a cut
    // only when something is selected; otherwise it goes on to the Delete handling below.
    if (ctrl && (*key == 'X'))
        message = kMessageCut;
    else if (ctrl && (*key == 'C' || *key == kKeyInsert))
        message = kMessageCopy;
    else if ((ctrl && *key == 'V') || (shift && *key == kKeyInsert))
        message = kMessagePaste;
    else if (shift && *key == kKeyDelete && start != end)
        message = kMessageCut;
    if (message != 0) {
        OnEditMessage(message);
        return;
    }
    // The peer keeps the undo steps and changes the text directly, without ApplyEdit. The text
    // from before is therefore kept here and reported to OnTextEdited.
    if (ctrl && (*key == 'Z' || *key == 'Y')) {
        const std::string old = GetTextString();
        if (Java::PGTextBox* peer = TextPeer()) {
            if (*key == 'Z')
                peer->styleUndo();
            else
                peer->styleRedo();
        }
        OnTextEdited(old);
        return;
    }
    if (ctrl && *key == kKeyTab) {
        // The window asked is the box, or for a cell's editor the table around it when the cell would
        // not take a tab itself.
        CWindow* asked = this;
        if (m_cellControl && (m_dataType != TEXT_TYPE_FREE || (start == 0 && (m_case == 3 || m_case == 4)))) {
            while (asked->GetParent() && asked->IsCellControl())
                asked = asked->GetParent();
        }
        if (!asked->WantsTabKey(static_cast<uint32_t>(*key))) {
            vosSoundAlert();
            *key = 0;
            return;
        }
    }
    if (ctrl && *key == 'A') {
        SetSelection(0, -1);
        return;
    }
    if (*key == kKeyDelete && !m_readOnly) {
        const auto length = static_cast<int32_t>(GetTextString().size());
        // With nothing selected, Delete takes the character after the caret and Shift+Delete the
        // one before it. At caret 3 in a text of 5 the range becomes 3 to 4 or 2 to 3. At the
        // respective end of the text nothing happens.
        if (start == end) {
            if (shift) {
                if (start == 0)
                    return;
                --start;
            } else {
                if (end >= length)
                    return;
                ++end;
            }
        }
        if (!ApplyEdit("", start, end, false))
            *key = 0;
        return;
    }
    if (m_pApplication)
        m_pApplication->SetCurrentMessageParam1(*key);
}

// Finishes the automatic tab that OnChar noted. If the box does not have the focus, the note stays
// in place until the focus comes back, and OnSetFocus then clears it.
void CTextBox::OnKeyUp(uint64_t* key)
{
    CControl::OnKeyUp(key);
    if (!m_autoTabPending || !HasFocusFlag())
        return;
    // Cleared before the focus moves, so that one filled box leads to one move only.
    m_autoTabPending = false;
    // A table cell's editor moves to the table's next cell first; past the last one the focus goes on.
    if (m_cellControl && CWindow::GetParent()) {
        if (CWindowTable* table = CWindow::GetParent()->AsTable(); table && table->TabToNextCell())
            return;
    }
    // The focus goes on from the outermost owner that is itself no edit part.
    CWindow* from = this;
    // Climbs past cell editors and embedded edit parts, since the form's next control has to be
    // looked for from the control that contains them.
    while (from->GetParent() && from->IsControlWindow() &&
           (static_cast<CControl*>(from)->IsCellControl() ||
            (from->GetType() == WindowType::TextBox && static_cast<CTextBox*>(from)->IsEmbeddedEdit())))
        from = from->GetParent();
    if (m_pForm)
        m_pForm->FocusNextControl(from, true, true);
}

// Carries out the clipboard commands for keys and for messages alike. All changes go through
// ApplyEdit, so a cut or a paste is held to the same checks as typing.
int64_t CTextBox::OnEditMessage(uint32_t message)
{
    // An edit mask's part leaves its clipboard to the mask, which keeps the part's literals in place.
    CWindow* owner = GetParent();
    if (m_embeddedEdit && owner && owner->GetType() == WindowType::EditMask && owner->AsEdit())
        return owner->AsEdit()->OnEditMessage(message);
    int32_t start = 0;
    int32_t end = 0;
    GetSelection(start, end);
    const std::string old = GetTextString();
    const auto length = static_cast<int32_t>(old.size());
    // A negative end counts as the end of the text, which fits SetSelection(0, -1) as used for
    // selecting everything.
    if (end < 0 || end > length)
        end = length;
    const bool empty = start >= end;
    switch (message) {
    case kMessageCut:
    case kMessageCopy:
    case kMessageClear: {
        if (empty)
            return 0;
        // Cut and copy would put a password on the clipboard in plain form, so a password field
        // refuses both with a beep. Clearing reveals nothing and goes on.
        if (message != kMessageClear) {
            if (m_passwordField) {
                vosSoundAlert();
                return 0;
            }
            if (Java::PGApplication* java = javaApplication(this))
                java->copyStringToClipboard(
                    old.substr(static_cast<std::size_t>(start), static_cast<std::size_t>(end - start)).c_str());
            if (message == kMessageCopy)
                return 0;
        }
        // Tested only after the copying, so that a cut in a read-only box still works as a copy.
        if (m_readOnly)
            return 0;
        ApplyEdit("", start, end, true);
        return 0;
    }
    case kMessagePaste: {
        if (m_readOnly)
            return 0;
        Java::PGApplication* java = javaApplication(this);
        char* clip = java ? java->copyStringFromClipboard() : nullptr;
        std::string insert = clip ? clip : "";
        // The clipboard text is handed over for the box to free, so it goes back to the private
        // heap once it has been copied.
        if (clip)
            vosPrivateHeap().free(clip);
        if (insert.empty())
            return 0;
        std::string text = old.substr(0, static_cast<std::size_t>(start)) + insert + old.substr(static_cast<std::size_t>(end));
        // This check is only a trial to see whether trimming is needed. If a maximum of 5 applies,
        // pasting "de" with a line end behind "abc" is too long, but fits once the line end is
        // gone. In the middle of a text the line ends are kept. ApplyEdit then checks again and
        // beeps if it still fails.
        if ((ValidateText(text, true) != VR_OK || !TextFits(text)) && end == length) {
            // At the end, the line ends a copied line brings along are dropped.
            while (!insert.empty() && (insert.back() == '\r' || insert.back() == '\n'))
                insert.pop_back();
        }
        ApplyEdit(insert, start, end, true);
        return 0;
    }
    case kMessageUndo:
        return DefaultProc(message, 0, 0);
    default:
        return DefaultProc(message, 0, 0);
    }
}

// Answers 1 for a key the peer may act on itself and 0 for one it has to leave alone. A typed line
// feed is also rewritten to Enter here, which is the form OnChar looks for; with Ctrl it stays a
// line feed.
int32_t CTextBox::WantsKey(GuiEventRecord* record)
{
    if (!record)
        return 0;
    if (record->id == kJavaKeyTyped) {
        if (record->param1 == static_cast<int64_t>(kKeyLineFeed) && !ctrlDown())
            record->param1 = static_cast<int64_t>(kKeyEnter);
        return 0;
    }
    const int64_t code = record->param1;
    // The range 33 to 40 also takes in Home and End, which lie between the paging and arrow keys
    // and reach the default branch below.
    const bool moveKey = code >= static_cast<int64_t>(kKeyPageUp) && code <= static_cast<int64_t>(kKeyDown);
    if (!IsEmbeddedForKeys() || code < static_cast<int64_t>(kKeyEnter) || code > static_cast<int64_t>(kKeyDown))
        return moveKey ? 1 : 0;
    // The keys an edit part leaves to its owner are not the peer's to act on.
    const uint32_t ownerType = GetParent() ? GetParent()->GetType() : 0;
    int32_t start = 0;
    int32_t end = 0;
    GetSelection(start, end);
    // These rules have to agree with PassKeyToOwner; otherwise the caret would move in the box
    // while the owner acts on the same key. In a cell holding "abc" with the caret at 3, Right
    // gives 0 here and is passed to the table there.
    switch (static_cast<uint64_t>(code)) {
    case kKeyEnter:
        return 0;
    case kKeyPageUp:
    case kKeyPageDown:
        return m_cellControl ? 1 : 0;
    case kKeyLeft:
        return (ownerType == WindowType::Table || ownerType == WindowType::EditMask) && start == 0 && end == 0 ? 0 : 1;
    case kKeyUp:
        return CaretLine() != 0 ? 1 : 0;
    case kKeyRight: {
        if (ownerType == WindowType::EditMask)
            return shiftDown() ? 1 : 0;
        const auto length = static_cast<int32_t>(GetTextString().size());
        return ownerType == WindowType::Table && start == length && end == length ? 0 : 1;
    }
    case kKeyDown:
        return CaretLine() < LineCount() - 1 ? 1 : 0;
    default:
        return moveKey ? 1 : 0;
    }
}

int64_t CTextBox::OnSetFocus(CWindow* previous)
{
    // An automatic tab left over from an earlier stay in the box must not move the focus away at
    // the next key release.
    m_autoTabPending = false;
    const int64_t answer = CControl::OnSetFocus(previous);
    ApplyFocusSelection();
    // On a compact host the on-screen keyboard is there while a text box takes the keys.
    CForm::ShowCompactKeyboard(GetForm(), true);
    return answer;
}

int64_t CTextBox::OnKillFocus(CWindow* next)
{
    const int64_t answer = CControl::OnKillFocus(next);
    CForm::ShowCompactKeyboard(GetForm(), false);
    return answer;
}

// Style 3 selects the whole text whenever the box has the focus. Style 2 does so only when no
// mouse button is down, so that a click can place the caret. Other styles leave the selection
// alone.
void CTextBox::ApplyFocusSelection()
{
    if (HasFocusFlag() && (m_selectionStyle == 3 || (m_selectionStyle == 2 && !m_buttonPressed)))
        SetSelection(0, -1);
}

// Here the peer changes the text first and the result is judged afterwards, the reverse of
// ApplyEdit. The former text is therefore kept so that it can be put back, and OnTextEdited is
// called only for a change that stands.
int64_t CTextBox::OnReplaceSelection(int64_t text)
{
    if (m_replacingSelection)
        return DefaultProc(EM_REPLACESEL, 0, text);
    const std::string old = GetTextString();
    const int64_t answer = DefaultProc(EM_REPLACESEL, 0, text);
    std::string now = GetTextString();
    if (ValidateText(now, true) != VR_OK) {
        // The peer's own change does not stand: the text goes back.
        SetText(old.c_str());
        return answer;
    }
    OnTextEdited(old);
    return answer;
}

bool CTextBox::OnUserMessage(uint32_t code, void* handle, uint32_t high)
{
    Java::PGTextBox* peer = TextPeer();
    switch (code) {
    case kMessageRenewScrollBars:
        if (m_scrollBarSetting != 0)
            UpdateScrollBars();
        return true;
    case kMessageScrolledSideways:
    case kMessageScrolledUpDown: {
        if (m_scrollBarSetting != 0)
            UpdateScrollBars();
        const bool sideways = code == kMessageScrolledSideways;
        const int32_t position = !peer ? 0 : (sideways ? peer->getScrollExtent(false, 1) : peer->getFirstLine());
        uint32_t& stored = sideways ? m_scrollHorzPos : m_scrollVertPos;
        // The program is notified only of a position that differs from the stored one. SetProperty
        // stores its position before it scrolls, so when the peer reports that same position
        // nothing is notified. The Scrolled event below is raised in either case.
        if (position >= 0 && static_cast<uint32_t>(position) != stored) {
            stored = static_cast<uint32_t>(position);
            NotifyPropertyChangeInteger(sideways ? WindowProperty::ScrollHorzPos : WindowProperty::ScrollVertPos, position);
        }
        if (GetTopChild())
            Invalidate();
        FireIntegerEvent(EventNumber::Scrolled, sideways ? 1 : 2);
        return true;
    }
    default:
        return CControl::OnUserMessage(code, handle, high);
    }
}

bool CTextBox::GetTextScrollInfo(int32_t bar, uint32_t* info)
{
    if (bar == 0)
        return GetPeerScrollInfo(this, info);
    Java::PGTextBox* peer = TextPeer();
    if (!peer)
        return false;
    // At least one line counts as visible, so that the page, which also limits the step in
    // OnScroll, is not 0.
    const int32_t visible = m_visibleLines > 0 ? m_visibleLines : 1;
    const int32_t lines = peer->getLineCount();
    const int32_t first = peer->getFirstLine();
    info[SIW_MASK] = SIF_ALL;
    info[SIW_MIN] = 0;
    info[SIW_MAX] = static_cast<uint32_t>(lines > visible ? lines - visible : 0);
    info[SIW_PAGE] = static_cast<uint32_t>(visible);
    info[SIW_LARGE] = static_cast<uint32_t>(visible);
    info[SIW_SMALL] = 1;
    info[SIW_POS] = static_cast<uint32_t>(first > 0 ? first : 0);
    return true;
}

// The base class goes first, and then each bar the setting asks for gets its values from the text:
// 1 is horizontal, 2 vertical and 3 both.
void CTextBox::UpdateScrollBars()
{
    CWindow::UpdateScrollBars();
    uint32_t info[SIW_COUNT] = {};
    if ((m_scrollBarSetting == 1 || m_scrollBarSetting == 3) && GetTextScrollInfo(0, info))
        SetScrollInfo(0, info, false);
    if ((m_scrollBarSetting == 2 || m_scrollBarSetting == 3) && GetTextScrollInfo(1, info))
        SetScrollInfo(1, info, false);
}

// Turns an action on a scroll bar into a distance for the peer. It leaves the stored position and
// the bars untouched; OnUserMessage brings them up to date when the scrolled message arrives.
int64_t CTextBox::OnScroll(int32_t bar, int32_t code, int32_t position, int32_t count)
{
    Java::PGTextBox* peer = TextPeer();
    const bool vertical = bar != 0;
    uint32_t info[SIW_COUNT] = {};
    if (!peer || !GetTextScrollInfo(vertical ? 1 : 0, info))
        return 0;
    const auto old = static_cast<int32_t>(info[SIW_POS]);
    const auto page = static_cast<int32_t>(info[SIW_PAGE]);
    const auto maximum = static_cast<int32_t>(info[SIW_MAX]);
    // The count multiplies the small step, in 64 bits against overflow, and the result is limited
    // to one page. With a step of 1 and a page of 10, a count of 3 moves 3 lines and a count of 20
    // moves 10.
    const int64_t step = int64_t{static_cast<int32_t>(info[SIW_SMALL])} * (count > 0 ? count : 1);
    const auto line = static_cast<int32_t>(step < page ? step : page);
    int64_t target = old;
    switch (code) {
    case 0:
        target = int64_t{old} - line;
        break;
    case 1:
        target = int64_t{old} + line;
        break;
    case 2:
        target = int64_t{old} - page;
        break;
    case 3:
        target = int64_t{old} + page;
        break;
    case 5:
        target = position;
        break;
    case 6:
        target = 0;
        break;
    default:
        return 0;
    }
    // The lower limit is applied last, so that a negative maximum still ends at 0. With a maximum
    // of 40, a page of 10 down from 35 aims at 45, stops at 40 and scrolls by 5.
    if (target > maximum)
        target = maximum;
    if (target < 0)
        target = 0;
    if (target != old)
        peer->scrollText(vertical ? 2 : 1, static_cast<int32_t>(target - old));
    return 0;
}
