/*
 * Replaces the two ends of the window code that a test needs to observe: the peer below it and the
 * handlers above it. Calls from CWindow to its peer land in vectors and counters, and dispatched
 * messages land in per-kind lists, so a test acts on a window and then reads the records. The
 * place helper brings a window directly into a created, shown and visible state without going
 * through Create or ShowWindow, so no peer is needed for the setup.
 */
#pragma once
// Windows of test classes and a peer that records what reaches it, for the window tests without a
// display.
#include <cstdint>
#include <string>
#include <vector>

#include "drawkit/PGWindow.h"
#include "general/Rect.h"
#include "window/CWindow.h"

// A peer that keeps every repaint request and bound instead of asking Java.
class RecordingPeer : public Java::PGWindow {
public:
    int invalidate(int32_t x, int32_t y, int32_t width, int32_t height) override
    {
        // Requests arrive as position and size but are kept as edges, so x 20 with width 40 is
        // stored as left 20, right 60. Expected values in tests must be written as edges too.
        invalidated.push_back(Rect{x, y, x + width, y + height});
        return 0;
    }
    int setBounds(int32_t x, int32_t y, int32_t width, int32_t height) override
    {
        bounds.push_back(Rect{x, y, x + width, y + height});
        return 0;
    }
    int show() override
    {
        ++shows;
        return 0;
    }
    int hide() override
    {
        ++hides;
        return 0;
    }
    int setEnabled(bool enabled) override
    {
        lastEnabled = enabled;
        return 0;
    }
    Rect* getBounds(Rect& rect) override
    {
        // The answer is whatever the test put in peerBounds; earlier setBounds calls do not change
        // it.
        rect = peerBounds;
        return &rect;
    }
    int dispose() override { return 0; }
    int setWindowState(int32_t) override { return 0; }
    int toFront() override { return 0; }
    int toBack() override { return 0; }
    int setTitle(const char*) override { return 0; }

    std::vector<Rect> invalidated;
    std::vector<Rect> bounds;
    Rect peerBounds{0, 0, 0, 0};  // what the peer answers for its bounds
    int shows = 0;
    int hides = 0;
    bool lastEnabled = true;
};

// A window of a chosen type and peer kind that records the handlers the dispatch reaches.
class TestWindow : public CWindow {
public:
    // The defaults make a plain child; tests pass 34 as the type for a window that acts as a form
    // or top parent.
    explicit TestWindow(uint32_t type = 1, int32_t peerKind = 0) : m_type(type), m_peerKind(peerKind) {}
    uint32_t GetType() const override { return m_type; }
    int32_t GetPeerKind() const override { return m_peerKind; }
    bool StoresCaption(const char*) override { return storesCaption; }
    int32_t GetAlignment() override { return alignment; }
    CWindow* GetForm() override { return formOf; }

    void OnPaint(CCanvas*) override
    {
        ++paints;
        if (onPaint)
            onPaint(this);
    }
    void OnKeyDown(uint64_t* key) override
    {
        // The key is recorded before it may be zeroed, so the list shows what arrived even when
        // the handler swallows it. Zeroing goes through the pointer and is therefore seen by the
        // caller.
        keys.push_back(Message{256, *key, 0, 0});
        if (zeroKeys)
            *key = 0;
    }
    void OnChar(uint64_t* key) override { keys.push_back(Message{258, *key, 0, 0}); }
    void OnMouseMessage(uint32_t message, uint64_t flags, int32_t x, int32_t y) override
    {
        mouse.push_back(Message{message, flags, x, y});
    }
    bool OnMouseWheel(int32_t code, int32_t lines) override
    {
        // The wheel has no position here: the code goes into wParam and the line count into x.
        wheel.push_back(Message{522, static_cast<uint64_t>(code), lines, 0});
        return true;
    }
    int64_t DefaultProc(uint32_t message, uint64_t wParam, int64_t lParam) override
    {
        // The lParam is narrowed to 32 bits and kept in x, so tests can compare only its low half.
        defaults.push_back(Message{message, wParam, static_cast<int32_t>(lParam), 0});
        return 0;
    }
    void SetCreated() { m_created = true; }
    // These setters write the flags of the base class directly. Nothing is propagated to children
    // and no peer is called, which lets a test build states such as a hidden frame with its
    // visible property still on.
    void SetShown(bool on) { m_shown = on; }
    void SetVisibleProperty(bool on) { m_visible = on; }

    struct Message {
        uint32_t message;
        uint64_t wParam;
        int32_t x;
        int32_t y;
    };
    std::vector<Message> keys;
    std::vector<Message> mouse;
    std::vector<Message> wheel;
    std::vector<Message> defaults;
    void (*onPaint)(TestWindow*) = nullptr;
    int paints = 0;
    bool zeroKeys = false;
    bool storesCaption = false;
    int32_t alignment = 0;
    CWindow* formOf = nullptr;  // the window's form, none unless a test gives one

private:
    uint32_t m_type;
    int32_t m_peerKind;
};

// Places a created, shown and visible window in its parent.
inline void place(TestWindow& window, CWindow* parent, int32_t left, int32_t top, int32_t width, int32_t height,
                  bool atTop = true)
{
    // Without a parent the window stays a root. With atTop left at true, each window placed later
    // lies above its earlier siblings.
    if (parent)
        window.SetParent(parent, atTop);
    window.SetGeometry(left, top, width, height);
    // The client area gets the full outer size, so the difference between the two starts at zero.
    window.SetClientArea(0, 0, width, height);
    window.SetCreated();
    window.SetShown(true);
    window.SetVisibleProperty(true);
}

// Lets EXPECT_EQ compare rectangles edge by edge; inline because several test files include this
// header.
inline bool operator==(const Rect& a, const Rect& b)
{
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}
