#pragma once
// The least of the common window object that the application object needs now: its kind, its Java
// peer, its type and the handlers that events and timers reach. The window code gives the rest.
#include <cstdint>

#include "CBaseObject.h"

class CApplication;
struct GuiEventRecord;
namespace Java {
class PGWindow;
}

constexpr uint32_t WINDOW_TYPE_FORM = 34;

class CWindow : public CBaseObject {
public:
    CWindow() = default;
    ~CWindow() override = default;

    uint32_t GetObjectKind() const override { return OBJECT_KIND_WINDOW; }

    Java::PGWindow* GetPeer() const { return m_pPeer; }
    void SetPeer(Java::PGWindow* peer) { m_pPeer = peer; }
    CApplication* GetApplication() const { return m_pApplication; }
    void SetApplication(CApplication* application) { m_pApplication = application; }
    // Below 34 a control, 34 a form.
    uint32_t GetWindowType() const { return m_windowType; }
    void SetWindowType(uint32_t type) { m_windowType = type; }
    bool IsForm() const { return m_windowType == WINDOW_TYPE_FORM; }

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
    virtual uint32_t FireEvent(uint32_t event)
    {
        (void)event;
        return 0;
    }
    // Brings a form's peer to the front.
    virtual void BringToFront() {}

private:
    Java::PGWindow* m_pPeer = nullptr;
    CApplication* m_pApplication = nullptr;
    uint32_t m_windowType = 0;
};
