/*
 * Declares the host side of an editor instance: the service numbers, the plain records that cross
 * to the host, and CEditHost, which sends them. Callers use the public methods, and these end in
 * the private Call, which adds the handle and control to each request.
 */
#pragma once
// The host's services as calls: every drawing, measure, clipboard, timer, scroll-bar and notice goes
// through the one callback the instance was made with.
#include "vrnedit/VrnEdit.h"

#include <cstdint>
#include <string>
#include <vector>

// The defaults make an empty rectangle. Erase skips one whose right is not beyond its left or
// whose bottom is not beyond its top.
struct SEditRect {
    int32_t left = 0;
    int32_t top = 0;
    int32_t right = 0;
    int32_t bottom = 0;
};

// The defaults stay in force when Metrics fails, because it writes here only after a usable
// answer.
struct SEditMetrics {
    int32_t spaceWidth = 8;
    int32_t height = 16;
    int32_t ascent = 12;
    int32_t averageWidth = 8;
};

// Services by number.
enum EditService : uint32_t {
    // These values reach the callback unchanged, so they are part of the agreement with the host
    // and must not be renumbered.
    HS_GET_CLIPBOARD = 2,
    HS_PUT_CLIPBOARD = 3,
    HS_RECTANGLE = 7,
    HS_LINE_TO = 9,
    HS_MOVE_TO = 10,
    HS_TEXT = 12,
    HS_PARTNER_DISPLAY = 18,
    HS_CHANGED = 19,
    HS_STATE_CHANGED = 22,
    HS_ERASE = 24,
    HS_POSITIONS = 25,
    HS_CLIENT_RECT = 27,
    HS_METRICS = 30,
    HS_HAS_FOCUS = 33,
    HS_INVALIDATE = 34,
    HS_STOP_TIMER = 37,
    HS_CHOOSE_FONT = 42,
    HS_SET_SCROLL_INFO = 43,
    HS_START_TIMER = 45,
};

// The record of the partner display service.
struct SEditPartnerDisplay {
    // The host receives this record by address, so the order and width of the fields matter to
    // both sides.
    uint32_t firstLine;
    uint32_t xOffset;
    uint32_t caretLine;
    uint8_t scroll;
    uint8_t caret;
};

class CEditHost {
public:
    CEditHost(void* handle, void* control, VrnEditHostCallback callback)
        : m_handle(handle), m_control(control), m_callback(callback) {}

    // Swaps the control and callback but keeps the handle, so the host still sees the same
    // instance.
    void Rebind(void* control, VrnEditHostCallback callback)
    {
        m_control = control;
        m_callback = callback;
    }

    uint32_t ChooseFont(const char* name, float size, bool bold, bool italic);
    bool Metrics(SEditMetrics& metrics);
    SEditRect ClientRect();
    void Erase(int ref, const SEditRect& rect, uint32_t colour);
    void Rectangle(int ref, const SEditRect& rect, uint32_t line, uint32_t fill);
    void Line(int ref, int32_t x1, int32_t y1, int32_t x2, int32_t y2, uint32_t colour);
    void Text(int ref, int32_t x, int32_t baseline, const SEditRect& clip, const char* text, int32_t length,
              uint32_t fore, uint32_t back);
    // Running widths of each byte; false when the host cannot measure.
    bool Positions(const char* text, int32_t length, std::vector<int32_t>& positions);
    void SetScrollInfo(int bar, int32_t minimum, int32_t maximum, int32_t page, int32_t position);
    void InvalidateAll();
    std::string Clipboard();
    void PutClipboard(const std::string& text);
    void StartTimer(uint32_t id, uint32_t interval);
    void StopTimer(uint32_t id);
    void Changed();
    void StateChanged(int32_t value);
    bool HasFocus();
    void PartnerDisplay(const SEditPartnerDisplay& record);

private:
    uint32_t Call(uint32_t service, DskParam* params, DskParam* result);

    void* m_handle;
    void* m_control;
    VrnEditHostCallback m_callback;
};
