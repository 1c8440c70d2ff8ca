#pragma once
// A canvas on an off-screen buffer cloned from another canvas's graphics, for painting without flicker.
#include "guiObjects/CCanvas.h"

class CCanvasOffScreen : public CCanvas {
public:
    CCanvasOffScreen(CCanvas* source, int32_t width, int32_t height);
    ~CCanvasOffScreen() override;

    void DestroyBuffer();
    // Copies the rectangle of the buffer onto the source canvas's graphics at the same place.
    void CopyToSource(const Rect& r);
    bool OwnsBuffer() const { return m_ownsBuffer; }

private:
    CCanvas* m_pSource;
    bool m_ownsBuffer = true;
};
