// The dispatch of keys, the mouse, the wheel, the cursor and mouse activation to a window's handlers.
#include <cstring>

#include "WindowDispatch.h"
#include "applic/CApplication.h"
#include "drawkit/JavaObject.h"
#include "guiObjects/RectOps.h"
#include "window/CMouseWheel.h"
#include "window/CWindow.h"
#include "window/CWindowCombo.h"
#include "window/FormServices.h"
#include "window/WindowGlobals.h"
#include "window/WindowInput.h"
#include "window/WindowMessages.h"
#include "window/WindowPeers.h"
#include "general/protocol/WindowTypes.h"
#include "general/protocol/Properties.h"

namespace {

// Bit 30 of lParam is set when the key was already down before this message, which marks an
// automatic repeat.
constexpr int64_t kRepeatBit = int64_t{1} << 30;
// Bit 29 is set while Alt is held down.
constexpr int64_t kAltBit = int64_t{1} << 29;
constexpr uint32_t kHitClient = 1;

bool isModifierKey(uint64_t key)
{
    // The virtual key codes of Shift, Control and Alt.
    return key == 16 || key == 17 || key == 18;
}

// Enter, Space, Page Up, Page Down, End, Home and the four arrows.
bool isPartKey(uint64_t key)
{
    // Enter is 13; the others lie together, from Space at 32 to the Down arrow at 40.
    return key == 13 || (key >= 32 && key <= 40);
}

bool isCompact(const CApplication* application)
{
    return application && application->IsCompact();
}

} // namespace

// The tracking window is asked only when it is another window; a window that tracks itself gets
// the key through its normal handlers.
bool CWindow::TrackingTakesKey(uint32_t message, uint64_t key)
{
    CWindow* tracking = GetTrackingWindow();
    return tracking && tracking != this && tracking->OnTrackingKey(message, key);
}

int64_t CWindow::OnKeyDownMessage(uint64_t wParam, int64_t lParam)
{
    if (TrackingTakesKey(WM_KEYDOWN, wParam))
        return 0;
    // A held modifier repeats its message; the repeats go to DefaultProc, so OnKeyDown does not
    // see them.
    if ((lParam & kRepeatBit) && isModifierKey(wParam)) {
        DefaultProc(WM_KEYDOWN, wParam, lParam);
        return 0;
    }
    uint64_t key = wParam;
    OnKeyDown(&key);
    return key == 0 ? 2 : 0;
}

int64_t CWindow::OnSysKeyDownMessage(uint64_t wParam, int64_t lParam)
{
    if (isCompact(m_pApplication))
        return DefaultProc(WM_SYSKEYDOWN, wParam, lParam);
    if ((lParam & kRepeatBit) && isModifierKey(wParam)) {
        DefaultProc(WM_SYSKEYDOWN, wParam, lParam);
        return 0;
    }
    uint64_t key = wParam;
    // An inner part of a control, or a table's cell editor, leaves Alt with navigation keys to its owner.
    const bool part = m_ownedPart || (m_cellControl && m_automaticCellControl);
    if ((lParam & kAltBit) && GetParent() && part && isPartKey(wParam)) {
        // The parent takes the key in place of this window, whose own OnSysKeyDown is then not
        // called.
        GetParent()->OnSysKeyDown(&key, lParam);
        return 0;
    }
    OnSysKeyDown(&key, lParam);
    // Unlike in OnKeyDownMessage, the result stays 0 even when the handler sets the key to 0.
    return 0;
}

int64_t CWindow::OnSysCommandMessage(uint64_t wParam, int64_t lParam)
{
    CFormServices& forms = FormServices();
    CWindow* form = GetForm();
    // The low four bits of wParam are used by the system and must be masked off before the
    // comparison: 0xF105 becomes 0xF100, which is SC_KEYMENU.
    if ((wParam & 0xFFF0) == SC_KEYMENU) {
        if (GetType() == WindowType::Menu) {
            forms.FindMenuMnemonic(this, lParam);
            return 0;
        }
        // A key that is no mnemonic of the form goes on to the general handling below.
        if (form && forms.HandleMnemonic(form, static_cast<uint8_t>(lParam & 0xFF)))
            return 0;
    }
    if (form && form == this)
        return forms.OnSysCommand(form, wParam, lParam);
    if (form) {
        // A form hosted by another form passes the command to its host. The host's MDI frame, if
        // there is one, comes to the front, but the command still goes to the host itself.
        CWindow* host = forms.GetHostForm(form);
        if (host && host != form) {
            CWindow* frame = forms.GetMdiFrame(host);
            BringFormToFront(frame ? frame : host);
            forms.OnSysCommand(host, wParam, lParam);
            return 0;
        }
    }
    return DefaultProc(WM_SYSCOMMAND, wParam, lParam);
}

int64_t CWindow::OnButtonDown(uint32_t message, uint64_t wParam, int64_t lParam)
{
    // Comes before any press state is set, so a press taken as a table's double click leaves no
    // tracking or mouse-down window behind.
    if (message == WM_LBUTTONDOWN && CheckTableDoubleClick(wParam, lParam))
        return 0;
    if ((message == WM_LBUTTONDOWN || message == WM_LBUTTONDBLCLK) && GetType() != WindowType::Menu)
        SetTrackingWindow(this);
    if (message == WM_LBUTTONDOWN) {
        // Only a single press sets these; the second press of a double click arrives as
        // WM_LBUTTONDBLCLK and skips this block. WM_CANCELMODE clears m_buttonPressed again.
        m_clickArmed = true;
        m_buttonPressed = true;
        if (CWindow* form = GetForm())
            form->NotifyPropertyChangeInteger(FormProperty::FormActivate, 0);
    }
    // Remembered for every button, because OnButtonUp accepts a release only from this window or
    // from the one holding the capture.
    SetMouseDownWindow(this);
    if (message == WM_MBUTTONDOWN && m_pApplication && !isCompact(m_pApplication) &&
        (HasHorzScrollBar() || HasVertScrollBar()))
        CMouseWheel::Run(m_pApplication, this);
    OnMouseMessage(message, wParam, LowSigned(lParam), HighSigned(lParam));
    return 0;
}

int64_t CWindow::OnButtonUp(uint32_t message, uint64_t wParam, int64_t lParam)
{
    if (message == WM_LBUTTONUP)
        ClearTrackingWindow();
    const CWindowBase* capture = m_pApplication ? m_pApplication->GetInputState().GetCaptureWindow() : nullptr;
    if (GetMouseDownWindow() != this && capture != this) {
        // A menu open in a menu loop takes releases of presses it did not see.
        const bool menuLoop = m_pApplication && m_pApplication->GetInputState().IsInMenuLoop();
        if (!(menuLoop && GetType() == WindowType::Menu)) {
            // The press belonged elsewhere, so it is forgotten and the release reaches no handler.
            SetMouseDownWindow(nullptr);
            return 0;
        }
    }
    // wParam lists the buttons still held. When the left one goes up while the right one stays
    // down, MK_RBUTTON is set and the mouse-down window remains for the second release.
    if ((wParam & (MK_LBUTTON | MK_RBUTTON | MK_MBUTTON)) == 0)
        SetMouseDownWindow(nullptr);
    OnMouseMessage(message, wParam, LowSigned(lParam), HighSigned(lParam));
    return 0;
}

int64_t CWindow::OnWheelMessage(uint64_t wParam, int64_t lParam)
{
    if (wParam & (MK_SHIFT | MK_CONTROL))
        return DefaultProc(WM_MOUSEWHEEL, wParam, lParam);
    const int32_t delta = static_cast<int16_t>((wParam >> 16) & 0xFFFF);
    const int32_t lines = g_wheelScrollLines.load();
    // One notch is 120. With 3 lines, a delta of 120 gives -3, so code 0 and count 3; a delta of
    // -120 gives 3, so code 1 and count 3.
    const int32_t amount = MulDivRound(-delta, lines, 120);
    int32_t code = 0;
    // A setting of -1 means whole pages, and its sign turns the amount round, so the test is
    // reversed: a delta of 120 gives 1, so code 2 and count 1.
    if (lines == -1)
        code = amount > 0 ? 2 : 3;
    else
        code = amount >= 0 ? 1 : 0;
    const int32_t count = amount < 0 ? -amount : amount;
    if (CWindow* focus = GetFocusWindow()) {
        // The focus may sit in an inner part of a control, so its parent is taken to find the
        // combo box itself.
        CWindow* target = focus->m_ownedPart && focus->GetParent() ? focus->GetParent() : focus;
        // A combo box whose list is dropped down takes the wheel first.
        CWindowCombo* combo = target->GetType() == WindowType::ComboBox ? target->AsCombo() : nullptr;
        if (combo && combo->IsDroppedDown() && target->OnMouseWheel(code, count))
            return 0;
    }
    // The window under the point: its own bars first, then it and its ancestors.
    const Java::Point point{LowSigned(lParam), HighSigned(lParam)};
    if (CWindow* under = WindowAtOutermostPoint(this, point)) {
        if (under->MouseToScrollBars(WM_MOUSEMOVE, point.x, point.y))
            return 0;
        for (CWindow* w = under; w; w = w->GetParent()) {
            if (w->OnMouseWheel(code, count))
                return 0;
        }
    }
    // Reached when nothing under the point took the wheel or no window was found there;
    // DefaultProc gets it only after this window declines too.
    if (!OnMouseWheel(code, count))
        return DefaultProc(WM_MOUSEWHEEL, wParam, lParam);
    return 0;
}

int64_t CWindow::OnSetCursorMessage(uint64_t wParam, int64_t lParam)
{
    const uint32_t hit = static_cast<uint32_t>(lParam & 0xFFFF);
    const uint32_t mouseMessage = static_cast<uint32_t>((lParam >> 16) & 0xFFFF);
    // An application-wide pointer or a drag overrides the window's own choice; the qualified call
    // uses this class's OnSetCursor even where a derived class has its own.
    if (m_pApplication && (m_pApplication->GetMousePointer() != 0 || m_pApplication->GetInputState().GetDragWindow()))
        return CWindow::OnSetCursor(hit) & 0xFF;
    // wParam names the window under the cursor; when that is not this peer, the nearest window
    // from here upward with its own pointer sets the cursor.
    if (wParam != reinterpret_cast<uintptr_t>(m_pPeer) && hit == kHitClient) {
        for (CWindow* w = this; w; w = w->GetParent()) {
            if (w->m_mousePointer != 0)
                return w->OnSetCursor(kHitClient) & 0xFF;
        }
        return 0;
    }
    const int64_t result = OnSetCursor(hit);
    CWindow* form = GetForm();
    // A press on a disabled form brings the application's modal form to the front, after the
    // cursor is already set.
    if (mouseMessage == WM_LBUTTONDOWN && form && !form->IsEnabledProperty()) {
        CWindow* modal = m_pApplication ? FormServices().GetModalForm(m_pApplication) : nullptr;
        if (modal)
            BringFormToFront(modal);
    }
    return result;
}

int64_t CWindow::OnMouseActivate(int64_t lParam)
{
    constexpr int64_t kActivate = 1;
    constexpr int64_t kNoActivate = 3;
    constexpr int64_t kNoActivateAndEat = 4;
    const uint32_t type = GetType();
    if (type == WindowType::BubbleHelp || type == WindowType::Menu)
        return kNoActivate;
    CFormServices& forms = FormServices();
    CWindow* form = GetForm();
    if (isCompact(m_pApplication) && form) {
        if (!m_pApplication->GetInputState().IsAppActive() && form->GetParent()) {
            CWindow* top = GetOutermost();
            CWindow* frame = top ? forms.GetMdiFrame(top) : nullptr;
            BringFormToFront(frame ? frame : top);
            // Raised after the outer window, so that the form ends up above it.
            BringFormToFront(form);
            form->InvalidateFrame();
        }
        if (std::strcmp(form->GetName(), "Compact Host Form") == 0)
            return kNoActivate;
    }
    const uint32_t mouseMessage = static_cast<uint32_t>((lParam >> 16) & 0xFFFF);
    // Only a left press on a focusable control inside a form goes on to move the focus; everything
    // else just activates.
    if (!form || mouseMessage != WM_LBUTTONDOWN || type >= WindowType::Form || !CanHaveFocus())
        return kActivate;
    forms.ExitMenuMode(form, true);
    CWindow* focus = forms.GetFocusControl(form);
    // The focus control may have no object id of its own, so its nearest ancestor with one is
    // asked instead; if there is none, nothing can refuse.
    if (focus)
        focus = focus->FindServerWindow();
    // When the old control refuses, the click is swallowed and the focus stays, since neither call
    // below has run yet.
    if (focus && !focus->CanLoseFocus(this))
        return kNoActivateAndEat;
    form->OnChildActivate(this);
    forms.SetFocusControl(form, this);
    return kActivate;
}
