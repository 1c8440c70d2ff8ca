#pragma once
// A window of the screen tests of a given type and peer kind, which paints its background colour itself.
#include <cstdint>

#include "window/CWindow.h"

class BackgroundWindow : public CWindow {
public:
    BackgroundWindow(uint32_t type, int32_t peerKind, uint32_t color) : m_type(type), m_peerKind(peerKind)
    {
        SetBackColor(color);
    }
    uint32_t GetType() const override { return m_type; }
    int32_t GetPeerKind() const override { return m_peerKind; }
    void EraseBackground(CCanvas* canvas, const Rect&, const Rect& clip, bool) override
    {
        PaintBackground(canvas, clip);
    }

private:
    uint32_t m_type;
    int32_t m_peerKind;
};
