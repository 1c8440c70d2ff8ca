#pragma once
// The middle-button auto-scroll indicator: a 32 by 32 popup at the mouse. While it runs it holds the
// capture; the mouse's distance from it sets a speed per axis, and every 20 ms the target window's own
// scroll bars move by a step that grows exponentially with that speed.
#include "general/protocol/PeerKinds.h"
#include "general/protocol/WindowTypes.h"
#include "window/CWindow.h"

class CMouseWheel : public CWindow {
public:
    CMouseWheel(CApplication* application, CWindow* target);

    // Makes an indicator for the target and starts it; one that cannot start is destroyed again.
    static void Run(CApplication* application, CWindow* target);
    // A window that goes ends the auto-scroll mode of which it is the target.
    static void OnWindowGone(CApplication* application, const CWindow* window);

    uint32_t GetType() const override { return WindowType::MouseWheel; }
    int32_t GetPeerKind() const override { return PeerKind::PlainWindow; }
    // Creates and shows the indicator at the mouse and begins the mode; 0 or the creation's error.
    uint32_t Start();
    // Every mouse move reaching the capture window: the speeds and the direction cursor anew.
    int64_t OnSetCursor(uint32_t hit) override;
    void OnTimer(uint32_t timerId) override;
    // The mode's end: the timer stops and the indicator hides.
    bool CancelTracking() override;
    void Destroy() override;
    // The icon of the directions in which the target can scroll.
    void Paint(CCanvas* canvas, const Rect& window, const Rect& clip, int32_t mode) override;

    CWindow* GetTarget() const { return m_pTarget; }
    int32_t GetSpeedX() const { return m_speedX; }
    int32_t GetSpeedY() const { return m_speedY; }
    double GetPositionX() const { return m_positionX; }
    double GetPositionY() const { return m_positionY; }
    int32_t GetCursorId() const { return m_cursor; }

private:
    void StopTracking();
    int32_t BaseCursor() const;

    CWindow* m_pTarget;
    int32_t m_speedX = 0;
    int32_t m_speedY = 0;
    // The target's positions kept finer than the bars hold them, so that slow speeds add up.
    double m_positionX = 0.0;
    double m_positionY = 0.0;
    int32_t m_cursor = 0;
    bool m_tracking = false;
};
