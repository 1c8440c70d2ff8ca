// The user's side of the rich-text control: keys and characters go to the styled peer, which edits
// itself; the change it reports comes back here as firstChange and change. Also the context menu the
// server offers, and the own scroll bars kept in step with the peer.
#include "RichText/CRichText.h"

#include "RichTextPeerText.h"
#include "applic/CApplication.h"
#include "drawkit/GuiEventRecord.h"
#include "drawkit/PGTextBox.h"
#include "form/CForm.h"
#include "general/DskParamOps.h"
#include "general/KeyState.h"
#include "general/protocol/Events.h"
#include "general/protocol/Properties.h"
#include "general/protocol/Requests.h"
#include "general/protocol/WindowTypes.h"
#include "window/CWindowScrollBar.h"
#include "window/WindowGlobals.h"
#include "window/WindowPeers.h"

namespace {

constexpr uint64_t kKeyTab = 9;
constexpr uint64_t kKeyEnter = 13;
constexpr uint64_t kKeyPageUp = 33;
constexpr uint64_t kKeyPageDown = 34;
constexpr uint64_t kKeyLeft = 37;
constexpr uint64_t kKeyUp = 38;
constexpr uint64_t kKeyRight = 39;
constexpr uint64_t kKeyDown = 40;
constexpr uint32_t kJavaKeyTyped = 400;

constexpr uint32_t kMessageChangeReport = 768;
constexpr uint32_t kMessageRenewScrollBars = 1024;
constexpr uint32_t kMessageScrolledSideways = 1537;
constexpr uint32_t kMessageScrolledUpDown = 1538;

constexpr uint32_t kMenuFromWindow = 0x80000000u;
constexpr uint32_t kEventRequest = 2;

// The disabled-items mask of the context-menu event.
constexpr int32_t kNothingToRedo = 1;
constexpr int32_t kNothingToUndo = 2;
// Two bits at once, 4 and 8, the codes MenuCommand uses for cut and copy. With nothing to redo and
// no selection the mask is 1 + 12 = 13.
constexpr int32_t kNoSelection = 12;
constexpr int32_t kNothingToPaste = 16;

bool ctrlDown()
{
    return (GetJavaModifierMask() & JAVA_CTRL_DOWN_MASK) != 0;
}

bool altDown()
{
    return (GetJavaModifierMask() & JAVA_ALT_DOWN_MASK) != 0;
}

} // namespace

// The flag keeps OnSetText from reporting a text the program itself puts in.
void CRichText::SetText(const char* text)
{
    m_inOwnSetText = true;
    CControl::SetText(text);
    m_inOwnSetText = false;
}

int64_t CRichText::OnSetText(const char* text)
{
    const int64_t answer = CControl::OnSetText(text);
    if (!m_inOwnSetText)
        NotifyTextChanged();
    return answer;
}

// firstChange is due when the last report left the text empty or the text is empty now. After a
// report of an empty box, typing a sends firstChange and change, typing b only change, and
// emptying the box sends firstChange again. The pending flag is also kept for a read-only control,
// which sends nothing.
void CRichText::NotifyTextChanged()
{
    Java::PGTextBox* peer = TextPeer();
    const std::string rtf = peer ? TakePeerText(peer->styleGetTextInRTF()) : std::string();
    // The RTF of an empty text still holds its header; the plain text tells whether any is left.
    const bool empty = !peer || TakePeerText(peer->styleGetText()).empty();
    const bool firstDue = m_firstChangePending || empty;
    m_firstChangePending = empty;
    // TODO: an automatic cell control hands the RTF text to its table, once the table's cell editors exist.
    if (m_readOnly)
        return;
    if (!IsEmbeddedForKeys() && GetObjectId() != 0 && m_pForm)
        m_pForm->SendFirstChange(this);
    if (firstDue)
        FireEvent(EventNumber::FirstChange);
    FireEvent(EventNumber::Change);
}

bool CRichText::OnUserMessage(uint32_t code, void* handle, uint32_t high)
{
    switch (code) {
    // Reports that arrive with m_userActive down, as after a server request, are swallowed yet
    // still answered as handled.
    case kMessageChangeReport:
        if (m_userActive)
            NotifyTextChanged();
        return true;
    case kMessageRenewScrollBars:
        RenewScrollBars();
        return true;
    case kMessageScrolledSideways:
    case kMessageScrolledUpDown: {
        const bool sideways = code == kMessageScrolledSideways;
        // Before the position is read, so that GetScrollPos gives the new one and not that of
        // before the scrolling.
        RenewScrollBars();
        NotifyPropertyChangeInteger(sideways ? WindowProperty::ScrollHorzPos : WindowProperty::ScrollVertPos,
                                    GetScrollPos(sideways ? 0 : 1));
        // The property is told in either case; the event is for the user's scrolling alone, with 1
        // for sideways and 2 for up and down.
        if (m_userActive)
            FireIntegerEvent(EventNumber::Scrolled, sideways ? 1 : 2);
        return true;
    }
    default:
        return CControl::OnUserMessage(code, handle, high);
    }
}

// The range is what the client area does not show: a total of 500 in a client height of 200 gives
// maximum 300 and page 200, a total of 150 gives maximum 0. The difference is formed in 64 bits
// and held within 0 and INT32_MAX.
bool CRichText::GetVerticalScrollInfo(uint32_t* info)
{
    Java::PGTextBox* peer = TextPeer();
    if (!peer)
        return false;
    m_scrollTotal = peer->getScrollExtent(true, 3);
    const int32_t client = GetClientHeight();
    const int64_t range = int64_t{m_scrollTotal} - client;
    info[SIW_MASK] = SIF_ALL;
    info[SIW_MIN] = 0;
    info[SIW_MAX] = static_cast<uint32_t>(range > 0 ? (range > INT32_MAX ? INT32_MAX : range) : 0);
    info[SIW_PAGE] = static_cast<uint32_t>(client > 0 ? client : 0);
    info[SIW_LARGE] = info[SIW_PAGE];
    info[SIW_SMALL] = 1;
    const int32_t position = peer->getScrollExtent(true, 1);
    info[SIW_POS] = static_cast<uint32_t>(position > 0 ? position : 0);
    return true;
}

bool CRichText::GetHorizontalScrollInfo(uint32_t* info)
{
    if (!GetPeerScrollInfo(this, info))
        return false;
    // A set line width can only widen the peer's range, never narrow it. With line width 900 and
    // page 300 a maximum of 400 becomes 600; one of 700 stays.
    if (m_lineWidth > 0) {
        const int64_t widened = int64_t{m_lineWidth} - static_cast<int32_t>(info[SIW_PAGE]);
        if (widened > static_cast<int32_t>(info[SIW_MAX]))
            info[SIW_MAX] = static_cast<uint32_t>(widened > INT32_MAX ? INT32_MAX : widened);
    }
    return true;
}

void CRichText::RenewScrollBars()
{
    if (m_scrollBarSetting == 0)
        return;
    CWindow::UpdateScrollBars();
    uint32_t info[SIW_COUNT] = {};
    if ((m_scrollBarSetting == 1 || m_scrollBarSetting == 3) && GetHorizontalScrollInfo(info)) {
        SetScrollInfo(0, info, false);
        // Only the return to 0 is told from here: if the last reported position was another, the
        // server would otherwise go on with the old value. ReportScrollPositions sets the value
        // compared.
        if (info[SIW_POS] == 0 && m_reportedHorz != 0) {
            m_reportedHorz = 0;
            NotifyPropertyChangeInteger(WindowProperty::ScrollHorzPos, 0);
        }
    }
    if ((m_scrollBarSetting == 2 || m_scrollBarSetting == 3) && GetVerticalScrollInfo(info)) {
        SetScrollInfo(1, info, false);
        if (info[SIW_POS] == 0 && m_reportedVert != 0) {
            m_reportedVert = 0;
            NotifyPropertyChangeInteger(WindowProperty::ScrollVertPos, 0);
        }
    }
}

void CRichText::ReportScrollPositions()
{
    m_reportedHorz = GetScrollPos(0);
    m_reportedVert = GetScrollPos(1);
    NotifyPropertyChangeInteger(WindowProperty::ScrollHorzPos, m_reportedHorz);
    NotifyPropertyChangeInteger(WindowProperty::ScrollVertPos, m_reportedVert);
}

// Returns true only if an update was waiting and has been made. Without scroll bars it stays
// waiting, since the flag is cleared after that test.
bool CRichText::ApplyPendingUpdate()
{
    if (!m_updatePending || m_scrollBarSetting == 0)
        return false;
    m_updatePending = false;
    RenewScrollBars();
    ReportScrollPositions();
    if (Java::PGTextBox* peer = TextPeer()) {
        // Both ends are read before select(0, 0) wipes them out. An end of -1 is taken to mean
        // that everything is selected.
        const int32_t start = peer->getSelectionStart();
        const int32_t end = peer->getSelectionEnd();
        if (start != end) {
            // Selected again, so that the peer shows the selection in its laid-out text.
            peer->select(0, 0);
            if (end == -1)
                peer->selectAll();
            else
                peer->select(start, end);
        }
    }
    return true;
}

// Nothing is moved here: the method works out where the text should stand and asks the peer to
// scroll by the difference. The bars follow when the scrolled messages reach OnUserMessage, and
// m_userActive, raised here, lets the event go out then.
int64_t CRichText::OnScroll(int32_t bar, int32_t code, int32_t position, int32_t count)
{
    m_userActive = true;
    Java::PGTextBox* peer = TextPeer();
    const bool vertical = bar != 0;
    uint32_t info[SIW_COUNT] = {};
    if (!peer)
        return 0;
    if (vertical ? !GetScrollInfo(1, info) : !GetHorizontalScrollInfo(info))
        return 0;
    const auto old = static_cast<int32_t>(info[SIW_POS]);
    const auto page = static_cast<int32_t>(info[SIW_PAGE]);
    const auto maximum = static_cast<int32_t>(info[SIW_MAX]);
    const int64_t step = int64_t{info[SIW_SMALL] > 0 ? static_cast<int32_t>(info[SIW_SMALL]) : 1} * (count > 0 ? count : 1);
    // One line command never skips more than a page: with small step 1, page 200 and count 500 the
    // line is 200. A page of 0 or less sets no limit.
    const auto line = static_cast<int32_t>(step < page || page <= 0 ? step : page);
    int64_t target = old;
    // 0 and 1 go a line back or on, 2 and 3 a page, 4 and 5 to the given position, 6 to the start
    // and 7 to the end.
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
    case 4:
    case 5:
        target = position;
        break;
    case 6:
        target = 0;
        break;
    case 7:
        target = maximum;
        break;
    default:
        return 0;
    }
    // The upper bound comes first, so a negative maximum still ends at 0. From 290, with page 200
    // and maximum 300, a page on aims at 490, is held at 300 and scrolls by 10.
    if (target > maximum)
        target = maximum;
    if (target < 0)
        target = 0;
    if (target == old)
        return 0;
    if (vertical)
        peer->scrollTextPage(2, static_cast<int32_t>(target - old));
    else
        peer->scrollText(1, static_cast<int32_t>(target - old));
    return 0;
}

// 1 keeps the key for this control, 0 leaves it to the owner. Typed characters are kept, as is
// each key of a control that is not embedded; only codes 13 to 40 are looked at further.
int32_t CRichText::WantsKey(GuiEventRecord* record)
{
    if (!record || record->id == kJavaKeyTyped)
        return 1;
    const int64_t code = record->param1;
    if (!IsEmbeddedForKeys() || code < static_cast<int64_t>(kKeyEnter) || code > static_cast<int64_t>(kKeyDown))
        return 1;
    Java::PGTextBox* peer = TextPeer();
    const uint32_t ownerType = GetParent() ? GetParent()->GetType() : 0;
    const bool ownerTakesEdges = ownerType == WindowType::Table || ownerType == WindowType::EditMask;
    const int32_t start = peer ? peer->getSelectionStart() : 0;
    const int32_t end = peer ? peer->getSelectionEnd() : 0;
    switch (static_cast<uint64_t>(code)) {
    case kKeyEnter:
    case kKeyPageUp:
    case kKeyPageDown:
        return m_cellControl ? 1 : 0;
    case kKeyLeft:
        // Only a bare caret at the very start lets the key go; a selection from 0 to 3 still needs
        // it here. Owners other than a table or an edit mask never get it.
        return ownerTakesEdges && start == 0 && end == 0 ? 0 : 1;
    case kKeyUp:
        return peer && peer->getCurrentLine() == 0 ? 0 : 1;
    case kKeyRight: {
        const auto length = peer ? static_cast<int32_t>(TakePeerText(peer->styleGetText()).size()) : 0;
        return ownerTakesEdges && start == length && end == length ? 0 : 1;
    }
    case kKeyDown:
        return peer && peer->getCurrentLine() >= peer->getLineCount() - 1 ? 0 : 1;
    default:
        return 1;
    }
}

// Shift is not looked at, so Shift+Tab is answered like Tab. With m_acceptTabs the answer is no,
// in step with what OnCreate told the peer through styleSetIgnoreTab.
bool CRichText::WantsTabKey(uint32_t key)
{
    return key == kKeyTab && !ctrlDown() && !altDown() && !m_acceptTabs;
}

void CRichText::OnKeyDown(uint64_t* key)
{
    m_userActive = true;
    if (m_replacing) {
        if (m_pApplication)
            m_pApplication->SetCurrentMessageParam1(*key);
        return;
    }
    if (IsEmbeddedForKeys() && GetParent()) {
        Java::PGTextBox* peer = TextPeer();
        const int32_t start = peer ? peer->getSelectionStart() : 0;
        const int32_t end = peer ? peer->getSelectionEnd() : 0;
        const auto length = peer ? static_cast<int32_t>(TakePeerText(peer->styleGetText()).size()) : 0;
        const int32_t line = peer ? peer->getCurrentLine() : 0;
        const int32_t lines = peer ? peer->getLineCount() : 1;
        // The caret is at an edge the key would cross, so the parent gets it, without a keyDown
        // event from this control. Enter goes there from an embedded control in every case.
        const bool toParent = *key == kKeyEnter || (*key == kKeyLeft && start == 0 && end == 0) ||
                              (*key == kKeyUp && line == 0) || (*key == kKeyRight && start == length && end == length) ||
                              (*key == kKeyDown && line >= lines - 1);
        if (toParent) {
            GetParent()->OnKeyDown(key);
            return;
        }
    }
    // The event receives the key by pointer: an answer other than 0 or a key set to 0 ends the
    // handling, and otherwise the value left in it is passed on.
    if (FireKeyEvent(EventNumber::KeyDown, key) != 0 || *key == 0)
        return;
    // The peer acts on the key itself.
    if (m_pApplication)
        m_pApplication->SetCurrentMessageParam1(*key);
}

void CRichText::OnChar(uint64_t* key)
{
    m_userActive = true;
    if (m_replacing) {
        if (m_pApplication)
            m_pApplication->SetCurrentMessageParam1(*key);
        return;
    }
    if (FireKeyEvent(EventNumber::KeyPress, key) != 0 || *key == 0)
        return;
    // After the event, so the server can still hear of Ctrl+Tab; setting the key to 0 keeps it
    // from going further.
    if (*key == kKeyTab && ctrlDown()) {
        *key = 0;
        return;
    }
    if (m_pApplication)
        m_pApplication->SetCurrentMessageParam1(*key);
}

void CRichText::OnSysKeyDown(uint64_t* key, int64_t lParam)
{
    if (m_cellControl && GetParent()) {
        GetParent()->WindowProc(260, *key, lParam);
        return;
    }
    CControl::OnSysKeyDown(key, lParam);
}

void CRichText::OnKeyUp(uint64_t* key)
{
    if (FireKeyEvent(EventNumber::KeyUp, key) != 0 || *key == 0)
        return;
    if (m_pApplication)
        m_pApplication->SetCurrentMessageParam1(*key);
}

void CRichText::OnContextMenu(CWindow* window, int64_t point)
{
    m_userActive = true;
    // No options, no menu. The high bit is tested next, so with it set the other options are not
    // looked at and the request below is not sent.
    if (m_contextMenuOptions == 0)
        return;
    if (m_contextMenuOptions & kMenuFromWindow) {
        CControl::OnContextMenu(window, point);
        return;
    }
    Java::PGTextBox* peer = TextPeer();
    CApplication* application = GetApplication();
    if (!peer || !application)
        return;
    int32_t disabled = 0;
    if (!peer->styleCanRedo())
        disabled |= kNothingToRedo;
    if (!peer->styleCanUndo())
        disabled |= kNothingToUndo;
    if (peer->getSelectionStart() == peer->getSelectionEnd())
        disabled |= kNoSelection;
    if (!peer->styleCanPasteFromClipboard())
        disabled |= kNothingToPaste;
    // The list built below holds only pointers to these locals, which are gone once the method
    // returns.
    DskParam x{};
    DskParam y{};
    DskParam mask{};
    DskParam bullet{};
    DskParam empty1{};
    DskParam empty2{};
    x.header = {DSK_FMT_DOUBLE, DSK_MODE_INPUT, 0};
    x.body.doubleValue = g_lastMouseScreenX.load();
    y.header = {DSK_FMT_DOUBLE, DSK_MODE_INPUT, 0};
    y.body.doubleValue = g_lastMouseScreenY.load();
    MakeParamInteger(&mask, static_cast<uint32_t>(disabled));
    MakeParamInteger(&bullet, static_cast<uint32_t>(peer->styleGetParagraphBulletStyle()));
    MakeParamText(&empty1, const_cast<char*>(""));
    MakeParamText(&empty2, const_cast<char*>(""));
    DskParam list{};
    list.header = {DSKPARAMLIST, DSK_MODE_INPUT, 0};
    list.body.list.count = 6;
    list.body.list.items[0] = &x;
    list.body.list.items[1] = &y;
    list.body.list.items[2] = &mask;
    list.body.list.items[3] = &bullet;
    list.body.list.items[4] = &empty1;
    list.body.list.items[5] = &empty2;
    application->SendRequest(kEventRequest, 0, this, "_rightClickPopup", &list, nullptr, nullptr, true);
}

int64_t CRichText::OnEditMessage(uint32_t message)
{
    Java::PGTextBox* peer = TextPeer();
    if (!peer)
        return 0;
    switch (message) {
    case 768:
        peer->cut();
        break;
    case 769:
        peer->copy();
        break;
    case 770:
        peer->paste();
        break;
    case 771:
        peer->replaceSelection("");
        break;
    case 772:
        peer->styleUndo();
        break;
    default:
        return DefaultProc(message, 0, 0);
    }
    return 0;
}

// The text comes as a pointer in an integer. m_replacing is up only during the peer's call and
// makes OnKeyDown and OnChar let keys through without events.
int64_t CRichText::OnReplaceSelection(int64_t text)
{
    Java::PGTextBox* peer = TextPeer();
    const auto* given = reinterpret_cast<const char*>(static_cast<intptr_t>(text));
    if (!peer || !given)
        return 0;
    m_replacing = true;
    peer->replaceSelection(given);
    m_replacing = false;
    return 0;
}
