// The window layer reaches its graphics contexts through the calls that this component registers.
#include "applic/CApplication.h"
#include "graphs/CGraphicsContext.h"
#include "window/CWindow.h"
#include "window/GraphicsContextCalls.h"

namespace {

// Forwards each call to the context passed in and holds no state, so one instance serves all
// windows. Apart from Destroy, where deleting null does nothing, the calls need a context that is
// not null.
class ContextCalls final : public GraphicsContextCalls {
public:
    CGraphicsContext* Create(CWindow* window) override
    {
        CApplication* application = window ? window->GetApplication() : nullptr;
        // Yields null when the heap has no room, because the class's operator new is noexcept.
        return new CGraphicsContext(window, application ? application->GetDefaultFont() : nullptr);
    }
    void Destroy(CGraphicsContext* context) override { delete context; }
    uint32_t ReadMethodParams(CGraphicsContext* context, uint32_t number, DskParam* value, DskParam* out) override
    {
        return context->ReadMethodParams(number, value, out);
    }
    bool HasOperations(CGraphicsContext* context) override { return context->HasOperations(); }
    bool IsAutoRedraw(CGraphicsContext* context) override { return context->IsAutoRedraw(); }
    uint8_t GetReplayDrawWindow(CGraphicsContext* context) override { return context->GetReplayDrawWindow(); }
    void ReplayOnPaint(CGraphicsContext* context) override { context->ReplayOnPaint(); }
    void Undo(CGraphicsContext* context, int32_t count) override { context->Undo(count); }
};

// Has static storage because the registration keeps its address rather than a temporary's.
ContextCalls g_contextCalls;

} // namespace

// Has to run before the window layer first asks for a context.
void RegisterGraphicsContext()
{
    RegisterGraphicsContextCalls(&g_contextCalls);
}
