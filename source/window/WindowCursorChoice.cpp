// The cursor a window shows: the drag's while the application drags, else its mouse pointer (the
// application's overriding the window's own) as a system cursor or one of the program's.
#include <cstring>

#include "applic/CApplication.h"
#include "window/CWindow.h"
#include "window/WindowPeers.h"

namespace {

constexpr uint32_t kHitClient = 1;
constexpr uint8_t kPointerArrow = 1;
constexpr uint8_t kPointerCustom = 4;
constexpr uint32_t kCursorDrag = 22;
constexpr uint32_t kCursorHelp = 25;
// The program's cursors of pointers 13 to 16.
constexpr uint32_t kProgramCursors[4] = {22, 23, 24, 26};

} // namespace

int64_t CWindow::OnSetCursor(uint32_t hit)
{
    CApplication* application = m_pApplication;
    if (application && application->GetInputState().GetDragWindow()) {
        if (CInUsePic* picture = application->GetDragCursor())
            SetCustomCursorPicture(picture);
        else
            SetCustomCursor(kCursorDrag);
        return 1;
    }
    if (application && application->IsInContextHelp()) {
        SetCustomCursor(kCursorHelp);
        return 1;
    }
    CWindow* form = GetForm();
    uint8_t pointer = application ? application->GetMousePointer() : 0;
    if (form && std::strcmp(form->GetName(), "MsgBox Form") == 0)
        pointer = kPointerArrow;
    if (pointer == 0) {
        if (hit != kHitClient) {
            SetCursorForWindow(0);
            return 1;
        }
        pointer = m_mousePointer;
    }
    if (pointer == kPointerCustom) {
        if (m_pMouseCursorPic) {
            SetCustomCursorPicture(m_pMouseCursorPic);
            return 1;
        }
        pointer = kPointerArrow;
    }
    if (pointer >= 13 && pointer <= 16) {
        SetCustomCursor(kProgramCursors[pointer - 13]);
        return 1;
    }
    SetCursorForWindow(pointer);
    return 1;
}
