// The form's events: every event of the form and of its controls passes the form's rules here before it
// goes to the server, and the events the form raises itself (load, firstChange, resize, activate and
// deactivate, the screen position and a compact application's menu command).
#include <cstring>

#include "applic/CApplication.h"
#include "applic/EventNames.h"
#include "applic/RequestValues.h"
#include "applic/ThreadMessagePump.h"
#include "applic/ThreadRequests.h"
#include "form/CForm.h"
#include "form/MenuItem.h"
#include "general/DskParamOps.h"
#include "general/KeyState.h"
#include "general/ProcessFlags.h"
#include "vomos/XHeap.h"
#include "window/WindowMessages.h"
#include "window/WindowPeers.h"

namespace {

constexpr uint32_t kEventActivate = 0;
constexpr uint32_t kEventDeactivate = 8;
constexpr uint32_t kEventGotFocus = 12;
constexpr uint32_t kEventKeyDown = 13;
constexpr uint32_t kEventKeyPress = 14;
constexpr uint32_t kEventKeyUp = 15;
constexpr uint32_t kEventLostFocus = 17;
constexpr uint32_t kEventMouseLeave = 20;
constexpr uint32_t kEventFirstChange = 23;
constexpr uint32_t kEventResize = 28;
constexpr uint32_t kEventMenuClick = 33;
constexpr uint32_t kEventLoad = 48;
constexpr uint32_t kMaskedEvents = 64;

constexpr uint32_t kNoticeActive = 116;
constexpr uint32_t kNoticeInactive = 117;
constexpr uint32_t kNoticePosition = 121;

// Key list entries: the key code and the modifiers it needs.
constexpr uint32_t kKeyCodeMask = 0x1FFFFFFF;
constexpr uint32_t kKeyShift = 1u << 29;
constexpr uint32_t kKeyCtrl = 1u << 30;
constexpr uint32_t kKeyAlt = 1u << 31;
constexpr uint32_t kVirtualShift = 16;
constexpr uint32_t kVirtualCtrl = 17;
constexpr uint32_t kVirtualAlt = 18;

// Command words of a compact application's native menu.
constexpr uint32_t kCommandCloseCode = 0x1000;
constexpr uint32_t kCommandMenu = 0;
constexpr uint32_t kCommandAccelerator = 1;

// Results that say the server no longer knows the form, or the connection is gone.
bool formIsLost(uint32_t result)
{
    return result == VR_ABORTED || result == VR_APP_NOT_STARTED || result == VR_FORCED_OFF;
}

// The events that still go while the application holds the form's events.
bool passesHeldEvents(uint32_t event)
{
    return event == 43 || event == 32 || event == 24 || event == 35 || event == kEventResize;
}

bool isKeyEvent(uint32_t event)
{
    return event == kEventKeyDown || event == kEventKeyPress || event == kEventKeyUp;
}

// One modifier an entry asks for: held, and for an entry of any key not the modifier's own key.
bool modifierMatches(uint32_t entry, uint32_t bit, uint32_t heldMask, uint32_t javaMask, uint32_t ownKey,
                     uint32_t code)
{
    if ((entry & bit) == 0)
        return true;
    if ((javaMask & heldMask) == 0)
        return false;
    return (entry & kKeyCodeMask) != 0 || code != ownKey;
}

// The event raised later: posted to the form's own message when it has a peer or this is the
// application's thread, else handed to the application's thread.
void raiseLater(CForm* form, uint32_t event)
{
    CApplication* application = form->GetApplication();
    if (form->GetPeer() || CApplication::ApplicationFromThread() == application) {
        PostWindowEvent(form, WM_DEFERRED_EVENT, event, 0);
        return;
    }
    if (!application)
        return;
    auto* block = static_cast<FireWindowEventBlock*>(vosPrivateHeap().alloc(sizeof(FireWindowEventBlock)));
    if (!block)
        return;
    block->windowId = form->GetWindowId();
    block->event = event;
    application->PostToAppThread(APP_REQ_FIRE_WINDOW_EVENT, reinterpret_cast<intptr_t>(block));
}

} // namespace

bool CForm::KeyListMatches(const uint32_t* keys, uint16_t count, uint32_t code, uint32_t javaMask)
{
    for (uint16_t i = 0; i < count; ++i) {
        const uint32_t entry = keys[i];
        const uint32_t key = entry & kKeyCodeMask;
        if (key != 0 && key != code)
            continue;
        if (modifierMatches(entry, kKeyAlt, JAVA_ALT_DOWN_MASK, javaMask, kVirtualAlt, code) &&
            modifierMatches(entry, kKeyCtrl, JAVA_CTRL_DOWN_MASK, javaMask, kVirtualCtrl, code) &&
            modifierMatches(entry, kKeyShift, JAVA_SHIFT_DOWN_MASK, javaMask, kVirtualShift, code))
            return true;
    }
    return false;
}

bool CForm::PassesKeyList(uint32_t event, CWindow* source, DskParam* parameter)
{
    uint16_t count = 0;
    const uint32_t* keys = source->GetRegisteredKeys(count);
    if (count == 0 || !keys)
        return true;
    // A control's own id comes before the key in its values.
    int32_t code = 0;
    const bool list = parameter && parameter->header.format == DSKPARAMLIST;
    const uint32_t element = list && source->GetType() != WINDOW_TYPE_FORM ? 1 : 0;
    if (CommandInteger(parameter, element, &code) != VR_OK)
        code = 0;
    if (event == kEventKeyDown)
        m_lastKeyDownCode = static_cast<uint32_t>(code);
    else if (event == kEventKeyPress)
        code = static_cast<int32_t>(m_lastKeyDownCode);
    return KeyListMatches(keys, count, static_cast<uint32_t>(code), GetJavaModifierMask());
}

uint32_t CForm::SendEvent(uint32_t event, CWindow* source, DskParam* parameter, DskParam* result)
{
    if (GetObjectId() == 0 || m_eventsDisabled || m_destroying || !m_pApplication)
        return VR_OK;
    if (m_eventsDisabledMark != 0 && !passesHeldEvents(event))
        return VR_OK;
    const char* name = m_pApplication->GetSendableEventName(event, source);
    if (!name)
        return VR_OK;
    if (m_loadState == FORM_NOT_LOADED && SendLoadEvent())
        return VR_OK;

    if (source) {
        if ((event == kEventGotFocus || event == kEventLostFocus) && source->GetType() <= 33) {
            // The form hears of its control's focus first, naming the control.
            DskParam control{};
            control.header.mode = DSK_MODE_INPUT_1;
            SetParamObjectId(&control, source);
            FireEvent(event, &control, nullptr);
        } else if (event == kEventMouseLeave && source == this) {
            // The caption buttons and the menu bar lose their hot state.
            OnNcMouse(0, 0, 0, 0);
        } else if (isKeyEvent(event) && !PassesKeyList(event, source, parameter)) {
            return VR_OK;
        }
        if (event < kMaskedEvents && !source->IsEventEnabled(event))
            return VR_OK;
    }

    if (event == kEventMenuClick && g_isThinClient) {
        int32_t index = -1;
        if (CommandInteger(parameter, 0, &index) != VR_OK || index < 0 || index >= m_menuSize ||
            (m_menuItems[index].flags & MENU_ITEM_SERVER_CLICK) == 0)
            return VR_OK;
    }

    ++m_busyCount;
    const uint32_t sent = m_pApplication->SendEvent(source, event, parameter, result, name);
    --m_busyCount;
    if (event == kEventGotFocus && formIsLost(sent))
        m_gotFocusLost = true;
    // A load event the server did not take is the sender's to act on (SendLoadEvent): the form must stay
    // whole until that call has returned.
    return sent;
}

uint32_t CForm::FireEvent(uint32_t event, DskParam* parameters, DskParam* result)
{
    if (event != kEventResize)
        return SendEvent(event, this, parameters, result);

    // While the frame is dragged the resize goes when the drag ends.
    if (m_frame.GetDragEvent() != 0)
        return VR_OK;
    if (m_mdiFrame && m_mdiFrame->m_frame.GetDragEvent() != 0) {
        m_frame.DeferResize();
        return VR_OK;
    }
    if (m_pApplication && std::strcmp(m_pApplication->GetSchemaName(), "VornSchema") == 0) {
        m_resizePosted = false;
        return SendEvent(event, this, parameters, result);
    }
    if (GetObjectId() == 0 || m_eventsDisabled || m_destroying || m_resizePosted ||
        (m_pApplication && m_pApplication->GetCountedRequestDepth() > 0))
        return VR_OK;
    m_resizePosted = true;
    PostWindowEvent(this, WM_DEFERRED_EVENT, kEventResize, 0);
    return VR_OK;
}

bool CForm::TakeResizePosted()
{
    const bool posted = m_resizePosted;
    m_resizePosted = false;
    return posted;
}

bool CForm::SendLoadEvent()
{
    if (m_loadState != FORM_NOT_LOADED)
        return false;
    m_loadState = FORM_SENDING_LOAD;
    // The busy count keeps the form from deletion while its load event is out.
    ++m_busyCount;
    const uint32_t result = FireEvent(kEventLoad, nullptr, nullptr);
    --m_busyCount;
    if (formIsLost(result)) {
        // The server no longer knows the form: it goes (an MDI child with an invisible frame takes the
        // frame with it), and the deferred deletion frees it once nothing holds it.
        CForm* lost = this;
        if (m_mdiFrame && !m_mdiFrame->IsVisible())
            lost = m_mdiFrame;
        m_eventsDisabled = true;
        lost->m_eventsDisabled = true;
        lost->Destroy();
        return true;
    }
    if (m_loadState == FORM_UNLOADING || (m_pApplication && m_pApplication->IsEnding()))
        return true;
    m_loadState = FORM_LOADED;
    return false;
}

uint32_t CForm::SendFirstChange(CWindow* window)
{
    if (!m_firstChangePending || !window)
        return VR_OK;
    CWindow* changed = window->FindServerWindow();
    if (!changed)
        return VR_OK;
    m_firstChangePending = false;
    DskParam control{};
    control.header.mode = DSK_MODE_INPUT_1;
    SetParamObjectId(&control, changed);
    return SendEvent(kEventFirstChange, this, &control, nullptr);
}

void CForm::NotifyPositionChanged()
{
    if (m_loadState == FORM_UNLOADING)
        return;
    Rect rect{};
    GetAbsoluteRect(rect);
    if ((m_mdiFrame || GetHostForm() != this) &&
        (rect.left != m_lastNotifiedPos[0] || rect.top != m_lastNotifiedPos[1])) {
        m_lastNotifiedPos[0] = rect.left;
        m_lastNotifiedPos[1] = rect.top;
        DskParam position{};
        position.header = {DSK_FMT_WORD_PAIR, DSK_MODE_INPUT_1, 0};
        position.body.pair = {static_cast<uint32_t>(rect.left), static_cast<uint32_t>(rect.top)};
        NotifyPropertyChange(kNoticePosition, &position);
    }
    if (!m_pApplication)
        return;
    for (CForm* form = m_pApplication->GetFormChain(); form; form = form->m_nextForm) {
        if (form != this && (form->m_ownerForm == this || form->m_mdiFrame == this))
            form->NotifyPositionChanged();
    }
}

void CForm::Activate()
{
    if (m_isActive || m_loadState == FORM_UNLOADING || m_activating)
        return;
    m_isActive = true;
    if (GetHostForm() != this)
        return;
    m_activating = true;
    if (CForm* frame = m_mdiFrame) {
        CForm* previous = frame->GetActiveMdiChild();
        frame->SetActiveMdiChild(this);
        frame->Activate();
        if (previous && previous != this)
            previous->Deactivate();
    }
    if (CWindow* top = GetTopForm())
        top->NotifyPropertyChangeInteger(kNoticeActive, 1);
    if (!m_eventsDisabled && m_eventsDisabledMark == 0)
        raiseLater(this, kEventActivate);
    if (GetActiveMdiChild())
        GetActiveMdiChild()->Activate();
    m_activating = false;
}

void CForm::Deactivate()
{
    if (!m_isActive || m_deactivating)
        return;
    if (GetHostForm() != this) {
        m_isActive = false;
        return;
    }
    m_deactivating = true;
    if (GetActiveMdiChild())
        GetActiveMdiChild()->Deactivate();
    m_isActive = false;
    CWindow* next = FindNextActivatableForm(this);
    CWindow* nextTop = next ? next->GetTopForm() : nullptr;
    if (nextTop) {
        if (!static_cast<CForm*>(nextTop)->m_isActive)
            nextTop->NotifyPropertyChangeInteger(kNoticeActive, 1);
    } else if (CWindow* top = GetTopForm()) {
        top->NotifyPropertyChangeInteger(kNoticeInactive, 0);
    }
    if (!m_eventsDisabled && m_eventsDisabledMark == 0)
        raiseLater(this, kEventDeactivate);
    m_deactivating = false;
}

bool CForm::OnCommand(uint64_t wParam, int64_t lParam)
{
    if (!m_compactKind)
        return CWindow::OnCommand(wParam, lParam);
    const uint32_t code = static_cast<uint32_t>(wParam >> 16) & 0xFFFF;
    const uint32_t id = static_cast<uint32_t>(wParam) & 0xFFFF;
    if (code == kCommandCloseCode && id == 1) {
        CloseForm();
        return true;
    }
    if (code != kCommandMenu && code != kCommandAccelerator)
        return CWindow::OnCommand(wParam, lParam);
    if (GetActiveMdiChild() && GetActiveMdiChild()->m_menuSize > 0 && GetActiveMdiChild()->OnCommand(wParam, lParam))
        return true;
    if (m_pApplication && m_pApplication->GetDebugState())
        return true;
    if (RunStandardMenuCommand(id))
        return true;
    if (GetObjectId() == 0 || m_painterState != PAINTER_NONE)
        return CWindow::OnCommand(wParam, lParam);
    const int32_t index = FindMenuItemIndex(id);
    if (index < 0)
        return CWindow::OnCommand(wParam, lParam);
    if (code == kCommandAccelerator) {
        // The item and every item that encloses it must be visible and enabled.
        constexpr uint32_t kUsable = MENU_ITEM_VISIBLE | MENU_ITEM_ENABLED;
        uint8_t level = m_menuItems[index].level;
        if ((m_menuItems[index].flags & kUsable) != kUsable)
            return true;
        for (int32_t i = index - 1; i >= 0 && level > 1; --i) {
            if (m_menuItems[i].level >= level)
                continue;
            if ((m_menuItems[i].flags & kUsable) != kUsable)
                return true;
            level = m_menuItems[i].level;
        }
    }
    FireIntegerEvent(kEventMenuClick, index);
    return true;
}
