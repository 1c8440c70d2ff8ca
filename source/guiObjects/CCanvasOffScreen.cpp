#include "guiObjects/CCanvasOffScreen.h"

#include "drawkit/PGDraw.h"

CCanvasOffScreen::CCanvasOffScreen(CCanvas* source, int32_t width, int32_t height)
    : m_pSource(source)
{
    if (source && source->GetDrawKit())
        m_pPGDraw = source->GetDrawKit();
    if (m_pPGDraw)
        m_pGraphics = m_pPGDraw->mgetClonedBuffer(source ? source->GetGraphics() : nullptr, true, width, height);
    m_ownsGraphics = m_pGraphics != nullptr;
}

CCanvasOffScreen::~CCanvasOffScreen()
{
    ResetState();
    if (m_pGraphics && m_ownsBuffer && m_pPGDraw)
        m_pPGDraw->mdestroyBuffer(m_pGraphics);
    // The destroyed buffer's wrapper is still ours to delete; the base destructor does it.
}

void CCanvasOffScreen::DestroyBuffer()
{
    if (!m_ownsBuffer)
        return;
    m_ownsBuffer = false;
    if (m_pGraphics && m_pPGDraw)
        m_pPGDraw->mdestroyBuffer(m_pGraphics);
}

void CCanvasOffScreen::CopyToSource(const Rect& r)
{
    if (!m_pSource || !m_pSource->GetDrawKit() || !m_pGraphics)
        return;
    // The same argument order as CopyCanvasRegion: the target rectangle, then the buffer's source corner.
    m_pSource->GetDrawKit()->mcopyBufferRegions(m_pGraphics, r.left, r.top, r.right, r.bottom, 0, 0, r.right - r.left,
                                                r.bottom - r.top);
}
