// The one door of a window message to the window's handlers, guarded by the application's nesting stack.
#include <cstring>

#include "WindowDispatch.h"
#include "applic/CApplication.h"
#include "guiObjects/CCanvas.h"
#include "guiObjects/ScreenServices.h"
#include "vomos/ServiceClient.h"
#include "window/CWindow.h"
#include "window/CWindowEdit.h"
#include "window/FormServices.h"
#include "window/WindowInput.h"
#include "window/WindowMessages.h"
#include "window/WindowPeers.h"

namespace {

// Identical messages of one window in handling beyond this many are dropped.
constexpr int32_t kMaxIdenticalNesting = 7;

// The window of the calling thread's application whose peer is the handle; none for 0.
CWindow* windowOfPeer(uint64_t handle)
{
    // The lookup goes through the calling thread's application, so a thread without one gets null
    // for every handle.
    CApplication* application = CApplication::ApplicationFromThread();
    if (!application || handle == 0)
        return nullptr;
    return static_cast<CWindow*>(application->FindWindowByHandle(reinterpret_cast<const void*>(handle)));
}

} // namespace

// Brackets each dispatch with a push and a pop on the application's stack. A dropped message is
// turned into 0 instead of returning early, so DispatchMessage answers 0 and the pop still matches
// the push. Without an application there is neither stack nor nesting limit.
int64_t CWindow::WindowProc(uint32_t message, uint64_t wParam, int64_t lParam)
{
    // Held in a local because WM_NCDESTROY deletes this object during the dispatch, and
    // m_pApplication could not be read afterwards.
    CApplication* application = m_pApplication;
    if (application) {
        application->PushMessage(this, message, wParam, static_cast<uint64_t>(lParam));
        if (application->CountMessages(message, this) > kMaxIdenticalNesting)
            message = 0;
    }
    const int64_t result = DispatchMessage(message, wParam, lParam);
    // The window may be gone now (130); the pop touches only the application.
    if (application)
        application->PopMessage();
    return result;
}

// Maps each message to its handler and chooses the result for the window system. Some cases answer
// alone, others also run DefaultProc before or after the handler, and messages without a case go
// to DefaultProc unchanged.
int64_t CWindow::DispatchMessage(uint32_t message, uint64_t wParam, int64_t lParam)
{
    CFormServices& forms = FormServices();
    switch (message) {
    case 0:
        return 0;
    case WM_DESTROY:
        OnDestroy();
        return 0;
    case WM_SIZE:
        // The two sizes share lParam: 0x00C80140 gives a width of 0x140 = 320 and a height of 0xC8
        // = 200. Both are taken unsigned, unlike the mouse points below, which go through
        // LowSigned and HighSigned.
        OnSize(static_cast<uint32_t>(wParam), static_cast<int32_t>(lParam & 0xFFFF),
               static_cast<int32_t>((lParam >> 16) & 0xFFFF));
        return 0;
    case WM_ACTIVATE:
        // Only losing the activation ends the modes: the window system may report the activation of a
        // click's form after the menu that the next click opened.
        if (m_pApplication && wParam == 0)
            m_pApplication->CancelModes();
        return 0;
    case WM_SETFOCUS:
        // wParam is the window that loses the focus here, and the one that gains it in
        // WM_KILLFOCUS. The handlers get null when the handle is 0.
        TakeFocus(windowOfPeer(wParam));
        return 0;
    case WM_KILLFOCUS:
        LoseFocus(windowOfPeer(wParam));
        return 0;
    case WM_ENABLE:
        m_enabled = wParam != 0;
        if (!m_enabled) {
            CWindow* over = GetMouseOverWindow();
            // Disabling a window also disables what lies inside it, so the mouse-over window is
            // dropped when it is this window or any descendant.
            if (over && over->IsSelfOrDescendantOf(this))
                SetMouseOverWindow(nullptr);
        }
        return DefaultProc(message, wParam, lParam);
    case WM_SETTEXT:
        return OnSetText(reinterpret_cast<const char*>(lParam));
    case WM_GETTEXT:
        return OnGetText(wParam, reinterpret_cast<char*>(lParam));
    case WM_GETTEXTLENGTH:
        // The same test as in OnGetText, so the length and the text come from the same source:
        // either m_pCaption or DefaultProc.
        if (!StoresCaption(m_pCaption))
            return DefaultProc(message, wParam, lParam);
        return m_pCaption ? static_cast<int64_t>(std::strlen(m_pCaption)) : 0;
    case WM_PAINT:
        // Pending updates go in first, so that OnPaint draws the state they leave behind.
        ApplyPendingUpdates();
        OnPaint(nullptr);
        return 0;
    case WM_CLOSE:
        if (IsForm())
            forms.CloseForm(GetForm());
        return 0;
    case WM_QUERYENDSESSION: {
        const int64_t result = IsForm() ? (forms.CloseAllForms(GetForm(), wParam) & 0xFF)
                                        : DefaultProc(message, wParam, lParam);
        // A nonzero answer is passed on only during a shutdown that the system started; a result
        // of 1 at any other time becomes 0. DefaultProc's answer for a window that is no form goes
        // through the same filter.
        return result != 0 && !vosOSInitiatedShutdown() ? 0 : result;
    }
    case WM_ERASEBKGND: {
        // The canvas is a local around the graphics object in wParam and ends with this case, so a
        // handler must not keep its address.
        CCanvas canvas(reinterpret_cast<Java::Graphics*>(wParam));
        return OnEraseBackground(&canvas) ? 1 : 0;
    }
    case WM_SYSCOLORCHANGE:
    case WM_TIMECHANGE:
        OnSystemChange(message, nullptr);
        return 0;
    case WM_SHOWWINDOW:
        // This is the flag that IsShowing reads on each window below the form.
        m_shown = wParam != 0;
        return DefaultProc(message, wParam, lParam);
    case WM_SETTINGCHANGE: {
        // DefaultProc runs before the handler here, and its result is kept as the answer whatever
        // OnSystemChange does.
        const int64_t result = DefaultProc(message, wParam, lParam);
        OnSystemChange(message, reinterpret_cast<const char*>(lParam));
        return result;
    }
    case WM_ACTIVATEAPP:
        return OnActivateApp(wParam, lParam);
    case WM_CANCELMODE:
        DefaultProc(message, wParam, lParam);
        ClearTrackingWindow();
        // The pressed state is undone without a button release, and only a window that was pressed
        // is repainted.
        if (m_buttonPressed) {
            m_buttonPressed = false;
            Invalidate();
        }
        return 0;
    case WM_SETCURSOR:
        return OnSetCursorMessage(wParam, lParam);
    case WM_MOUSEACTIVATE:
        return OnMouseActivate(lParam);
    case WM_CHILDACTIVATE: {
        const int64_t result = DefaultProc(message, wParam, lParam);
        if (IsForm())
            forms.ActivateMdiChild(GetForm());
        return result;
    }
    case WM_GETFONT:
        return OnGetFont();
    case WM_WINDOWPOSCHANGING:
        // In a compact application only forms take part in position changes; other windows leave
        // them to DefaultProc.
        if (m_pApplication && m_pApplication->IsCompact() && !IsForm())
            return DefaultProc(message, wParam, lParam);
        return OnWindowPosChanging(wParam, lParam);
    case WM_CONTEXTMENU: {
        CWindow* source = m_pApplication ? static_cast<CWindow*>(m_pApplication->FindWindowByHandle(
                                                reinterpret_cast<const void*>(wParam)))
                                         : nullptr;
        // The handle in wParam may name another window than the one that got the message; when the
        // application does not know it, this window stands as the source.
        OnContextMenu(source ? source : this, lParam);
        return 0;
    }
    case WM_DISPLAYCHANGE:
        RefreshScreenResolution();
        // TODO: every control of the application's forms takes its font again (on level 3 and above);
        // the window layer has no registered call that reaches the controls' fonts yet.
        return 0;
    case WM_NCDESTROY: {
        // The order matters: the parent is told and DefaultProc runs while the object is still
        // whole, then the application forgets it, and the delete comes last. Nothing after the
        // delete may touch a member, so the result is a constant.
        if (CWindow* parent = GetParent())
            parent->OnChildDestroyed(this);
        DefaultProc(message, wParam, lParam);
        if (m_pApplication)
            m_pApplication->UnregisterObject(this);
        delete this;
        return 0;
    }
    case WM_NCHITTEST:
        return OnNcHitTest(LowSigned(lParam), HighSigned(lParam));
    case WM_NCACTIVATE:
        if (!IsForm())
            return DefaultProc(message, wParam, lParam);
        // Only the lowest bit of wParam decides between active and inactive, and the result is cut
        // to its low byte.
        return forms.SetActive(GetForm(), (wParam & 1) != 0, windowOfPeer(static_cast<uint64_t>(lParam))) & 0xFF;
    case EM_REPLACESEL:
        if (CWindowEdit* edit = AsEdit())
            return edit->OnReplaceSelection(lParam);
        return DefaultProc(message, 0, lParam);
    case WM_KEYDOWN:
        return OnKeyDownMessage(wParam, lParam);
    case WM_KEYUP: {
        if (TrackingTakesKey(message, wParam))
            return 0;
        // The handler gets the address of a copy and may set it to 0 to swallow the key; the
        // result is then 2, otherwise 0. WM_CHAR and OnKeyDownMessage follow the same rule.
        uint64_t key = wParam;
        OnKeyUp(&key);
        return key == 0 ? 2 : 0;
    }
    case WM_CHAR: {
        uint64_t key = wParam;
        OnChar(&key);
        return key == 0 ? 2 : 0;
    }
    case WM_SYSKEYDOWN:
        return OnSysKeyDownMessage(wParam, lParam);
    case WM_SYSKEYUP:
        OnSysKeyUp(wParam);
        return 0;
    case WM_COMMAND:
        // A command that OnCommand does not take falls through to DefaultProc.
        if (OnCommand(wParam, lParam))
            return 0;
        return DefaultProc(message, wParam, lParam);
    case WM_SYSCOMMAND:
        return OnSysCommandMessage(wParam, lParam);
    case WM_MOUSEMOVE:
        // A running drag is asked first; a move it takes never reaches OnMouseMessage. The button
        // cases below do the same before OnButtonDown and OnButtonUp.
        if (HandleDragMouse(message, LowSigned(lParam), HighSigned(lParam)))
            return 0;
        OnMouseMessage(message, wParam, LowSigned(lParam), HighSigned(lParam));
        return 0;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONDBLCLK:
    case WM_MBUTTONDOWN:
    case WM_MBUTTONDBLCLK:
        if (HandleDragMouse(message, LowSigned(lParam), HighSigned(lParam)))
            return 0;
        return OnButtonDown(message, wParam, lParam);
    case WM_LBUTTONUP:
    case WM_RBUTTONUP:
    case WM_MBUTTONUP:
        if (HandleDragMouse(message, LowSigned(lParam), HighSigned(lParam)))
            return 0;
        return OnButtonUp(message, wParam, lParam);
    case WM_MOUSEWHEEL:
        return OnWheelMessage(wParam, lParam);
    case WM_PARENTNOTIFY:
        // Only the notification is left out in a compact application; DefaultProc runs either way.
        if (!m_pApplication || !m_pApplication->IsCompact())
            OnParentNotify(static_cast<uint32_t>(wParam & 0xFFFF), lParam);
        return DefaultProc(message, wParam, lParam);
    case WM_ENTERMENULOOP:
    case WM_EXITMENULOOP:
        if (m_pApplication) {
            m_pApplication->EndMouseWheelMode();
            // True on entering and false on leaving; OnButtonUp reads this flag to let an open
            // menu take a release whose press it did not see.
            m_pApplication->GetInputState().SetInMenuLoop(message == WM_ENTERMENULOOP);
        }
        return DefaultProc(message, wParam, lParam);
    case WM_CAPTURECHANGED:
        return OnCaptureChanged();
    case WM_MDIACTIVATE:
        // lParam names the child being activated, so the one being deactivated does nothing here.
        // A window without a peer never matches.
        if (m_pPeer && static_cast<uint64_t>(lParam) == reinterpret_cast<uintptr_t>(m_pPeer) && GetForm())
            forms.OnMdiChildActivated(GetForm());
        return 0;
    case WM_CUT:
    case WM_COPY:
    case WM_PASTE:
    case WM_CLEAR:
    case WM_UNDO:
        if (CWindowEdit* edit = AsEdit())
            return edit->OnEditMessage(message);
        return DefaultProc(message, 0, 0);
    case WM_QUERYNEWPALETTE:
        return 0;
    case WM_PALETTECHANGED: {
        CWindow* form = GetForm();
        // A form that is unloading is not repainted; the message then goes to DefaultProc.
        if (!form || forms.IsUnloading(form))
            return DefaultProc(message, wParam, lParam);
        forms.InvalidateAll(form);
        return 0;
    }
    case WM_FORM_ACTIVATE:
        if (CWindow* form = GetForm())
            forms.OnActivate(form);
        return 0;
    case WM_DEFERRED_EVENT:
        return OnDeferredEvent(static_cast<uint32_t>(wParam));
    case WM_USER_EVENT:
        return OnUserEvent(wParam, reinterpret_cast<const char*>(lParam));
    case WM_TRAY_NOTIFY:
        return OnTrayNotify(wParam, lParam);
    default:
        // The mouse messages of the non-client area form one number range and share a handler;
        // wParam carries the hit-test code, not the button flags.
        if (message >= WM_NCMOUSEMOVE && message <= WM_NCMBUTTONDBLCLK) {
            OnNcMouse(message, static_cast<uint32_t>(wParam), LowSigned(lParam), HighSigned(lParam));
            return 0;
        }
        return DefaultProc(message, wParam, lParam);
    }
}

// Answers from m_pCaption only when StoresCaption accepts it. A null buffer or a size of 0 gives 0
// with nothing written, and a null caption gives an empty string.
int64_t CWindow::OnGetText(uint64_t size, char* buffer)
{
    if (!StoresCaption(m_pCaption))
        return DefaultProc(WM_GETTEXT, size, reinterpret_cast<int64_t>(buffer));
    if (!buffer || size == 0)
        return 0;
    if (!m_pCaption) {
        buffer[0] = '\0';
        return 0;
    }
    const std::size_t length = std::strlen(m_pCaption);
    // Strictly less, because the terminator needs a byte too: "abc" with a size of 4 copies 4
    // bytes and returns 3, the length without the terminator.
    if (length < size) {
        std::memcpy(buffer, m_pCaption, length + 1);
        return static_cast<int64_t>(length);
    }
    std::memcpy(buffer, m_pCaption, size);
    return static_cast<int64_t>(size);
}
