// The calls through which a window reaches its graphics context, and the window's own use of them: the
// context destroyed with the window, and the recorded drawing that a paint replays.
#include "window/GraphicsContextCalls.h"

#include <atomic>

#include "window/CWindow.h"

namespace {

std::atomic<GraphicsContextCalls*> g_calls{nullptr};

} // namespace

void RegisterGraphicsContextCalls(GraphicsContextCalls* calls)
{
    g_calls.store(calls);
}

GraphicsContextCalls* GetGraphicsContextCalls()
{
    return g_calls.load();
}

void CWindow::DestroyGraphicsContext()
{
    GraphicsContextCalls* calls = GetGraphicsContextCalls();
    if (m_pGraphicsContext && calls)
        calls->Destroy(m_pGraphicsContext);
    m_pGraphicsContext = nullptr;
}

bool CWindow::RedrawsItself() const
{
    GraphicsContextCalls* calls = GetGraphicsContextCalls();
    return m_pGraphicsContext && calls && calls->IsAutoRedraw(m_pGraphicsContext);
}
