#pragma once
// What the window dispatch keeps of the user's input for an application's windows: the active mark, the
// menu loop, the windows that take or restrict the mouse and keys, the drag and the auto-scroll indicator.
#include <cstdint>

#include "vomos/VornString.h"

class CApplication;
class CWindowBase;

class CAppInputState {
public:
    // Set while the application is the active one of the desktop.
    bool IsAppActive() const { return m_appActive; }
    void SetAppActive(bool on) { m_appActive = on; }
    bool IsInMenuLoop() const { return m_inMenuLoop; }
    void SetInMenuLoop(bool on) { m_inMenuLoop = on; }
    // While request 10 (doWindowEvents) runs, only this window and those inside it take input.
    CWindowBase* GetEventRestrictWindow() const { return m_pEventRestrictWindow; }
    void SetEventRestrictWindow(CWindowBase* window) { m_pEventRestrictWindow = window; }
    // The application's own capture window, which takes button releases beside the mouse-down window.
    CWindowBase* GetCaptureWindow() const { return m_pCaptureWindow; }
    void SetCaptureWindow(CWindowBase* window) { m_pCaptureWindow = window; }
    // The control shown pressed while its button is held.
    CWindowBase* GetPressedWindow() const { return m_pPressedWindow; }
    void SetPressedWindow(CWindowBase* window) { m_pPressedWindow = window; }
    // The window being dragged and the window it was last dragged over.
    CWindowBase* GetDragWindow() const { return m_pDragWindow; }
    CWindowBase* GetDropTarget() const { return m_pDropTarget; }
    void SetDropTarget(CWindowBase* window) { m_pDropTarget = window; }
    // Starts dragging the window, or ends the drag with none; the drag state starts afresh.
    void BeginDrag(CWindowBase* window);
    // The middle-button auto-scroll indicator while it runs.
    CWindowBase* GetMouseWheelWindow() const { return m_pMouseWheelWindow; }
    void SetMouseWheelWindow(CWindowBase* window) { m_pMouseWheelWindow = window; }
    // Ends the auto-scroll mode: answers the indicator that ran (now gone), or null.
    CWindowBase* EndMouseWheelMode();
    // The name under which event 255 goes to the server.
    void SetUserEventName(const char* name) { m_userEventName.assign(name ? name : ""); }
    const char* GetUserEventName() const { return m_userEventName.c_str(); }
    // The window that took the last key down: key ups and characters for other windows are dropped.
    CWindowBase* GetKeyDownWindow() const { return m_pKeyDownWindow; }
    void SetKeyDownWindow(CWindowBase* window) { m_pKeyDownWindow = window; }
    // The server object id of the control last reported as the active control.
    uint32_t GetFocusedObjectId() const { return m_focusedObjectId; }
    void SetFocusedObjectId(uint32_t id) { m_focusedObjectId = id; }
    // Forgets every reference kept here to a window that goes.
    void ForgetWindow(const CWindowBase* window);

private:
    VornString m_userEventName;
    bool m_appActive = false;
    bool m_inMenuLoop = false;
    CWindowBase* m_pEventRestrictWindow = nullptr;
    CWindowBase* m_pCaptureWindow = nullptr;
    CWindowBase* m_pPressedWindow = nullptr;
    CWindowBase* m_pDragWindow = nullptr;
    CWindowBase* m_pDropTarget = nullptr;
    CWindowBase* m_pMouseWheelWindow = nullptr;
    CWindowBase* m_pKeyDownWindow = nullptr;
    uint32_t m_focusedObjectId = 0;
};

// The application's input state, for code that needs nothing else of the application.
CAppInputState& AppInputStateOf(CApplication& application);
