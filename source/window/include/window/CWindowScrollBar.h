#pragma once
// The scroll bar the client draws itself: the range model, its place in the owner's frame, the arrow,
// track and thumb rectangles, the hit test, the mouse with auto-repeat through the owner's timers, the
// scroll requests to the owner, and the painting, plain or from the owner's scroll-bar skin.
#include <cstdint>

#include "general/Rect.h"

class CCanvas;
class CInUsePic;
class CSkinControl;
class CWindow;

// Words of the scroll information: the mask, then the values it selects.
enum ScrollInfoWord : uint32_t {
    SIW_MASK = 0,
    SIW_MIN = 1,
    SIW_MAX = 2,
    SIW_PAGE = 3,
    SIW_LARGE = 4,
    SIW_SMALL = 5,
    SIW_POS = 6,
    SIW_TRACK = 7,
    SIW_COUNT = 8
};
constexpr uint32_t SIF_MIN = 1;
constexpr uint32_t SIF_MAX = 2;
constexpr uint32_t SIF_LARGE = 4;
constexpr uint32_t SIF_SMALL = 8;
constexpr uint32_t SIF_PAGE = 16;
constexpr uint32_t SIF_POS = 32;
constexpr uint32_t SIF_TRACK = 64;
constexpr uint32_t SIF_ALL = 127;

// The parts of a bar, as the hit test names them.
constexpr int32_t SB_PART_NONE = 0;
constexpr int32_t SB_PART_FIRST_ARROW = 1;
constexpr int32_t SB_PART_SECOND_ARROW = 2;
constexpr int32_t SB_PART_THUMB = 3;
constexpr int32_t SB_PART_TRACK_BEFORE = 4;
constexpr int32_t SB_PART_TRACK_AFTER = 5;
constexpr int32_t SB_PART_OUTSIDE = 6;

// The owner's timers of its horizontal and vertical bar.
constexpr uint32_t TIMER_HORZ_SCROLL_BAR = 1008;
constexpr uint32_t TIMER_VERT_SCROLL_BAR = 1009;
// The first repeat of a held arrow or track, the repeats after it, and the first hover step.
constexpr uint32_t SCROLL_REPEAT_FIRST_MS = 300;
constexpr uint32_t SCROLL_REPEAT_NEXT_MS = 30;
constexpr uint32_t SCROLL_HOVER_FIRST_MS = 10;

// What a bar asks of the control painter: the parts of the skin it draws with (the owner's scroll target)
// and its plain arrows. The skins and the painter lie above the window base, so they register these
// answers; until then a bar has no skin and draws its track and thumb without arrows.
class CScrollBarSkinPainter {
public:
    virtual ~CScrollBarSkinPainter() = default;
    // The skin's border widths on each side of the bar.
    virtual Rect GetBorder(const CSkinControl* skin) = 0;
    // The size of the normal picture of the first or the second arrow; false without one.
    virtual bool GetArrowSize(const CSkinControl* skin, bool second, int32_t& width, int32_t& height) = 0;
    // Paints the skin's border around the bar; a rectangle that the border takes off shrinks.
    virtual void PaintBorder(const CSkinControl* skin, CCanvas* canvas, Rect& bar) = 0;
    // The picture of an arrow for its state, or none.
    virtual CInUsePic* SelectArrowImage(const CSkinControl* skin, bool second, bool active, bool pressed, bool hot) = 0;
    // Fills a part of the track from the skin's frame (phase: the offset of its tiles); false when the
    // skin has neither a tile pattern nor a centre colour.
    virtual bool PaintTrack(const CSkinControl* skin, CCanvas* canvas, const Rect& part, int32_t phaseX, int32_t phaseY) = 0;
    // The picture of a pressed track part, or none.
    virtual CInUsePic* GetTrackPicture(const CSkinControl* skin) = 0;
    // Paints the thumb; false when the skin has no thumb to paint.
    virtual bool PaintThumb(const CSkinControl* skin, CCanvas* canvas, const Rect& thumb, bool enabled, bool pressed, bool hot) = 0;
    // The parts without a skin picture, in the plain or the print look: an arrow button (the first of a
    // vertical bar points up, of a horizontal one left) and the compact look's thumb.
    virtual void PaintArrow(CCanvas* canvas, const Rect& r, bool vertical, bool second, bool enabled, bool pressed) = 0;
    virtual void PaintThumbFace(CCanvas* canvas, const Rect& thumb) = 0;
};
void RegisterScrollBarSkinPainter(CScrollBarSkinPainter* painter);
CScrollBarSkinPainter* GetScrollBarSkinPainter();

// The timers a bar starts and stops: the owner's window timers unless a test sets its own clock.
struct ScrollBarTimerHooks {
    void (*start)(CWindow* owner, uint32_t id, uint32_t periodMs);
    void (*stop)(CWindow* owner, uint32_t id);
};
// Kept by address; null goes back to the window timers.
void SetScrollBarTimerHooks(const ScrollBarTimerHooks* hooks);

class CWindowScrollBar {
public:
    // kind 0 horizontal, 1 vertical.
    CWindowScrollBar(CWindow* owner, int32_t kind) : m_pOwner(owner), m_bar(kind == 0 ? 0 : 1) {}

    static void* operator new(std::size_t size) noexcept;
    static void operator delete(void* block) noexcept;

    // Applies the words the mask selects; always shown keeps the bar on whatever its range. True when
    // this call showed or hid the bar.
    bool SetScrollInfo(const uint32_t* info, bool alwaysShown);
    // Words 1 to 7; the mask stays.
    bool GetScrollInfo(uint32_t* info) const;
    // Limited to minimum .. maximum + 1.
    void SetPos(int32_t position);
    void Enable();
    void Disable();
    int32_t GetPos() const { return m_shown ? m_pos : 0; }
    int32_t GetOffset() const { return m_shown ? m_pos - m_min : 0; }
    void Invalidate();
    // The arrows and the thumb with the bar's rectangle moved by (x, y).
    void CalcRects(int32_t x, int32_t y, Rect& first, Rect& second, Rect& thumb);
    // The part under a point in the owner's window coordinates.
    int32_t HitTest(int32_t x, int32_t y);
    // Non-zero when the bar took the press.
    int32_t OnLButtonDown(uint32_t message, int32_t x, int32_t y);
    bool OnMouseMove(uint32_t message, int32_t x, int32_t y);
    bool OnLButtonUp();
    void OnTimer(bool restart);
    // The thumb (the given rectangle, else the bar's own), dithered while it blinks.
    void PaintParts(CCanvas* canvas, const Rect* thumb, bool dithered);
    void Paint(CCanvas* canvas, int32_t x, int32_t y);

    CWindow* GetOwner() const { return m_pOwner; }
    int32_t GetBar() const { return m_bar; }
    bool IsTracking() const { return m_pressedPart != SB_PART_NONE; }
    int32_t GetPressedPart() const { return m_pressedPart; }
    int32_t GetCurrentPart() const { return m_currentPart; }
    int32_t GetHotPart() const { return m_hotPart; }

    int32_t m_largeChange = 100;
    int32_t m_max = 1000;
    int32_t m_min = 0;
    int32_t m_page = 100;
    int32_t m_pos = 0;
    int32_t m_smallChange = 20;
    int32_t m_trackPos = 0;
    bool m_shown = false;

private:
    const CSkinControl* GetSkin();
    bool IsScrollBarControl() const;
    uint32_t TimerId() const { return m_bar == 0 ? TIMER_HORZ_SCROLL_BAR : TIMER_VERT_SCROLL_BAR; }
    void StartTimer(uint32_t periodMs);
    void StopTimer();
    // The last mouse position in the owner's coordinates.
    void LastMousePoint(int32_t& x, int32_t& y);
    void Scroll(int32_t code, int32_t position);

    CWindow* m_pOwner;
    int32_t m_dragStartPos = 0;
    int32_t m_dragStartCoord = 0;
    int32_t m_lastCoord = 0;
    int32_t m_bar;
    int32_t m_currentPart = SB_PART_NONE;
    int32_t m_pressedPart = SB_PART_NONE;
    int32_t m_hotPart = SB_PART_NONE;
};

// The width of a vertical and the height of a horizontal own scroll bar.
constexpr int32_t SCROLL_BAR_SIZE = 16;
