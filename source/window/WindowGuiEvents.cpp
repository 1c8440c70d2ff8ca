// The Java side's events turned into window messages: keys to the focus window, mouse events to the
// window under the pointer (or the capture window) in its coordinates, the wheel to the window under it.
#include "WindowDispatch.h"
#include "applic/CApplication.h"
#include "applic/ThreadMessagePump.h"
#include "applic/WindowTimers.h"
#include "drawkit/GuiEventRecord.h"
#include "drawkit/PGWindow.h"
#include "general/KeyState.h"
#include "general/ReportAssertion.h"
#include "general/protocol/Events.h"
#include "vomos/ThreadMessage.h"
#include "window/CBubble.h"
#include "window/CWindow.h"
#include "window/FormServices.h"
#include "window/WindowGlobals.h"
#include "window/WindowInput.h"
#include "window/WindowMessages.h"
#include "window/WindowPeers.h"
#include "general/protocol/WindowTypes.h"

namespace {

// HandleGuiEvent tests 2013 to 2015 as one range in its default case, so only the two ends need a
// name and 2014 is accepted too.
enum JavaEventId : uint32_t {
    kComponentMoved = 100,
    kComponentResized = 101,
    kWindowClosing = 201,
    kWindowDeiconified = 204,
    kWindowActivated = 205,
    kWindowDeactivated = 206,
    kWindowStateChanged = 209,
    kKeyTyped = 400,
    kKeyPressed = 401,
    kKeyReleased = 402,
    kMousePressed = 501,
    kMouseReleased = 502,
    kMouseMoved = 503,
    kMouseExited = 505,
    kMouseDragged = 506,
    kMouseWheel = 507,
    kMouseDoubleClick = 508,
    kFocusGained = 1004,
    kFocusLost = 1005,
    kTextScrolled = 2009,
    kMediaMode1 = 2010,
    kMediaMode2 = 2011,
    kMediaMode3 = 2012,
    kTextChanged1 = 2013,
    kTextChanged3 = 2015,
};

// These key codes are the same in Java and in Windows, so HandleKeyEvent can pass record.param1 on
// as wParam without converting it.
constexpr uint32_t kKeyAlt = 18;
constexpr uint32_t kKeyF1 = 112;
constexpr uint32_t kKeyF10 = 121;
constexpr int64_t kHitClient = 1;
constexpr uint32_t kDeactivationSettleMs = 250;

// Any number other than 2 or 3 counts as the left button, 0 included.
uint32_t buttonMessage(int64_t button, uint32_t left, uint32_t middle, uint32_t right)
{
    if (button == 3)
        return right;
    if (button == 2)
        return middle;
    return left;
}

// The record as a window message for the application's pre-translation, which may consume it (true) or
// name another target in it.
bool preTranslate(CApplication* application, CWindow*& target, uint32_t message, uint64_t wParam, int64_t lParam)
{
    if (!application)
        return false;
    ThreadMessage translated{};
    translated.window = target;
    translated.message = message;
    translated.wParam = wParam;
    translated.lParam = lParam;
    if (application->PreTranslateMessage(translated) != 0)
        return true;
    // Only the window is taken back: changes to the message or its parameters are dropped. It may
    // also come back null, so a caller has to test the target again before using it.
    target = static_cast<CWindow*>(translated.window);
    return false;
}

// Another form to bring to the front when a disabled one is activated: the modal form, the form last
// activated, or the first enabled, shown top-level form; none when there is no other.
CWindow* formInsteadOf(CWindow* form)
{
    CFormServices& forms = FormServices();
    CApplication* application = form->GetApplication();
    CWindow* modal = application ? forms.GetModalForm(application) : nullptr;
    if (modal && modal != form)
        return modal;
    // The last activated form is kept for the whole process, so it may belong to another
    // application and is compared first. Unlike the forms in the loop below, it is not tested for
    // being enabled or shown.
    CWindow* last = g_pLastActivatedForm.load();
    if (last && last != form && last->GetApplication() == application)
        return last;
    for (CWindow* f = application ? forms.GetFirstForm(application) : nullptr; f; f = forms.GetNextForm(f)) {
        if (f != form && f->IsEnabledProperty() && f->IsShown() && !f->GetParent())
            return f;
    }
    return nullptr;
}

// The Java modifier of the Alt key.
constexpr uint32_t kAltMask = 512;

// Plain movement makes the window under the mouse the bubble's target; a press ends the bubble.
void updateBubbleHelp(CApplication* application, CWindow* target, uint32_t message, uint64_t keys, uint32_t mods)
{
    if (!application)
        return;
    if (message != WM_MOUSEMOVE) {
        // A button release leaves the bubble as it is. DispatchMouseEvent calls this after it has
        // turned messages into their non-client forms, so movement over a frame is not
        // WM_MOUSEMOVE here and cancels the bubble, like a press.
        if (message != WM_LBUTTONUP && message != WM_MBUTTONUP && message != WM_RBUTTONUP)
            application->GetBubbleHelp().Cancel();
        return;
    }
    const bool plain = (keys & (MK_LBUTTON | MK_MBUTTON | MK_RBUTTON)) == 0 && (mods & kAltMask) == 0;
    CWindow* form = target->GetForm();
    if (plain && !GetTrackingWindow() && (!form || form->IsEnabledProperty()))
        application->UpdateBubbleHelp(target);
    else
        application->GetBubbleHelp().Cancel();
}

} // namespace

// Each peer event either changes this window directly or becomes messages for WindowProc. Keys,
// mouse and wheel go through their own helpers, which find the real target, since the peer that
// reports an event is often not the window it is meant for. The test form == this limits a case to
// events of a form's own peer.
int CWindow::HandleGuiEvent(GuiEventRecord& record)
{
    CFormServices& forms = FormServices();
    CWindow* form = GetForm();
    switch (record.id) {
    case kComponentMoved:
    case kComponentResized: {
        // The auto-scroll indicator's, the bubble's, a popup menu's and a dropped combo list's own peers
        // report their placement: that must not end them under themselves.
        if (m_pApplication && m_pApplication->GetInputState().GetMouseWheelWindow() != this &&
            GetType() != WindowType::BubbleHelp && GetType() != WindowType::Menu &&
            !(GetType() == WindowType::ListBox && IsOwnedPart() && !GetParentBase()))
            m_pApplication->CancelModes();
        if (!m_pPeer) {
            ReportAssertion("pWindow->HasWindow()", "guiObjects", __LINE__);
            return 1;
        }
        Rect bounds{};
        GetPeerBounds(this, bounds);
        // This has to be worked out before SetWindowPos overwrites m_width and m_height;
        // afterwards the sizes would match and OnSize would not run.
        const bool sameSize = bounds.right - bounds.left == m_width && bounds.bottom - bounds.top == m_height;
        // A change the peer reports is the user's: the windows it moves or sizes tell the server, which
        // cannot know of it, until the change is handled.
        CApplication* application = m_pApplication;
        // The old value is put back at the end instead of false, so a placement handled inside
        // another one does not switch reporting off for the outer one.
        const bool reporting = application && application->IsSizeReporting();
        if (application)
            application->SetSizeReporting(true);
        // Reason 0 makes SetWindowPos skip StoreReportedGeometry. The last reported values stay
        // the old ones, so SendGeometryChange can still see that the geometry differs and tell the
        // server.
        SetWindowPos(bounds.left, bounds.top, bounds.right - bounds.left, bounds.bottom - bounds.top, 0x80000000u, 0);
        if (sameSize) {
            OnSizeChanged(1);
        } else {
            const uint32_t state = form ? forms.GetWindowState(form) : 0;
            OnSize(state == 1 || state == 2 ? state : 0, 0, 0);
        }
        if (application)
            application->SetSizeReporting(reporting);
        return 1;
    }
    case kWindowClosing:
        // A disabled form ignores the request to close, yet the event still counts as handled.
        if (form == this && m_enabled)
            forms.RequestClose(this);
        return 1;
    case kWindowDeiconified:
        InvalidateFrame();
        return 1;
    case kWindowActivated:
        if (form == this)
            OnFormActivated();
        return 1;
    case kWindowDeactivated: {
        CWindow* expected = this;
        // The pointer is cleared only while it still names this form. If another form's activation
        // was handled first, its value stays.
        g_pLastActivatedForm.compare_exchange_strong(expected, nullptr);
        if (form == this) {
            // Losing the activation to no window of ours is often the window system settling the focus
            // of a click just before (a popup shown then): ending the modes at once would close the
            // menu that the next click opened.
            if (record.param1 == 0)
                SetWindowTimer(this, TIMER_DEACTIVATION_SETTLE, kDeactivationSettleMs);
            else
                WindowProc(WM_ACTIVATE, 0, 0);
            // Only WM_ACTIVATE may wait for the timer. The frame's deactivation and the loss of
            // focus happen at once, and with no next window LoseFocus also clears the stored focus
            // window.
            WindowProc(WM_NCACTIVATE, 0, 0);
            CWindow* focus = GetFocusWindow();
            if (focus && focus->IsSelfOrDescendantOf(this))
                focus->LoseFocus(nullptr);
        }
        return 1;
    }
    case kWindowStateChanged: {
        if (m_pApplication)
            m_pApplication->CancelModes();
        if (form != this)
            return 2;
        // The previous state has to be read before SetWindowStateFlag changes it, because the test
        // below needs both.
        const uint32_t previous = forms.GetWindowState(this);
        const auto state = static_cast<uint32_t>(record.param1);
        if (!forms.SetWindowStateFlag(this, state))
            return 1;
        InvalidateFrame();
        // OnSize runs only when state 1 is entered or left: going from 1 to 0 calls OnSize(0),
        // while going from 0 to 2 calls nothing here.
        if (state == 1 || previous == 1)
            OnSize(state == 2 ? 2 : (state == 1 ? 1 : 0), 0, 0);
        return 1;
    }
    case kKeyTyped:
    case kKeyPressed:
    case kKeyReleased:
        return HandleKeyEvent(record);
    case kMousePressed:
        DispatchMouseEvent(buttonMessage(record.param2, WM_LBUTTONDOWN, WM_MBUTTONDOWN, WM_RBUTTONDOWN), record);
        return 1;
    case kMouseReleased:
        DispatchMouseEvent(buttonMessage(record.param2, WM_LBUTTONUP, WM_MBUTTONUP, WM_RBUTTONUP), record);
        // The exchange empties the global before Destroy runs, so code reached from there, or a
        // second release, finds no overlay to destroy again.
        if (CWindow* overlay = g_pDeskTopOverlay.exchange(nullptr))
            overlay->Destroy();
        return 1;
    case kMouseMoved:
    case kMouseDragged:
        DispatchMouseEvent(WM_MOUSEMOVE, record);
        return 1;
    case kMouseExited:
        // While a window tracks the mouse, leaving the peer does not count: the tracking window
        // keeps receiving the movement, and the last position stays valid.
        if (GetType() == WindowType::DeskTopDrawing || GetTrackingWindow())
            return 2;
        g_lastMouseScreenX.store(0x7FFFFFFF);
        g_lastMouseScreenY.store(0x7FFFFFFF);
        g_pMouseOverWindow.store(nullptr);
        SetMouseOverWindow(nullptr);
        // The mouse left the window for the desktop: its bubble goes.
        if (m_pApplication && GetType() != WindowType::BubbleHelp)
            m_pApplication->UpdateBubbleHelp(nullptr);
        return 1;
    case kMouseWheel:
        return HandleWheelEvent(record);
    case kMouseDoubleClick:
        // A window that is not a control gets the second click as one more ordinary press.
        if (IsControlWindow())
            DispatchMouseEvent(buttonMessage(record.param2, WM_LBUTTONDBLCLK, WM_MBUTTONDBLCLK, WM_RBUTTONDBLCLK),
                               record);
        else
            DispatchMouseEvent(buttonMessage(record.param2, WM_LBUTTONDOWN, WM_MBUTTONDOWN, WM_RBUTTONDOWN), record);
        return 1;
    case kFocusGained: {
        CWindow* focus = GetFocusWindow();
        if (form == this)
            return focus && !focus->GetPeer() && focus->GetForm() == this ? 2 : 1;
        // A control's own peer took the focus the client gave elsewhere: the focus goes back.
        if (focus && focus != this)
            focus->RequestPeerFocus(TIMER_PEER_FOCUS_FIRST);
        return 1;
    }
    // The peer's loss alone leaves the stored focus window unchanged; a form's deactivation above
    // is what calls LoseFocus.
    case kFocusLost:
        return 1;
    case kTextScrolled:
        OnUserMessage(record.param1 == 0 ? 1537 : 1538, nullptr, 0);
        return 1;
    case kMediaMode1:
        FireIntegerEvent(EventNumber::NotifyMode, 3);
        return 1;
    case kMediaMode2:
        FireIntegerEvent(EventNumber::NotifyMode, 6);
        return 1;
    case kMediaMode3:
        FireIntegerEvent(EventNumber::NotifyMode, 2);
        return 1;
    default:
        if (record.id >= kTextChanged1 && record.id <= kTextChanged3) {
            OnUserMessage(768, nullptr, 0);
            return 1;
        }
        ReportAssertion("false", "window", __LINE__);
        return 1;
    }
}

void CWindow::OnFormActivated()
{
    CFormServices& forms = FormServices();
    if (!m_enabled) {
        // This comes before the store below, so a disabled form that gives way is not recorded as
        // last activated. With no other form to bring forward, the disabled one is activated after
        // all.
        if (CWindow* other = formInsteadOf(this)) {
            PostBringFormToFront(other);
            return;
        }
    }
    g_pLastActivatedForm.store(this);
    if (m_pApplication && !m_pApplication->GetInputState().IsAppActive())
        WindowProc(WM_ACTIVATEAPP, 1, 0);
    // An MDI child that is already the active one only gets its caption updated; the activation
    // messages below are skipped for it.
    if (forms.GetMdiFrame(this) && forms.IsActiveMdiChild(this)) {
        forms.UpdateActiveCaption(this, true);
        return;
    }
    WindowProc(WM_ACTIVATE, 1, 0);
    WindowProc(WM_NCACTIVATE, 1, 0);
    PostWindowEvent(this, WM_FORM_ACTIVATE, 0, 0);
}

int CWindow::HandleKeyEvent(GuiEventRecord& record)
{
    CWindow* target = GetFocusWindow();
    // The focus window may belong to another application; keys then go to the form of the window
    // whose peer reported them.
    if (!target || target->GetApplication() != m_pApplication)
        target = GetForm();
    if (!target)
        return 2;
    // The pre-translation may replace target, but the F10 context menu below belongs to the window
    // that had the focus.
    CWindow* focusTarget = target;
    const bool alt = (GetJavaModifierMask() & JAVA_ALT_DOWN_MASK) != 0;
    // 0x20000000 is bit 29 of a Windows key message's lParam, which says that Alt is held.
    int64_t lParam = alt ? 0x20000000 : 0;
    uint64_t wParam = static_cast<uint64_t>(record.param1);
    uint32_t message = 0;
    switch (record.id) {
    case kKeyTyped:
        message = WM_CHAR;
        if (alt) {
            // A character typed with Alt becomes a menu command: Alt+f arrives as WM_SYSCOMMAND
            // with SC_KEYMENU in wParam and 102, the character, in lParam.
            message = WM_SYSCOMMAND;
            lParam = record.param1;
            wParam = SC_KEYMENU;
        }
        break;
    case kKeyPressed:
        // The Alt key itself stays a plain WM_KEYDOWN. Alt+F1 becomes WM_SYSKEYDOWN, so it does
        // not open the help below.
        message = alt && wParam != kKeyAlt ? WM_SYSKEYDOWN : WM_KEYDOWN;
        break;
    default:
        message = alt && wParam != kKeyAlt ? WM_SYSKEYUP : WM_KEYUP;
        break;
    }
    // From here on the record holds the window message, no longer the Java event, and its id must
    // not be compared with the Java ids again.
    record.id = message;
    record.target = static_cast<int64_t>(target->GetWindowId());
    record.param1 = static_cast<int64_t>(wParam);
    record.param2 = lParam;
    if (preTranslate(m_pApplication, target, message, wParam, lParam))
        return 2;
    int result = 1;
    if (target)
        result = target->WindowProc(message, wParam, lParam) == 2 ? 2 : 1;
    // F1 and F10 are acted on after the target has seen the key, whatever its WindowProc returned;
    // only a key consumed by the pre-translation does not get here.
    if (message == WM_KEYDOWN && wParam == kKeyF1) {
        if (CWindow* form = GetForm())
            FormServices().ShowMenuHelp(form, nullptr);
    } else if (message == WM_KEYDOWN && wParam == kKeyF10) {
        focusTarget->OnContextMenu(this, -1);
    }
    return result;
}

int CWindow::HandleWheelEvent(GuiEventRecord& record)
{
    g_wheelScrollLines.store(static_cast<int32_t>(record.param2));
    Rect absolute{};
    GetAbsoluteRect(absolute);
    // Each coordinate keeps its low 16 bits, so points left of or above the origin survive: (-5,
    // 300) packs to 0x012CFFFB and HighSigned and LowSigned give 300 and -5 back.
    const int64_t lParam = PackPoint(absolute.left + record.x, absolute.top + record.y);
    const uint64_t wParam = static_cast<uint64_t>(record.param1);
    CWindow* target = this;
    if (preTranslate(m_pApplication, target, WM_MOUSEWHEEL, wParam, lParam))
        return 2;
    // A target named by the pre-translation is kept; otherwise the wheel goes to the child under
    // the pointer.
    if (target == this) {
        bool nonClient = false;
        target = ChildFromPoint(Java::Point{record.x, record.y}, nonClient);
    }
    if (!target || !TakesRestrictedInput(target))
        return 2;
    target->WindowProc(WM_MOUSEWHEEL, wParam, lParam);
    return 1;
}

// The steps depend on each other: the target is found first, then the point is converted for it,
// then the hit test decides between a client and a non-client message, and only then do the
// bubble, the pre-translation, the cursor and WindowProc see the result.
void CWindow::DispatchMouseEvent(uint32_t message, GuiEventRecord& record)
{
    const auto mods = static_cast<uint32_t>(record.param1);
    uint64_t keys = 0;
    // These are Java's extended modifier bits. For example 1088 is 1024 + 64, a left button held
    // with Shift, and gives MK_LBUTTON and MK_SHIFT.
    if (mods & 64)
        keys |= MK_SHIFT;
    if (mods & 128)
        keys |= MK_CONTROL;
    if (mods & 1024)
        keys |= MK_LBUTTON;
    if (mods & 2048)
        keys |= MK_MBUTTON;
    if (mods & 4096)
        keys |= MK_RBUTTON;

    // The event's point is relative to this window's peer: the outer corner of a frame peer.
    Java::Point point{record.x, record.y};
    bool nonClient = false;
    // A tracking window gets the event wherever the pointer is. ChildFromPoint is then skipped and
    // nonClient stays false, so the event counts as a client one unless a frame is being dragged.
    CWindow* target = GetTrackingWindow();
    if (!target) {
        Java::Point inWindow = point;
        // ChildFromPoint gets a point measured from the outer corner in both cases. With a client
        // offset of (8, 30), a peer point (20, 50) becomes (28, 80) here, while a window counting
        // its own offset passes (20, 50) as it is and subtracts the offset below, giving (12, 20)
        // in its client area.
        if (!CountsOwnClientOffset()) {
            inWindow.x += m_clientX;
            inWindow.y += m_clientY;
        }
        target = ChildFromPoint(inWindow, nonClient);
    }
    if (!target || !TakesRestrictedInput(target))
        return;
    // To outermost coordinates: a frame peer's point less its client offset is in its client area.
    Java::Point screen = point;
    if (CountsOwnClientOffset()) {
        screen.x -= m_clientX;
        screen.y -= m_clientY;
    }
    ClientToScreen(screen);
    g_lastMouseScreenX.store(screen.x);
    g_lastMouseScreenY.store(screen.y);
    // A pressed own scroll bar, or a skinned one following the mouse, takes the movement first.
    if ((message == WM_MOUSEMOVE || message == WM_NCMOUSEMOVE) &&
        target->MouseToScrollBars(WM_MOUSEMOVE, screen.x, screen.y))
        return;
    int64_t lParam = 0;
    uint64_t wParam = keys;
    int64_t hit = kHitClient;
    const bool frameDrag = record.id == kMouseDragged && target->IsForm() && FormServices().IsFrameDragging(target);
    if (nonClient || frameDrag)
        hit = target->OnNcHitTest(screen.x, screen.y);
    if (hit != kHitClient) {
        // Each non-client mouse message lies 352 below its client one: WM_MOUSEMOVE 512 becomes
        // WM_NCMOUSEMOVE 160. It carries the hit code in wParam instead of the keys, and outermost
        // instead of client coordinates.
        message -= 352;
        wParam = static_cast<uint64_t>(hit);
        lParam = PackPoint(screen.x, screen.y);
        record.x = screen.x;
        record.y = screen.y;
    } else {
        Java::Point client = screen;
        target->ScreenToClient(client);
        lParam = PackPoint(client.x, client.y);
    }
    updateBubbleHelp(m_pApplication, target, message, keys, mods);
    // If the pre-translation names another target, lParam still holds the point worked out for the
    // first one.
    if (preTranslate(m_pApplication, target, message, wParam, lParam) || !target)
        return;
    if (message == WM_MOUSEMOVE || message == WM_NCMOUSEMOVE)
        target->OnSetCursor(static_cast<uint32_t>(message == WM_MOUSEMOVE ? kHitClient : hit));
    if (message == WM_LBUTTONDOWN || message == WM_NCLBUTTONDOWN) {
        CFormServices& forms = FormServices();
        CWindow* form = target->GetForm();
        // The MDI child under the press is made active before it receives the press, so its
        // handlers run in the active child.
        if (form && forms.GetMdiFrame(form) && !forms.IsActiveMdiChild(form))
            forms.ActivateMdiChild(form);
    }
    target->WindowProc(message, wParam, lParam);
}
