#pragma once
// The record of a window's own scroll bar, drawn by the client beside the client area.
#include <cstdint>

#include "general/Rect.h"

class CCanvas;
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

class CWindowScrollBar {
public:
    CWindowScrollBar(CWindow* owner, int32_t bar) : m_pOwner(owner), m_bar(bar) {}

    static void* operator new(std::size_t size) noexcept;
    static void operator delete(void* block) noexcept;

    // True when the bar's shown state changed for a created owner (its geometry re-applied).
    bool SetScrollInfo(const uint32_t* info, bool redraw);
    void Invalidate();
    // 1 first arrow, 2 second arrow, 3 thumb, 4 track before, 5 track after, 0 none.
    int32_t HitTest(int32_t x, int32_t y) const;
    void Paint(CCanvas* canvas, int32_t x, int32_t y);

    CWindow* GetOwner() const { return m_pOwner; }
    int32_t GetBar() const { return m_bar; }
    int32_t m_min = 0;
    int32_t m_max = 1000;
    int32_t m_page = 100;
    int32_t m_largeChange = 100;
    int32_t m_smallChange = 20;
    int32_t m_pos = 0;
    int32_t m_trackPos = 0;
    bool m_shown = false;
    bool m_tracking = false;

private:
    CWindow* m_pOwner;
    int32_t m_bar;
};

// The width of a vertical and the height of a horizontal own scroll bar.
constexpr int32_t SCROLL_BAR_SIZE = 16;
