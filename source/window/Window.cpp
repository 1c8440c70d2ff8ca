// The window record's construction and destruction and the small base answers of its slots.
#include "window/CWindow.h"

#include <cstring>
#include <iterator>

#include "applic/CApplication.h"
#include "applic/WindowTimers.h"
#include "drawkit/JavaObject.h"
#include "general/ControlTypeTable.h"
#include "general/KeyState.h"
#include "general/protocol/Methods.h"
#include "general/protocol/Requests.h"
#include "general/protocol/WindowTypes.h"
#include "inusepic/CInUsePic.h"
#include "vomos/XHeap.h"
#include "window/CWindowScrollBar.h"
#include "window/CWindowDock.h"
#include "window/WindowMessages.h"
#include "window/WindowPeers.h"

namespace {

// Tears down the base window and gives the default answers about colour, alignment, keys, geometry
// and class name. Colour and alignment are looked up through the parent, so they follow the
// window's place in the tree. Texts and registered keys go back to the private heap while the
// scroll bars are deleted as objects, and each of these pointers is cleared once released. Timer
// events arrive by id in OnTimer, which passes them on to the focus request, the activation, the
// bubble help or a scroll bar.
void freeText(char*& text)
{
    if (text)
        vosPrivateHeap().free(text);
    text = nullptr;
}

// The windows after the control types, from the form (34) on; the controls' names are their rows'.
const char* const kWindowClassNames[] = {"Vorn:form",       "Vorn:MdiClient",       "Vorn:OleWindow",
                                         "Vorn:BubbleHelp", "Vorn:MouseWheel",      "Vorn:DeskTopDrawing",
                                         "VornMsgBox:Form", "VornException:Form"};
// Positions in kWindowClassNames of the two names that are chosen by the form's name; an entry
// inserted before them shifts both.
constexpr uint32_t kMsgBoxClass = 6;
constexpr uint32_t kExceptionClass = 7;

} // namespace

CWindow::CWindow() = default;

CWindow::~CWindow()
{
    // Set before anything is released, because AlignChildren and Realign return at once while it
    // is set and so cannot lay out a window that is half gone.
    m_destroying = true;
    // A window deleted without its destroy message leaves no process-wide reference behind either.
    ForgetWindow(this);
    Unlink();
    DestroyGraphicsContext();
    ReleasePictureRef(&m_pBackBrushPic);
    freeText(m_pBubbleHelp);
    if (m_pRegisteredKeys)
        vosPrivateHeap().free(m_pRegisteredKeys);
    m_pRegisteredKeys = nullptr;
    freeText(m_pDefinitionText);
    freeText(m_pCaption);
    delete m_pHorzScroll;
    m_pHorzScroll = nullptr;
    delete m_pVertScroll;
    m_pVertScroll = nullptr;
}

bool CWindow::FilterRequest(uint32_t command, uint32_t option)
{
    // Just two requests are taken: setting a property, and CallMethod2 with the Move method. For
    // these the answer is true even when there is no application to tell.
    if (command != ServerRequest::SetProperty && !(command == ServerRequest::CallMethod2 && option == WindowMethod::Move))
        return false;
    if (m_pApplication)
        m_pApplication->SetWindowCreate(this);
    return true;
}

void CWindow::OnChildActivate(CWindow* window)
{
    // An owned part passes the activation to its parent, so with this base method the call climbs
    // until it reaches a window that is not an owned part or has no parent.
    if (m_ownedPart && GetParent())
        GetParent()->OnChildActivate(window);
}

uint32_t CWindow::GetBackColor()
{
    // COLOR_PARENT marks a window without a colour of its own; any other value is final.
    if (m_backColor != COLOR_PARENT)
        return m_backColor;
    CWindow* parent = GetParent();
    if (!parent)
        return COLOR_PARENT;
    // Owned parts and cell controls take the parent's current colour. Other windows take its back
    // colour, which is found by this same rule one level up. A topmost window that holds
    // COLOR_PARENT returns the mark itself, so callers must expect it.
    if (m_ownedPart || m_cellControl)
        return parent->GetCurrentBackColor();
    return parent->GetBackColor();
}

int32_t CWindow::GetAlignment()
{
    // The answer comes from the parent's dock. Without such a parent, or for a cell control, it is
    // 0.
    CWindowDock* dock = GetParent() && !m_cellControl ? GetParent()->AsDock() : nullptr;
    return dock ? dock->GetDockKind() : 0;
}

bool CWindow::WantsTabKey(uint32_t key)
{
    constexpr uint32_t kTab = 9;
    // Tab is wanted with or without Shift, but not together with Control or Alt.
    return key == kTab && (GetShiftState() & (SHIFT_STATE_CONTROL | SHIFT_STATE_ALT)) == 0;
}

int32_t CWindow::GetClientScroll(int32_t axis) const
{
    return const_cast<CWindow*>(this)->GetScrollOffset(axis);
}

void CWindow::OnTimer(uint32_t timerId)
{
    // A refused focus request is asked again with the next id, up to the last.
    if (timerId >= TIMER_PEER_FOCUS_FIRST && timerId <= TIMER_PEER_FOCUS_LAST) {
        // For the last id the number passed on lies one past the range, which this branch no
        // longer takes.
        RequestPeerFocus(timerId + 1);
        return;
    }
    // The modes end if no form has got the activation since this one lost it; a form that has got it
    // may have opened a menu of its own meanwhile.
    if (timerId == TIMER_DEACTIVATION_SETTLE) {
        if (!GetLastActivatedForm())
            WindowProc(WM_ACTIVATE, 0, 0);
        return;
    }
    if (timerId == TIMER_BUBBLE_HELP && m_pApplication) {
        m_pApplication->ShowBubbleHelpFor(this);
        return;
    }
    if (timerId == TIMER_HORZ_SCROLL_BAR && m_pHorzScroll) {
        m_pHorzScroll->OnTimer(true);
        return;
    }
    if (timerId == TIMER_VERT_SCROLL_BAR && m_pVertScroll)
        m_pVertScroll->OnTimer(true);
}

bool CWindow::HasSwingPeer() const
{
    const int32_t kind = GetPeerKind();
    return kind != PeerKind::None && kind != PeerKind::FormFrame && kind != PeerKind::PlainWindow;
}

void CWindow::SetPaintState(CCanvas* canvas, Java::Shape* clip, const Java::Point* origin)
{
    // Canvas and clip are held as pointers, so they must stay alive while the state is in use. The
    // origin is copied, and a null one means 0, 0.
    m_pPaintCanvas = canvas;
    m_pPaintClip = clip;
    m_paintOriginX = origin ? origin->x : 0;
    m_paintOriginY = origin ? origin->y : 0;
}

void CWindow::SetGeometry(int32_t left, int32_t top, int32_t width, int32_t height)
{
    // Positions and sizes are held in 16 bits, so callers must stay within -32768 to 32767.
    m_left = static_cast<int16_t>(left);
    m_top = static_cast<int16_t>(top);
    m_width = static_cast<int16_t>(width);
    m_height = static_cast<int16_t>(height);
}

void CWindow::SetClientArea(int32_t x, int32_t y, int32_t width, int32_t height)
{
    m_clientX = static_cast<int16_t>(x);
    m_clientY = static_cast<int16_t>(y);
    m_clientWidth = static_cast<int16_t>(width);
    m_clientHeight = static_cast<int16_t>(height);
}

const char* CWindow::GetWindowClassName()
{
    // The form's name is tested before its type, since message boxes and exception dialogs share
    // the type of ordinary forms.
    const uint32_t type = GetType();
    if (type == WindowType::Form) {
        const char* name = GetName();
        if (std::strcmp(name, "MsgBox Form") == 0)
            return kWindowClassNames[kMsgBoxClass];
        if (std::strcmp(name, "DISPLAY_EXCEPTION_INFO") == 0 || std::strcmp(name, "LOCK_EXCEPTION_INFO") == 0 ||
            std::strcmp(name, "LOCK_RETRY_DLG") == 0 || std::strcmp(name, "DISPLAY_ODBC_EXCEPTION_INFO") == 0)
            return kWindowClassNames[kExceptionClass];
    }
    if (const ControlTypeRow* row = FindControlType(type))
        return row->className;
    // The type counts from the form's number, so 34 gives entry 0 and 36 gives entry 2,
    // "Vorn:OleWindow". The size test sends types past the end of the array to the base control's
    // name.
    if (type >= WindowType::Form && type - WindowType::Form < std::size(kWindowClassNames))
        return kWindowClassNames[type - WindowType::Form];
    // Any other type is named as the base control.
    return FindControlType(WindowType::BaseControl)->className;
}
