// The combo box's keys, mouse, wheel and focus, and the events of its parts told as its own.
#include "combo/CComboBox.h"

#include "controlbase/CControlHost.h"
#include "general/DskParamOps.h"
#include "general/KeyState.h"
#include "general/ResultCodes.h"
#include "general/protocol/Events.h"
#include "general/protocol/Properties.h"
#include "list/CListBox.h"
#include "textedit/CTextBox.h"
#include "vomutil/DskParam.h"
#include "window/WindowMessages.h"
#include "window/WindowPeers.h"

namespace {

// These key codes are compared with the numbers the key handlers receive. OnKeyDown also relies on
// their numeric order, so kKeyPageUp and kKeyDown must stay the two ends of one range.
constexpr uint64_t kKeyEnter = 13;
constexpr uint64_t kKeyEscape = 27;
constexpr uint64_t kKeyPageUp = 33;
constexpr uint64_t kKeyUp = 38;
constexpr uint64_t kKeyDown = 40;
constexpr uint64_t kKeyF4 = 115;
constexpr int64_t kHitClient = 1;
constexpr int64_t kHitBeside = 18;
constexpr int32_t kScrollLineUp = 0;
constexpr int32_t kScrollPageUp = 2;

// Reads the modifier state at the moment of the call, so it must be asked while the key is being
// handled and not later.
bool altDown()
{
    return (GetJavaModifierMask() & JAVA_ALT_DOWN_MASK) != 0;
}

// An event may carry its key either as the lone parameter or as the first entry of a parameter
// list. Null comes back for no parameters and for an empty list.
DskParam* keyParam(DskParam* parameters)
{
    if (!parameters)
        return nullptr;
    if (parameters->header.format == DSKPARAMLIST)
        return parameters->body.list.count > 0 ? parameters->body.list.items[0] : nullptr;
    return parameters;
}

// Gives 0 when there is no integer key. OnDropKey matches 0 to nothing, so callers need no
// separate check.
uint64_t keyOf(DskParam* parameters)
{
    const DskParam* key = keyParam(parameters);
    return key && key->header.format == DSK_FMT_INTEGER ? key->body.integer : 0;
}

} // namespace

// The button begins where the client area ends. The result counts from the window's left edge, not
// from the client area's, which is why OnNcHitTest takes the window's left off a position before
// it compares.
int32_t CComboBox::DropButtonLeft() const
{
    return GetClientOffsetX() + GetClientWidth();
}

// Works the list by keyboard and answers true when the key was used. It fires no key event itself,
// so callers fire theirs first and come here only if the event lets the key through.
bool CComboBox::OnDropKey(uint64_t key)
{
    if (!HasDropButton())
        return false;
    const bool alt = altDown();
    if (alt && key == kKeyDown) {
        ShowDropDown(false);
        return true;
    }
    if (alt && key == kKeyUp) {
        // Alt+Up takes over the current item before closing, while Escape and F4 close without
        // copying. The key counts as used even if the list was closed already.
        if (m_dropped) {
            CopySelectionToEdit(false);
            CloseUp();
        }
        return true;
    }
    if (key == kKeyF4) {
        if (m_dropped)
            CloseUp();
        else
            ShowDropDown(false);
        return true;
    }
    // Escape takes a dropped list away, as the user expects; a closed one leaves it to the form.
    if (key == kKeyEscape && m_dropped) {
        CloseUp();
        return true;
    }
    return false;
}

// Sorts a key in a fixed order: the keys that work the drop-down, the movement keys for the list,
// whatever else an open list should get, and last the base class. The first match ends the
// handling.
void CComboBox::OnKeyDown(uint64_t* key)
{
    if ((altDown() && *key == kKeyDown) || *key == kKeyEscape || *key == kKeyF4) {
        // The event comes before the action, so a handler can stop it with a nonzero answer or by
        // setting the key to 0.
        if (FireKeyEvent(EventNumber::KeyDown, key) != 0 || *key == 0)
            return;
        OnDropKey(*key);
        return;
    }
    // The range 33 to 40 takes in Page Up, Page Down, End, Home and the four arrows. They go to
    // the list even while it is closed, so the current item can change without dropping it.
    if (m_pList && *key >= kKeyPageUp && *key <= kKeyDown) {
        if (m_style == COMBO_SPIN)
            m_pList->RecalcGeometry();
        m_pList->OnKeyDown(key);
        // The list has moved its index by now, so the field can be brought level with it. Copying
        // before the call would show the previous item.
        CopySelectionToEdit(false);
        return;
    }
    if (m_dropped && m_pList) {
        m_pList->OnKeyDown(key);
        return;
    }
    CControl::OnKeyDown(key);
}

// Enter opens or closes the list on release, not on press, and only after the KeyUp event has let
// it through. Other keys go to the list while it is open and otherwise just fire KeyUp.
void CComboBox::OnKeyUp(uint64_t* key)
{
    if (*key == kKeyEnter) {
        if (FireKeyEvent(EventNumber::KeyUp, key) != 0 || *key == 0)
            return;
        if (m_dropped)
            CloseUp();
        else
            ShowDropDown(false);
        return;
    }
    if (m_dropped && m_pList) {
        m_pList->OnKeyUp(key);
        return;
    }
    FireKeyEvent(EventNumber::KeyUp, key);
}

// Windows sends keys pressed together with Alt as system keys, so Alt+Down and Alt+Up can arrive
// by this path. They fire the ordinary KeyDown event before OnDropKey acts.
void CComboBox::OnSysKeyDown(uint64_t* key, int64_t lParam)
{
    (void)lParam;
    if (FireKeyEvent(EventNumber::KeyDown, key) != 0 || *key == 0)
        return;
    OnDropKey(*key);
}

// An open list gets the character first. With a closed list and no edit part the list still gets
// it, so typing can pick an item.
void CComboBox::OnChar(uint64_t* key)
{
    if (m_dropped && m_pList) {
        m_pList->OnChar(key);
        return;
    }
    if (*key == 0)
        return;
    if (!m_pEdit && m_pList) {
        m_pList->OnChar(key);
        // Without an edit part the field is painted from the list's current item, so it must be
        // repainted after the list has handled the character.
        Invalidate();
        return;
    }
    CControl::OnChar(key);
}

int64_t CComboBox::OnSetFocus(CWindow* previous)
{
    // Focus coming back from a part is no new focus for the combo box.
    if (IsPart(previous) || m_focusedMark)
        m_hadFocusBefore = true;
    CControl::OnSetFocus(previous);
    // The mark is set before focus moves on to the edit part. OnKillFocus then sees a part as the
    // next window and returns early, which leaves the mark standing while focus stays inside the
    // combo box.
    m_focusedMark = true;
    if (m_pEdit)
        m_pEdit->SetFocus(1);
    return 0;
}

// Posts GotFocus once for each stay of the focus, with m_focusedMark as the memory. If OnSetFocus
// has already set the mark, nothing is posted here.
void CComboBox::OnGotFocus()
{
    if (m_pForm)
        m_pForm->SetFocusControl(this);
    if (m_focusedMark)
        return;
    m_focusedMark = true;
    // The event needs a form that neither has its no-events mark nor is busy; having no form
    // counts as quiet. The focus mark is set in either case, so a suppressed event is not made up
    // for later.
    const bool formQuiet = !m_pForm || (!m_pForm->HasNoEventsMark() && m_pForm->GetBusyCount() == 0);
    if (!m_eventsDisabled && formQuiet)
        PostDeferredEvent(EventNumber::GotFocus);
}

// Focus going to a part stays within the combo box, so the list is left open and the mark kept.
// Otherwise the list closes and the mark falls before the base class handles the loss.
int64_t CComboBox::OnKillFocus(CWindow* next)
{
    if (IsPart(next))
        return 0;
    CloseUp();
    m_focusedMark = false;
    return CControl::OnKillFocus(next);
}

void CComboBox::OnLoseFocusTo(CWindow* newFocus)
{
    if (newFocus == this || IsPart(newFocus))
        return;
    CloseUp();
    InvalidateField();
    // Without the mark there is no focus to report as lost. This keeps LostFocus from being posted
    // here after OnKillFocus has cleared it.
    if (!m_focusedMark)
        return;
    m_focusedMark = false;
    PostDeferredEvent(EventNumber::LostFocus);
}

void CComboBox::OnMouseMessage(uint32_t message, uint64_t keys, int32_t x, int32_t y)
{
    CControl::OnMouseMessage(message, keys, x, y);
    // A second press soon after the first still works the button.
    if ((message == WM_LBUTTONDOWN || message == WM_LBUTTONDBLCLK) && HasDropButton()) {
        // On a field that takes typing only the button drops the list.
        if ((m_style == COMBO_DROP_DOWN || m_style == COMBO_DROP_MATCHED) && x < GetClientWidth())
            return;
        // The press works the button; its release is no click of the combo box.
        m_buttonPressed = false;
        // The base class has already seen the press, so the state of a begun click is cleared
        // here, before the list opens or closes.
        m_clickArmed = false;
        ClearTrackingWindow();
        if (m_dropped)
            CloseUp();
        else
            ShowDropDown(false);
        return;
    }
    // The highlighted button matters only with a skin. Comparing with the stored state first
    // limits repainting of the frame to moves that cross the button's edge.
    if (message == WM_MOUSEMOVE && GetSkin() && HasDropButton()) {
        const uint8_t hot = x >= GetClientWidth() ? 1 : 0;
        if (hot != m_hotButton) {
            m_hotButton = hot;
            InvalidateFrame();
        }
    }
}

// Decides which positions count as client area, and so reach the combo box as ordinary mouse
// messages. A drop list answers client everywhere, as its whole surface works the list.
int64_t CComboBox::OnNcHitTest(int32_t x, int32_t y)
{
    if (m_style == COMBO_SIMPLE || m_style == COMBO_SPIN)
        return CControl::OnNcHitTest(x, y);
    if (m_style == COMBO_DROP_LIST)
        return kHitClient;
    Rect absolute{};
    GetAbsoluteRect(absolute);
    // The position is in screen coordinates. With the window's left at 300 and DropButtonLeft at
    // 121, x 420 gives 120 and lies beside the button, while x 421 gives 121 and is on it.
    return x - absolute.left < DropButtonLeft() ? kHitBeside : kHitClient;
}

// Serves the spin style's vertical bar, which steps through the items instead of scrolling a view.
// The list holds the new selection, and the field is repainted to show it.
int64_t CComboBox::OnScroll(int32_t bar, int32_t code, int32_t position, int32_t count)
{
    (void)position, (void)count;
    if (m_style != COMBO_SPIN || bar != 1 || !m_pList)
        return 0;
    if (!m_hasFocus)
        SetFocus(1);
    m_pList->SelectAdjacent(code == kScrollLineUp || code == kScrollPageUp ? 0 : 1);
    Invalidate();
    return 0;
}

// Answers true when the wheel was used. An open list uses it up even without a scroll bar; a
// closed one reacts only in the spin style.
bool CComboBox::OnMouseWheel(int32_t code, int32_t lines)
{
    if (!m_pList)
        return false;
    if (m_dropped) {
        if (m_pList->HasVertScrollBar())
            m_pList->OnScroll(1, code, 0, lines);
        return true;
    }
    if (m_style != COMBO_SPIN)
        return false;
    // Keeps the steps between 1 and COMBO_MAX_ROWS, so a count of 0 still moves one item and a
    // very large one cannot run the loop for long.
    const int32_t steps = lines < 1 ? 1 : (lines > COMBO_MAX_ROWS ? COMBO_MAX_ROWS : lines);
    for (int32_t i = 0; i < steps; ++i)
        m_pList->SelectAdjacent(code == kScrollLineUp || code == kScrollPageUp ? 0 : 1);
    Invalidate();
    return true;
}

uint32_t CComboBox::FireEvent(uint32_t event, DskParam* parameters, DskParam* result)
{
    // When the mouse leaves, no further move comes to clear the highlight, so it is taken off here
    // before the event goes on.
    if (event == EventNumber::MouseLeave && m_hotButton) {
        m_hotButton = 0;
        if (GetSkin() && HasDropButton())
            InvalidateFrame();
    }
    return CControl::FireEvent(event, parameters, result);
}

// Lets the list search for the typed text and move its own index. The return value says whether an
// item is current afterwards, and indexChanged whether it is a different one. Going from item 2 to
// no match gives false with indexChanged true.
bool CComboBox::MatchEditText(bool exact, bool& indexChanged)
{
    indexChanged = false;
    if (!m_pEdit || !m_pList)
        return false;
    const int32_t before = m_pList->GetListIndex();
    const std::string text = m_pEdit->GetTextString();
    m_pList->FindString(text.c_str(), exact, true, true);
    indexChanged = m_pList->GetListIndex() != before;
    return m_pList->GetListIndex() != -1;
}

uint32_t CComboBox::OnChildEvent(CWindow* child, uint32_t event, DskParam* parameters, DskParam* result)
{
    // The range test relies on the order of the event numbers: those from Click to PictureClick
    // pass, and the switch picks among them.
    if ((m_pForm && m_pForm->IsUnloading()) || event < EventNumber::Click || event > EventNumber::PictureClick)
        return 0;
    if (event == EventNumber::MouseMove)
        m_hotButton = 0;
    switch (event) {
    case EventNumber::Click: {
        if (child != m_pList)
            return 0;
        // As a cell control, a choice from the list is told as Change instead of Click.
        if (m_cellControl) {
            CopySelectionToEdit(false);
            return FireEvent(EventNumber::Change, nullptr, result);
        }
        if (m_style != COMBO_DROP_MATCHED)
            CopySelectionToEdit(false);
        if (m_style == COMBO_SPIN) {
            const uint32_t clicked = FireEvent(EventNumber::Click, parameters, result);
            // The list's own Scrolled event is dropped for the spin style further down, so it is
            // fired from here, and only if Click was answered with VR_OK.
            if (clicked == VR_OK)
                FireIntegerEvent(EventNumber::Scrolled, 2);
            return clicked;
        }
        return FireEvent(EventNumber::Click, parameters, result);
    }
    case EventNumber::Change: {
        // The text is being set by the combo box itself, not typed, so it must neither search the
        // list nor fire Change.
        if (m_settingText)
            return 0;
        if (!m_pEdit) {
            CopySelectionToEdit(false);
            return FireEvent(EventNumber::Change, parameters, result);
        }
        bool indexChanged = false;
        const bool matched = MatchEditText(m_style == COMBO_DROP_MATCHED, indexChanged);
        if (!matched)
            NotifyPropertyChangeString(ListBoxProperty::Text, m_pEdit->GetTextString().c_str());
        // The form hears of the changed index before the Change event runs. Click follows last,
        // once the list is open, and its answer is not passed on.
        if (indexChanged && m_pForm)
            m_pForm->SendFirstChange(this);
        const uint32_t changed = FireEvent(EventNumber::Change, parameters, result);
        // Typing opens the list, so that the user sees the entry the text reached.
        if (!m_dropped)
            ShowDropDown(false);
        if (matched)
            FireEvent(EventNumber::Click);
        return changed;
    }
    case EventNumber::KeyDown: {
        const uint32_t answer = FireEvent(event, parameters, result);
        // The key is read from the parameters after the event has run, so a value the handler put
        // there is the one that counts.
        if (answer == 0)
            OnDropKey(keyOf(parameters));
        return answer;
    }
    case EventNumber::DblClick:
    case EventNumber::KeyPress:
    case EventNumber::PictureDblClick:
    case EventNumber::PictureClick:
        return FireEvent(event, parameters, result);
    case EventNumber::KeyUp: {
        const uint32_t answer = FireEvent(event, parameters, result);
        if (keyOf(parameters) == kKeyEnter && answer == 0 && HasDropButton()) {
            if (m_dropped)
                CloseUp();
            else
                ShowDropDown(false);
        }
        return answer;
    }
    case EventNumber::MouseDown:
    case EventNumber::MouseMove:
    case EventNumber::MouseUp: {
        // The third and fourth parameters are the position inside the part. They are converted
        // through screen coordinates and written back in place, so handlers see positions relative
        // to the combo box. For a part offset by 5 and 3, the point 10, 4 becomes 15, 7. Fractions
        // are cut off.
        if (parameters && parameters->header.format == DSKPARAMLIST && parameters->body.list.count >= 4) {
            DskParam* x = parameters->body.list.items[2];
            DskParam* y = parameters->body.list.items[3];
            if (x && y && x->header.format == DSK_FMT_DOUBLE && y->header.format == DSK_FMT_DOUBLE) {
                Java::Point point{static_cast<int32_t>(x->body.doubleValue), static_cast<int32_t>(y->body.doubleValue)};
                child->ClientToScreen(point);
                ScreenToClient(point);
                x->body.doubleValue = point.x;
                y->body.doubleValue = point.y;
            }
        }
        return FireEvent(event, parameters, result);
    }
    case EventNumber::Scrolled:
        // For the spin style the Click branch fires Scrolled itself, and passing on the list's
        // event as well would report one step twice.
        return m_style == COMBO_SPIN ? 0 : FireEvent(event, parameters, result);
    default:
        return 0;
    }
}
