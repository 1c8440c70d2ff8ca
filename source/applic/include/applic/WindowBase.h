#pragma once
// The part of the common window object that the layers below the window code see: its Java peer, its
// application, its place in the tree and its geometry, and the handlers that events and timers reach.
// The window code's CWindow derives from it and gives the rest.
#include <cstdint>

#include "CBaseObject.h"
#include "general/protocol/WindowTypes.h"

class CApplication;
struct GuiEventRecord;
namespace Java {
class PGWindow;
}

// The older name, which the form code still uses.
constexpr uint32_t WINDOW_TYPE_FORM = WindowType::Form;

class CWindowBase : public CBaseObject {
public:
    CWindowBase() = default;
    ~CWindowBase() override;

    uint32_t GetObjectKind() const override { return OBJECT_KIND_WINDOW; }

    Java::PGWindow* GetPeer() const { return m_pPeer; }
    // A new peer while linked under the old one takes the window out of the peer table (CBaseObject).
    void SetPeer(Java::PGWindow* peer);
    CApplication* GetApplication() const { return m_pApplication; }
    void SetApplication(CApplication* application) { m_pApplication = application; }
    // Below 34 a control, 34 a form; a window class answers its own.
    virtual uint32_t GetType() const { return m_windowType; }
    uint32_t GetWindowType() const { return GetType(); }
    void SetWindowType(uint32_t type) { m_windowType = type; }
    bool IsForm() const { return GetType() == WindowType::Form; }
    // 7 a plain window peer; 0 and 6 draw on their parent too; others are Swing control peers.
    virtual int32_t GetPeerKind() const { return 7; }
    // The scroll offset of the client area: axis 0 horizontal, 1 vertical.
    virtual int32_t GetClientScroll(int32_t axis) const
    {
        (void)axis;
        return 0;
    }

    // One window message on the application's event thread.
    virtual int64_t WindowProc(uint32_t message, uint64_t param1, int64_t param2)
    {
        (void)message, (void)param1, (void)param2;
        return 0;
    }
    // A Java event aimed at this window; answers the handler's result.
    virtual int HandleGuiEvent(GuiEventRecord& record)
    {
        (void)record;
        return 0;
    }
    virtual void OnTimer(uint32_t timerId) { (void)timerId; }
    // Raises an event to the server (controls and forms do; the base answers 0): parameters is one value
    // or a list, result receives the server's answer; either may be null.
    virtual uint32_t FireEvent(uint32_t event, DskParam* parameters = nullptr, DskParam* result = nullptr)
    {
        (void)event, (void)parameters, (void)result;
        return 0;
    }
    // Brings a form's peer to the front.
    virtual void BringToFront() {}
    // Takes the window down with its children and its peer, and deletes it (the window code's).
    virtual void Destroy() {}
    // What the deferred deletion asks: the window's form (a form its own), none without one; whether its
    // form holds its windows now (a handler of the form runs, or the request that made it has not
    // returned); and the end of a window that waited for it.
    virtual CWindowBase* GetFormWindow() { return nullptr; }
    virtual bool IsHeldByForm() { return false; }
    virtual void DestroyDeferred() { Destroy(); }

    // The tree and the geometry, stored in 16 bits; a negative client size counts as 0.
    CWindowBase* GetParentBase() const { return m_pParent; }
    int32_t GetLeft() const { return m_left; }
    int32_t GetTop() const { return m_top; }
    int32_t GetWidthField() const { return m_width; }
    int32_t GetHeightField() const { return m_height; }
    int32_t GetClientWidth() const { return m_clientWidth < 0 ? 0 : m_clientWidth; }
    int32_t GetClientHeight() const { return m_clientHeight < 0 ? 0 : m_clientHeight; }
    int32_t GetClientOffsetX() const { return m_clientX; }
    int32_t GetClientOffsetY() const { return m_clientY; }
    bool IsCreated() const { return m_created; }
    bool IsShown() const { return m_shown; }
    bool IsTransparent() const { return m_transparent; }
    bool IsDestroying() const { return m_destroying; }
    // Whether a form or a Swing peer has its client offset counted at the top of a paint.
    bool CountsOwnClientOffset() const
    {
        const int32_t kind = GetPeerKind();
        return IsForm() || (kind != 0 && kind != 6 && kind != 7);
    }

protected:
    Java::PGWindow* m_pPeer = nullptr;
    CApplication* m_pApplication = nullptr;
    CWindowBase* m_pParent = nullptr;
    uint32_t m_windowType = 0;
    int16_t m_clientWidth = 0;
    int16_t m_clientHeight = 0;
    int16_t m_clientX = 0;
    int16_t m_clientY = 0;
    int16_t m_left = 0;
    int16_t m_top = 0;
    int16_t m_width = 0;
    int16_t m_height = 0;
    bool m_created = false;
    bool m_shown = false;
    bool m_transparent = false;
    bool m_destroying = false;
};
