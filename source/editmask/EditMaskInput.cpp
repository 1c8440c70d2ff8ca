// The user in an edit mask: the parts' events raised as the mask's own, every key and character decided
// against the part's elements before its text box sees it, the caret moved between parts, the focus
// entering and leaving the mask as a whole, and the clipboard.
#include "editmask/CEditMask.h"

#include "applic/CApplication.h"
#include "controlbase/CControlHost.h"
#include "drawkit/PGApplication.h"
#include "editmask/MaskEditing.h"
#include "general/KeyState.h"
#include "general/ResultCodes.h"
#include "general/protocol/Events.h"
#include "textedit/CTextBox.h"
#include "vomos/SoundAlert.h"
#include "vomos/XHeap.h"
#include "vomutil/DskParam.h"
#include "general/DskParamOps.h"
#include "window/WindowPeers.h"

namespace {

constexpr uint64_t kKeyInsert = 45;
constexpr uint32_t kMessageCut = 768;
constexpr uint32_t kMessageCopy = 769;
constexpr uint32_t kMessagePaste = 770;
constexpr uint32_t kMessageClear = 771;
// The `how` value this file passes when it moves the focus itself. CEditMask::SetFocus sets
// m_mouseFocus for any other value.
constexpr uint32_t kFocusBySelect = 0;

bool shiftDown()
{
    return (GetJavaModifierMask() & JAVA_SHIFT_DOWN_MASK) != 0;
}

bool ctrlDown()
{
    return (GetJavaModifierMask() & JAVA_CTRL_DOWN_MASK) != 0;
}

// The key of a key event's parameters: the list's first value for keyDown, the value for keyPress.
DskParam* keyParam(DskParam* parameters)
{
    if (!parameters)
        return nullptr;
    // An empty list gives null, and OnChildEvent then hands back the event's answer without
    // touching a key.
    if (parameters->header.format == DSKPARAMLIST)
        return parameters->body.list.count > 0 ? parameters->body.list.items[0] : nullptr;
    return parameters;
}

// The keys that only move the caret, so OnPartKeyDown still lets them through when the mask is
// read-only.
bool isNavigationKey(uint64_t key)
{
    return key == MaskKey::Left || key == MaskKey::Right || key == MaskKey::Home || key == MaskKey::End;
}

} // namespace

// Callers can rely on start <= end: a selection reported as 5 to 2 comes back as 2 to 5, and a
// part without a text box gives 0 to 0.
void CEditMask::GetSelection(CEditMaskChild& part, int32_t& start, int32_t& end)
{
    start = end = 0;
    if (part.textBox)
        part.textBox->GetSelection(start, end);
    if (start > end) {
        const int32_t swap = start;
        start = end;
        end = swap;
    }
}

void CEditMask::SetSelection(CEditMaskChild& part, int32_t start, int32_t end)
{
    if (part.textBox)
        part.textBox->SetSelection(start, end);
}

// The wanted position p is only a proposal. PlaceMaskCaret turns it into a position the part's
// definition and present text allow, and the selection collapses there.
void CEditMask::PlaceCaret(CEditMaskChild& part, int32_t p)
{
    const int32_t caret = PlaceMaskCaret(part.def, part.text, p);
    SetSelection(part, caret, caret);
}

// Selection style 0 puts a bare caret where FocusMaskCaret chooses; the other styles select the
// whole text. The selection is set before the focus moves, because OnGotFocus reads it back and
// places the caret from its start.
void CEditMask::SelectForFocus(CEditMaskChild& part)
{
    if (m_selectionStyle == 0) {
        const int32_t caret = FocusMaskCaret(part.def, part.text);
        SetSelection(part, caret, caret);
    } else {
        SetSelection(part, 0, -1);
    }
    if (part.textBox)
        part.textBox->SetFocus(kFocusBySelect);
}

// Tells whether the user can type anywhere in the part. Free text has no elements to look through
// and counts as typeable; a part whose elements are all literals does not, so moves between parts
// skip it.
bool CEditMask::HasInputPositions(const CEditMaskChild& part) const
{
    if (part.def.freeText())
        return true;
    for (const MaskElement& e : part.def.elements)
        if (IsInputElement(e.type))
            return true;
    return false;
}

// The window that has the focus now wins. The remembered m_focusPart answers only when that window
// is not one of the parts.
CEditMaskChild* CEditMask::FocusedPart()
{
    if (CEditMaskChild* part = FindPart(GetFocusWindow()))
        return part;
    return FindPart(m_focusPart);
}

// Works out the edit in a separate MaskEdit and stores it only when MaskEditKey accepts the key,
// so a refused key leaves text and selection as they were. The answer is passed on because
// OnPartKeyDown needs to tell a caret move from a plain success.
uint32_t CEditMask::HandleEditKey(CEditMaskChild& part, uint32_t key)
{
    int32_t start = 0, end = 0;
    GetSelection(part, start, end);
    MaskEdit edit;
    const uint32_t answer = MaskEditKey(part.def, m_locale, part.text, start, end, key, edit);
    if (answer != VR_OK && answer != MaskResult::Moved)
        return answer;
    if (edit.changed) {
        // part.complete is refreshed before SetPartText stores the text, so anything SetPartText
        // sets off sees the flag that belongs to the new text.
        ValidateMaskText(part.def, m_locale, edit.text, nullptr, &part.complete);
        SetPartText(part, edit.text, true);
    }
    // Backspace and Delete place the caret even if the text stayed the same. A navigation key that
    // moved nothing leaves the selection alone.
    if (answer == MaskResult::Moved || edit.changed || key == MaskKey::Backspace || key == MaskKey::Delete)
        SetSelection(part, edit.caret, edit.caret);
    return answer;
}

// Any result other than VR_OK means the character was refused. It returns before text,
// completeness or caret change, and OnPartKeyPress sounds the alert.
uint32_t CEditMask::TypeChar(CEditMaskChild& part, char c)
{
    int32_t start = 0, end = 0;
    GetSelection(part, start, end);
    MaskEdit edit;
    if (const uint32_t fault = MaskTypeChar(part.def, m_locale, part.text, start, end, c, m_insertMode, edit))
        return fault;
    if (edit.changed) {
        ValidateMaskText(part.def, m_locale, edit.text, nullptr, &part.complete);
        SetPartText(part, edit.text, true);
    }
    SetSelection(part, edit.caret, edit.caret);
    // Auto-tab waits until nothing but literals remain after the caret, so the user has passed the
    // last input position. Parts filled from the right are left out, and so are those without
    // elements.
    if (m_autoTab && !part.def.fillFromRight && !part.def.elements.empty() && OnlyLiteralsFrom(part.def, edit.caret))
        AutoTabFrom(part);
    return VR_OK;
}

// Tries the later parts of this mask first, skipping labels and parts with nowhere to type. Only
// when none is left does the focus go on to the form's next control.
void CEditMask::AutoTabFrom(CEditMaskChild& part)
{
    bool after = false;
    for (CEditMaskChild& next : m_parts) {
        if (&next == &part) {
            after = true;
            continue;
        }
        if (after && !next.IsLabel() && next.textBox && HasInputPositions(next)) {
            SelectForFocus(next);
            return;
        }
    }
    // TODO: a table's cell control moves to the table's next cell first, once tables exist.
    CWindow* from = this;
    // A mask used as a cell control climbs to the first ancestor that is not one, so the form
    // searches from the outer control and not from inside it.
    while (from->GetParent() && from->IsCellControl())
        from = from->GetParent();
    if (!m_pForm)
        return;
    SetSelection(part, 0, 0);
    // With the remembered part cleared, the next OnSetFocus starts at the first part that takes
    // input instead of returning to the one just finished.
    m_focusPart = nullptr;
    m_pForm->FocusNextControl(from, true, true);
}

// Returns true once a later part is found, even if the KeyDown handler changed the key and the
// focus stays put. False means there is no part to go to, so OnKeyDown leaves the key unconsumed.
bool CEditMask::NextPart(CEditMaskChild& from, uint64_t key)
{
    bool after = false;
    for (CEditMaskChild& next : m_parts) {
        if (&next == &from) {
            after = true;
            continue;
        }
        if (!after || next.IsLabel() || !next.textBox || !HasInputPositions(next))
            continue;
        // The handler gets a copy of the key. Only if it is still Right afterwards does the focus
        // move.
        uint64_t asked = key;
        FireKeyEvent(EventNumber::KeyDown, &asked);
        if (asked == MaskKey::Right)
            SelectForFocus(next);
        return true;
    }
    // TODO: a table's cell control hands the key to the table, once tables exist.
    return false;
}

// Walks the parts from the front and keeps the latest usable one before `from`, which is the
// nearest on the left: with A, a label and B, moving back from B finds A. As in NextPart, a
// handler that changes the key stops the move but the key still counts as used.
bool CEditMask::PrevPart(CEditMaskChild& from, uint64_t key)
{
    CEditMaskChild* previous = nullptr;
    for (CEditMaskChild& part : m_parts) {
        if (&part == &from)
            break;
        if (!part.IsLabel() && part.textBox && HasInputPositions(part))
            previous = &part;
    }
    if (!previous)
        return false;
    uint64_t asked = key;
    FireKeyEvent(EventNumber::KeyDown, &asked);
    if (asked != MaskKey::Left)
        return true;
    if (m_selectionStyle == 0) {
        // Coming from the right, the caret enters at the end of the text, so moving left continues
        // as if the parts were one field. SelectForFocus would use the ordinary focus position
        // instead.
        const auto length = static_cast<int32_t>(previous->text.size());
        PlaceCaret(*previous, length);
        previous->textBox->SetFocus(kFocusBySelect);
    } else {
        SelectForFocus(*previous);
    }
    return true;
}

// Sets key to 0 when the mask has dealt with it or refuses it; a key left as it was goes on to the
// text box. OnChildEvent writes the result back into the event's parameters.
uint32_t CEditMask::OnPartKeyDown(CEditMaskChild& part, uint64_t& key)
{
    const bool shift = shiftDown();
    const bool ctrl = ctrlDown();
    if (m_readOnly && !isNavigationKey(key)) {
        key = 0;
        return VR_OK;
    }
    uint64_t handled = key;
    if (isNavigationKey(key)) {
        // Shift with a navigation key extends a selection, which the text box does itself.
        if (shift)
            return VR_OK;
        // Ctrl widens the step to the whole part: Ctrl+Right is handled as End and Ctrl+Left as
        // Home.
        if (ctrl)
            handled = (key == MaskKey::Right || key == MaskKey::End) ? MaskKey::End : MaskKey::Home;
        // The key is swallowed only if the caret moved. At the edge of a part it stays, so
        // OnKeyDown can still turn Left or Right into a change of part.
        if (HandleEditKey(part, static_cast<uint32_t>(handled)) == MaskResult::Moved)
            key = 0;
        return VR_OK;
    }
    if (key == kKeyInsert && !shift && !ctrl) {
        m_insertMode = !m_insertMode;
        NotifyPropertyChangeBoolean(EditMaskProperty::InsertMode, m_insertMode ? 1 : 0);
        return VR_OK;
    }
    // Shift+Delete passes on unchanged and does not delete as the plain key does.
    if (key == MaskKey::Delete && shift)
        return VR_OK;
    if (key == MaskKey::Delete || key == MaskKey::Backspace) {
        if (HandleEditKey(part, static_cast<uint32_t>(key)) != VR_OK)
            vosSoundAlert();
        // Swallowed after a refused edit too, otherwise the text box would delete characters
        // without regard to the mask.
        key = 0;
    }
    return VR_OK;
}

uint32_t CEditMask::OnPartKeyPress(CEditMaskChild& part, uint64_t& key)
{
    // Characters typed with Ctrl are left alone so that shortcuts keep working; Backspace is the
    // exception and is swallowed below, since OnPartKeyDown has already done its deletion.
    if (key == 0 || (ctrlDown() && key != MaskKey::Backspace))
        return VR_OK;
    // TypeChar takes a single byte, so larger key values are dropped and not cut down to another
    // character.
    if (!m_readOnly && key != MaskKey::Backspace && key < 256) {
        if (TypeChar(part, static_cast<char>(key)) != VR_OK)
            vosSoundAlert();
    }
    // The text box never inserts a character itself.
    key = 0;
    return VR_OK;
}

uint32_t CEditMask::OnChildEvent(CWindow* child, uint32_t event, DskParam* parameters, DskParam* result)
{
    // While the form unloads, no event from a part reaches the program's handlers.
    if (m_pForm && m_pForm->IsUnloading())
        return 0;
    CEditMaskChild* part = FindPart(child);
    switch (event) {
    case EventNumber::Click:
    case EventNumber::Change:
    case EventNumber::DblClick:
    case EventNumber::KeyUp:
        return FireEvent(event, parameters, result);
    case EventNumber::KeyDown:
    case EventNumber::KeyPress: {
        // The mask's own event is fired first and the key read from the same parameters
        // afterwards, so a handler can replace or clear the key before the mask acts on it.
        const uint32_t answer = FireEvent(event, parameters, result);
        DskParam* keyValue = keyParam(parameters);
        if (!part || !keyValue || keyValue->header.format != DSK_FMT_INTEGER)
            return answer;
        uint64_t key = keyValue->body.integer;
        if (event == EventNumber::KeyDown)
            OnPartKeyDown(*part, key);
        else if (answer == 0)
            OnPartKeyPress(*part, key);
        else
            key = 0;
        keyValue->body.integer = static_cast<uint32_t>(key);
        return answer;
    }
    case EventNumber::MouseDown:
    case EventNumber::MouseMove:
    case EventNumber::MouseUp: {
        if (part && parameters && parameters->header.format == DSKPARAMLIST && parameters->body.list.count >= 4) {
            DskParam* x = parameters->body.list.items[2];
            DskParam* y = parameters->body.list.items[3];
            if (x && y && x->header.format == DSK_FMT_DOUBLE && y->header.format == DSK_FMT_DOUBLE) {
                // The part reports the mouse relative to itself, while the mask's event needs
                // positions relative to the mask: x = 5 in a part whose left edge is at 40 becomes
                // 45.
                x->body.doubleValue += part->rect.left;
                y->body.doubleValue += part->rect.top;
            }
            DskParam* button = parameters->body.list.items[0];
            if (event == EventNumber::MouseDown && button && button->header.format == DSK_FMT_INTEGER &&
                button->body.integer == 1 && !part->def.elements.empty()) {
                int32_t start = 0, end = 0;
                GetSelection(*part, start, end);
                // A click normally pulls the caret to a position the mask allows. Where the style
                // selects on focus, a full selection, such as 0 to 8 over eight characters, is
                // kept.
                const bool allSelected = start == 0 && end >= static_cast<int32_t>(part->text.size());
                if (m_selectionStyle == 0 || !allSelected)
                    PlaceCaret(*part, start);
            }
        }
        return FireEvent(event, parameters, result);
    }
    default:
        // The parts' own focus events are the mask's business only as a whole.
        return 0;
    }
}

void CEditMask::OnKeyDown(uint64_t* key)
{
    CEditMaskChild* part = FocusedPart();
    // TODO: a table's cell control passes the keys to the table, once tables exist.
    if (part && (*key == MaskKey::Right || *key == MaskKey::Left)) {
        // NextPart and PrevPart fire KeyDown themselves when they find a part, so this branch
        // returns without firing it again.
        const bool moved = *key == MaskKey::Right ? NextPart(*part, *key) : PrevPart(*part, *key);
        if (moved)
            *key = 0;
        return;
    }
    // A handler stops the default handling either by a non-zero answer or by setting the key to 0.
    if (FireKeyEvent(EventNumber::KeyDown, key) != 0 || *key == 0)
        return;
    CWindow::OnKeyDown(key);
}

// Takes x and y in the same absolute coordinates as GetAbsoluteRect. The right and bottom edges
// are outside: a part spanning 10 to 60 is hit at 59 but not at 60.
bool CEditMask::HitTestPart(int32_t x, int32_t y)
{
    for (CEditMaskChild& part : m_parts) {
        if (part.IsLabel() || !part.textBox)
            continue;
        Rect r{};
        part.textBox->GetAbsoluteRect(r);
        if (x < r.left || x >= r.right || y < r.top || y >= r.bottom)
            continue;
        // The text box finds the character under the point first; PlaceCaret then corrects that
        // position to one the mask allows.
        part.textBox->PlaceCaretAtPoint(x - r.left, y - r.top);
        int32_t start = 0, end = 0;
        GetSelection(part, start, end);
        PlaceCaret(part, start);
        return true;
    }
    return false;
}

// Validate is raised only when the focus would leave the mask, not when it moves between parts.
bool CEditMask::CanLoseFocus(CWindow* newFocus)
{
    if (newFocus && FindPart(newFocus))
        return true;
    DskParam cancel{};
    MakeParamBoolean(&cancel, true);
    // The value starts as true and goes both ways, so the focus may leave unless a handler sets it
    // to false. A value that is no longer a boolean also lets it go.
    cancel.header.mode = DSK_MODE_INOUT;
    FireEvent(EventNumber::Validate, &cancel, nullptr);
    return cancel.header.format != DSK_FMT_BOOLEAN || cancel.body.boolean != 0;
}

void CEditMask::SetFocus(uint32_t how)
{
    CEditMaskChild* first = nullptr;
    CEditMaskChild* firstWithInput = nullptr;
    for (CEditMaskChild& part : m_parts) {
        if (part.IsLabel() || !part.textBox)
            continue;
        if (!first)
            first = &part;
        if (!firstWithInput && HasInputPositions(part))
            firstWithInput = &part;
    }
    // A part the user can type in is preferred. The first one with a text box is the fallback, so
    // a mask without input positions can still take the focus.
    CEditMaskChild* target = firstWithInput ? firstWithInput : first;
    if (!target || !IsEnabledUpToForm() || !IsShowing()) {
        CControl::SetFocus(how);
        return;
    }
    m_mouseFocus = how != kFocusBySelect;
    SelectForFocus(*target);
}

// The mask window does not keep the focus itself but passes it to the part that last had it, or
// else to the first that takes input. The base class handles it only if there is neither.
int64_t CEditMask::OnSetFocus(CWindow* previous)
{
    CEditMaskChild* target = FindPart(m_focusPart);
    if (!target) {
        for (CEditMaskChild& part : m_parts)
            if (!part.IsLabel() && part.textBox && HasInputPositions(part)) {
                target = &part;
                break;
            }
    }
    if (!target)
        return CControl::OnSetFocus(previous);
    SelectForFocus(*target);
    return 0;
}

void CEditMask::OnGotFocus()
{
    CEditMaskChild* part = FindPart(GetFocusWindow());
    // Read before m_hasFocus is set, because it separates entering the mask from moving between
    // its parts; only entering posts GotFocus.
    const bool fromOutside = !m_hasFocus;
    m_hasFocus = true;
    if (m_pForm)
        m_pForm->SetFocusControl(this);
    if (part) {
        m_focusPart = part->textBox;
        int32_t start = 0, end = 0;
        GetSelection(*part, start, end);
        // Style 2 selects everything on each entry. Style 1 does so unless the text box is being
        // pressed, where the caret stays near the point clicked.
        if (m_selectionStyle == 2 || (m_selectionStyle == 1 && !part->textBox->IsPressed()))
            SetSelection(*part, 0, -1);
        else
            PlaceCaret(*part, start);
    }
    m_mouseFocus = false;
    if (fromOutside && !m_eventsDisabled)
        PostDeferredEvent(EventNumber::GotFocus);
}

void CEditMask::OnLoseFocusTo(CWindow* newFocus)
{
    // A null newFocus counts as leaving the mask. A move to the mask itself or one of its parts
    // keeps m_hasFocus, so LostFocus is not posted.
    if (newFocus == this || (newFocus && FindPart(newFocus)))
        return;
    m_hasFocus = false;
    PostDeferredEvent(EventNumber::LostFocus);
}

int64_t CEditMask::OnKillFocus(CWindow* next)
{
    // Focus moving into one of the mask's own parts is no focus change for the mask.
    if (next && FindPart(next))
        return 0;
    return CControl::OnKillFocus(next);
}

int64_t CEditMask::OnEditMessage(uint32_t message)
{
    CEditMaskChild* part = FocusedPart();
    if (!part)
        return 0;
    int32_t start = 0, end = 0;
    GetSelection(*part, start, end);
    const auto length = static_cast<int32_t>(part->text.size());
    // Keeps the end within the text: a selection of 2 to 9 over five characters becomes 2 to 5,
    // and so does the count returned for a copy.
    end = end < 0 || end > length ? length : end;
    CApplication* application = GetApplication();
    Java::PGApplication* java = application ? application->GetJavaApplication() : nullptr;
    switch (message) {
    case kMessageCut:
    case kMessageCopy:
    case kMessageClear: {
        if (start >= end || (m_readOnly && message != kMessageCopy))
            return 0;
        // The selection is copied out before HandleEditKey deletes it, since a cut would otherwise
        // find the text already changed.
        std::string selected = part->text.substr(static_cast<size_t>(start), static_cast<size_t>(end - start));
        for (char& c : selected)
            c = c == MASK_EMPTY ? ' ' : c;
        if (message != kMessageCopy && HandleEditKey(*part, MaskKey::Delete) != VR_OK) {
            vosSoundAlert();
            return 0;
        }
        if (message == kMessageClear)
            return 0;
        if (java)
            java->copyStringToClipboard(selected.c_str());
        return static_cast<int64_t>(selected.size());
    }
    case kMessagePaste: {
        if (m_readOnly)
            return 0;
        char* clip = java ? java->copyStringFromClipboard() : nullptr;
        const std::string pasted = clip ? clip : "";
        // The clipboard text belongs to this method and must return to the private heap. It is
        // freed only after `pasted` has its own copy.
        if (clip)
            vosPrivateHeap().free(clip);
        MaskEdit edit;
        // The paste is accepted or refused as a whole: on a refusal the part keeps its text and
        // selection, and only the alert sounds.
        if (MaskPaste(part->def, m_locale, part->text, start, end, pasted, edit) != VR_OK) {
            vosSoundAlert();
            return 0;
        }
        ValidateMaskText(part->def, m_locale, edit.text, nullptr, &part->complete);
        SetPartText(*part, edit.text, true);
        SetSelection(*part, edit.caret, edit.caret);
        return 0;
    }
    default:
        // Undo does nothing in an edit mask.
        return 0;
    }
}
