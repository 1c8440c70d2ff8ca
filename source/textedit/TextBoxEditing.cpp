// The user's editing of a text box: typed characters, Delete and the clipboard are carried out by the
// control once the text they would make is valid; a refused one beeps and leaves the text as it was.
// The peer acts on its own only on the keys that move the caret.
#include "TextCase.h"
#include "TextEditCodes.h"
#include "applic/CApplication.h"
#include "drawkit/GuiEventRecord.h"
#include "drawkit/PGApplication.h"
#include "drawkit/PGTextBox.h"
#include "form/CForm.h"
#include "general/KeyState.h"
#include "general/ResultCodes.h"
#include "textedit/CTextBox.h"
#include "vomos/SoundAlert.h"
#include "vomos/XHeap.h"

namespace {

constexpr uint64_t kKeyBackspace = 8;
constexpr uint64_t kKeyTab = 9;
constexpr uint64_t kKeyLineFeed = 10;
constexpr uint64_t kKeyEnter = 13;
constexpr uint64_t kKeyPageUp = 33;
constexpr uint64_t kKeyDown = 40;
constexpr uint64_t kKeyInsert = 45;
constexpr uint64_t kKeyDelete = 46;
constexpr uint32_t kJavaKeyTyped = 400;

constexpr uint32_t kMessageCut = 768;
constexpr uint32_t kMessageCopy = 769;
constexpr uint32_t kMessagePaste = 770;
constexpr uint32_t kMessageClear = 771;
constexpr uint32_t kMessageUndo = 772;
constexpr uint32_t kMessageRenewScrollBars = 1024;
constexpr uint32_t kMessageScrolledSideways = 1537;
constexpr uint32_t kMessageScrolledUpDown = 1538;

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

bool CTextBox::ApplyEdit(const std::string& insert, int32_t start, int32_t end, bool applyMaxLengthAlways)
{
    const std::string old = GetTextString();
    const auto length = static_cast<int32_t>(old.size());
    start = start < 0 ? 0 : (start > length ? length : start);
    end = end < start ? start : (end > length ? length : end);
    std::string text = old.substr(0, static_cast<std::size_t>(start)) + insert + old.substr(static_cast<std::size_t>(end));
    if (ValidateText(text, applyMaxLengthAlways) != VR_OK) {
        vosSoundAlert();
        return false;
    }
    ReplaceRange(insert, start, end);
    OnTextEdited(old);
    return true;
}

void CTextBox::OnChar(uint64_t* key)
{
    if (m_replacingSelection) {
        if (m_pApplication)
            m_pApplication->SetCurrentMessageParam1(*key);
        return;
    }
    if (*key == kKeyEnter && m_embeddedEdit) {
        // TODO: the owner raises keyPress for its edit part's Enter, once those owners exist.
        return;
    }
    if (m_case == 2 && *key < 256)
        *key = ToUpper8(static_cast<uint8_t>(*key));
    else if (m_case == 1 && *key < 256)
        *key = ToLower8(static_cast<uint8_t>(*key));
    if (FireKeyEvent(EVENT_KEY_PRESS, key) != 0 || *key == 0)
        return;
    if (*key == kKeyTab && m_cellControl) {
        *key = 0;
        return;
    }
    if (m_readOnly)
        return;
    if (ctrlDown() && *key != kKeyLineFeed && *key != kKeyBackspace) {
        *key = 0;
        return;
    }
    int32_t start = 0;
    int32_t end = 0;
    GetSelection(start, end);
    bool accepted = false;
    if (*key == kKeyBackspace) {
        if (start == end && start == 0)
            return;
        accepted = ApplyEdit("", start == end ? start - 1 : start, end, false);
    } else {
        uint8_t typed = *key == kKeyEnter ? static_cast<uint8_t>(kKeyLineFeed) : static_cast<uint8_t>(*key);
        if (m_dataType == TEXT_TYPE_FREE && start == 0 && m_case == 3)
            typed = ToUpper8(typed);
        else if (m_dataType == TEXT_TYPE_FREE && start == 0 && m_case == 4)
            typed = ToLower8(typed);
        accepted = ApplyEdit(std::string(1, static_cast<char>(typed)), start, end, true);
        if (accepted && m_maxLength > 0 && m_autoTab && start + 1 >= m_maxLength)
            m_autoTabPending = true;
    }
    if (!accepted)
        *key = 0;
}

void CTextBox::OnKeyDown(uint64_t* key)
{
    if (FireKeyEvent(EVENT_KEY_DOWN, key) != 0 || *key == 0)
        return;
    const bool ctrl = ctrlDown();
    const bool shift = shiftDown();
    int32_t start = 0;
    int32_t end = 0;
    GetSelection(start, end);
    uint32_t message = 0;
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
    if (ctrl && *key == 'A') {
        SetSelection(0, -1);
        return;
    }
    if (*key == kKeyDelete && !m_readOnly) {
        const auto length = static_cast<int32_t>(GetTextString().size());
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

void CTextBox::OnKeyUp(uint64_t* key)
{
    CControl::OnKeyUp(key);
    if (!m_autoTabPending || !HasFocusFlag())
        return;
    m_autoTabPending = false;
    // TODO: the focus moves on to the form's next control (CForm::FocusNextControl) once the form has it.
}

int64_t CTextBox::OnEditMessage(uint32_t message)
{
    int32_t start = 0;
    int32_t end = 0;
    GetSelection(start, end);
    const std::string old = GetTextString();
    const auto length = static_cast<int32_t>(old.size());
    if (end < 0 || end > length)
        end = length;
    const bool empty = start >= end;
    switch (message) {
    case kMessageCut:
    case kMessageCopy:
    case kMessageClear: {
        if (empty)
            return 0;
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
        if (clip)
            vosPrivateHeap().free(clip);
        if (insert.empty())
            return 0;
        std::string text = old.substr(0, static_cast<std::size_t>(start)) + insert + old.substr(static_cast<std::size_t>(end));
        if (ValidateText(text, true) != VR_OK && end == length) {
            // At the end, the line ends a copied line brings along are dropped.
            while (!insert.empty() && (insert.back() == '\r' || insert.back() == '\n'))
                insert.pop_back();
        }
        ApplyEdit(insert, start, end, true);
        return 0;
    }
    case kMessageUndo:
        return CControl::OnEditMessage(message);
    default:
        return CControl::OnEditMessage(message);
    }
}

int32_t CTextBox::WantsKey(GuiEventRecord* record)
{
    if (!record)
        return 0;
    if (record->id == kJavaKeyTyped) {
        if (record->param1 == static_cast<int64_t>(kKeyLineFeed) && !ctrlDown())
            record->param1 = static_cast<int64_t>(kKeyEnter);
        return 0;
    }
    // TODO: the keys an edit part leaves to its owner, once combo boxes, masks and tables exist.
    const int64_t code = record->param1;
    return code >= static_cast<int64_t>(kKeyPageUp) && code <= static_cast<int64_t>(kKeyDown) ? 1 : 0;
}

int64_t CTextBox::OnSetFocus(CWindow* previous)
{
    m_autoTabPending = false;
    const int64_t answer = CControl::OnSetFocus(previous);
    if (HasFocusFlag() && (m_selectionStyle == 3 || (m_selectionStyle == 2 && !m_buttonPressed)))
        SetSelection(0, -1);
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
        if (position >= 0 && static_cast<uint32_t>(position) != stored) {
            stored = static_cast<uint32_t>(position);
            NotifyPropertyChangeInteger(sideways ? PROP_SCROLL_HORZ_POS : PROP_SCROLL_VERT_POS, position);
        }
        if (GetTopChild())
            Invalidate();
        FireIntegerEvent(EVENT_SCROLLED, sideways ? 1 : 2);
        return true;
    }
    default:
        return CControl::OnUserMessage(code, handle, high);
    }
}

int64_t CTextBox::OnScroll(int32_t bar, int32_t code, int32_t position, int32_t count)
{
    Java::PGTextBox* peer = TextPeer();
    if (!peer)
        return 0;
    const bool vertical = bar != 0;
    const int32_t old = vertical ? peer->getFirstLine() : peer->getScrollExtent(false, 1);
    const int32_t page = vertical ? 1 : peer->getScrollExtent(false, 2);
    const int32_t visible = vertical ? (peer->getScrollExtent(true, 2) > 0 ? page : 1) : page;
    const int32_t maximum = vertical ? peer->getLineCount() - 1 : peer->getScrollExtent(false, 3) - page;
    const int32_t steps = count > 0 ? count : 1;
    int32_t target = old;
    switch (code) {
    case 0:
        target = old - (steps < visible ? steps : visible);
        break;
    case 1:
        target = old + (steps < visible ? steps : visible);
        break;
    case 2:
        target = old - visible;
        break;
    case 3:
        target = old + visible;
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
    if (target > maximum)
        target = maximum;
    if (target < 0)
        target = 0;
    if (target != old)
        peer->scrollText(vertical ? 2 : 1, target - old);
    return 0;
}
