#pragma once
// The bubble: a small top-most pop-up window with a framed text, shown as bubble help when the mouse
// rests on a window with a bubble-help text, and to show the part of a list item's text cut off at the
// list's right edge. It hides itself after a time that grows with its text; the application deletes it
// when the mouse moves on.
#include <cstdint>

#include "general/Rect.h"
#include "general/protocol/PeerKinds.h"
#include "vomos/VornString.h"
#include "window/CWindow.h"
#include "general/protocol/WindowTypes.h"

class CFont;

class CBubble : public CWindow {
public:
    CBubble(CApplication* application, CWindow* owner);

    uint32_t GetType() const override { return WindowType::BubbleHelp; }
    int32_t GetPeerKind() const override { return PeerKind::PlainWindow; }
    // The cut-off part of a text whose whole lies at the screen rectangle, from the owner's visible right
    // edge on; 0, or the creation's error.
    uint32_t Show(const char* text, CFont* font, const Rect& screen, uint32_t backColor, uint32_t textColor);
    // Bubble help at the mouse: 0, or the creation's error.
    uint32_t CalcLayout(const char* text);
    void Paint(CCanvas* canvas, const Rect& window, const Rect& clip, int32_t mode) override;
    void OnTimer(uint32_t timerId) override;
    bool OnEraseBackground(CCanvas* canvas) override
    {
        (void)canvas;
        return true;
    }
    void OnDestroy() override;

    CWindow* GetOwner() const { return m_pOwner; }
    const char* GetBubbleText() const { return m_text.c_str(); }
    int32_t GetTextOffset() const { return m_textOffset; }
    uint32_t GetTextColor() const { return m_textColor; }

    // The display time of a text: short texts stay the base time, longer ones 10 ms more per character.
    static uint32_t DisplayTime(const char* text, uint32_t baseMs);
    // Where bubble help of the size goes for the mouse in the work area: below the pointer by 6/10 of
    // the cursor's height, above it near the bottom, kept inside the work area's right and top edges.
    static Rect PlaceAtMouse(int32_t mouseX, int32_t mouseY, int32_t width, int32_t height, const Rect& work,
                             int32_t cursorHeight);

private:
    // Makes the window without a parent at the screen rectangle and shows it without activating it.
    uint32_t CreateAt(const Rect& screen);

    CWindow* m_pOwner;
    VornString m_text;
    uint32_t m_textColor;
    CFont* m_pFont = nullptr;
    int32_t m_textOffset = 0;
};
