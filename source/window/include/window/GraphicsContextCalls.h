#pragma once
// What a window asks of its graphics context. The context lies in a layer above the window code, so the
// window reaches it only through the calls that the drawing code registers (the runtime does at start-up;
// tests register them too). Until calls are registered a window makes no context: its drawing methods
// answer 14001 and it paints as a window that never drew.
#include <cstdint>

class CGraphicsContext;
class CWindow;
struct DskParam;

class GraphicsContextCalls {
public:
    // A context for the window with the application's default font; null without memory.
    virtual CGraphicsContext* Create(CWindow* window) = 0;
    virtual void Destroy(CGraphicsContext* context) = 0;
    // A property's value or a method's parameters; out receives the result of the methods that answer one.
    virtual uint32_t ReadMethodParams(CGraphicsContext* context, uint32_t number, DskParam* value,
                                      DskParam* out) = 0;
    virtual bool HasOperations(CGraphicsContext* context) = 0;
    virtual bool IsAutoRedraw(CGraphicsContext* context) = 0;
    // The drawWindow value the recorded list started with, else the current one.
    virtual uint8_t GetReplayDrawWindow(CGraphicsContext* context) = 0;
    // Draws the recorded list on the window's paint in progress.
    virtual void ReplayOnPaint(CGraphicsContext* context) = 0;
    // Cuts the list back to count entries (0 also restores the drawing state it started from, a negative
    // count drops every entry) and redraws the window.
    virtual void Undo(CGraphicsContext* context, int32_t count) = 0;

protected:
    ~GraphicsContextCalls() = default;
};

// The calls stay registered until others replace them; null takes them back.
void RegisterGraphicsContextCalls(GraphicsContextCalls* calls);
GraphicsContextCalls* GetGraphicsContextCalls();
