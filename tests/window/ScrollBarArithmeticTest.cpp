// The self-drawn bar's arithmetic: the set-info masks and the show and hide rule, the arrow, track and
// thumb rectangles, the hit test, the thumb drag, and the repeat timings played on a clock of the test's.
#include <gtest/gtest.h>

#include <map>
#include <utility>
#include <vector>

#include "WindowTestSupport.h"
#include "applic/CApplication.h"
#include "general/SystemValues.h"
#include "guiObjects/CCanvas.h"
#include "window/CWindowScrollBar.h"
#include "window/WindowGlobals.h"
#include "window/WindowMessages.h"
#include "window/WindowPeers.h"

namespace {

constexpr int32_t kArrow = 16;

uint32_t arrowMetric(int32_t index)
{
    return index == 20 || index == 21 ? kArrow : 0;
}

uint32_t noColor(int32_t)
{
    return 0;
}

const SystemValueSource kMetrics{noColor, arrowMetric};

// An owner whose bar lies where the test says, and which moves the bar as a scroll-bar control does.
class BarOwner : public TestWindow {
public:
    explicit BarOwner(uint32_t type = 1) : TestWindow(type) {}
    // The frame's mouse messages are driven here as the dispatch would.
    using CWindow::OnNcMouse;
    void GetScrollBarRect(int32_t bar, Rect& rect) override { rect = bar == 0 ? horz : vert; }
    int64_t OnScroll(int32_t bar, int32_t code, int32_t position, int32_t count) override
    {
        scrolls.push_back({code, position});
        CWindowScrollBar* record = GetScrollBar(bar);
        if (!record)
            return 0;
        int32_t next = record->m_pos;
        if (code == 0)
            next -= record->m_smallChange * count;
        if (code == 1)
            next += record->m_smallChange * count;
        if (code == 2)
            next -= record->m_largeChange;
        if (code == 3)
            next += record->m_largeChange;
        if (code == 5)
            next = position;
        next = next < record->m_min ? record->m_min : next > record->m_max ? record->m_max : next;
        record->m_pos = next;
        return 0;
    }
    void SetWindowPos(int32_t, int32_t, int32_t, int32_t, uint32_t flags, uint32_t) override
    {
        framePlacements.push_back(flags);
    }
    void* GetHorzScrollTarget() override { return skin; }
    void* GetVertScrollTarget() override { return skin; }
    void* skin = nullptr;
    Rect horz{0, 0, 0, 0};
    Rect vert{0, 0, 0, 0};
    std::vector<std::pair<int32_t, int32_t>> scrolls;
    std::vector<uint32_t> framePlacements;
};

// The test's clock: the bars' timers are one-shot entries due at a time; advancing the clock fires them
// in order on their owners.
struct FakeClock {
    int64_t now = 0;
    std::map<std::pair<CWindow*, uint32_t>, int64_t> due;
    std::vector<std::pair<uint32_t, uint32_t>> started;

    void advance(int64_t milliseconds)
    {
        const int64_t end = now + milliseconds;
        for (;;) {
            auto next = due.end();
            for (auto it = due.begin(); it != due.end(); ++it) {
                if (it->second <= end && (next == due.end() || it->second < next->second))
                    next = it;
            }
            if (next == due.end())
                break;
            now = next->second;
            CWindow* owner = next->first.first;
            const uint32_t id = next->first.second;
            due.erase(next);
            owner->OnTimer(id);
        }
        now = end;
    }
};
FakeClock* g_clock = nullptr;

void startTimer(CWindow* owner, uint32_t id, uint32_t periodMs)
{
    g_clock->due[{owner, id}] = g_clock->now + periodMs;
    g_clock->started.push_back({id, periodMs});
}

void stopTimer(CWindow* owner, uint32_t id)
{
    g_clock->due.erase({owner, id});
}

const ScrollBarTimerHooks kFakeTimers{startTimer, stopTimer};

class ScrollBarArithmetic : public ::testing::Test {
protected:
    void SetUp() override
    {
        SetSystemValueSource(&kMetrics);
        g_clock = &clock;
        SetScrollBarTimerHooks(&kFakeTimers);
        app = new CApplication("Orders", "Sales", 0);
        CApplication::SetThreadApplication(app);
        owner.SetApplication(app);
        place(owner, nullptr, 0, 0, 300, 300);
    }
    void TearDown() override
    {
        ClearTrackingWindow();
        ForgetWindow(&owner);
        g_lastMouseScreenX.store(0x7FFFFFFF);
        g_lastMouseScreenY.store(0x7FFFFFFF);
        CApplication::SetThreadApplication(nullptr);
        delete app;
        SetScrollBarTimerHooks(nullptr);
        g_clock = nullptr;
        SetSystemValueSource(nullptr);
    }
    // A vertical bar of the given track length below a first arrow at y = 0.
    CWindowScrollBar* vertical(int32_t track, int32_t minimum, int32_t maximum, uint32_t page, int32_t position)
    {
        owner.vert = Rect{100, 0, 116, track + 2 * kArrow};
        const uint32_t info[SIW_COUNT] = {SIF_ALL, static_cast<uint32_t>(minimum), static_cast<uint32_t>(maximum),
                                          page, 10, 1, static_cast<uint32_t>(position), 0};
        owner.SetScrollInfo(1, info, true);
        return owner.GetScrollBar(1);
    }
    Rect thumbOf(CWindowScrollBar* bar)
    {
        Rect first{};
        Rect second{};
        Rect thumb{};
        bar->CalcRects(0, 0, first, second, thumb);
        return thumb;
    }
    void mouseAt(int32_t x, int32_t y)
    {
        g_lastMouseScreenX.store(x);
        g_lastMouseScreenY.store(y);
    }

    FakeClock clock;
    CApplication* app = nullptr;
    BarOwner owner;
};

// A skin of the test's: a border of 2, 3, 4 and 5 pixels, arrows 12 and 20 pixels high, and a record of
// every part it was asked to paint.
class FakeSkinPainter : public CScrollBarSkinPainter {
public:
    struct Track {
        Rect part;
        int32_t phaseY;
    };
    struct Arrow {
        bool second, active, pressed;
    };
    Rect GetBorder(const CSkinControl*) override { return Rect{2, 3, 4, 5}; }
    bool GetArrowSize(const CSkinControl*, bool second, int32_t& width, int32_t& height) override
    {
        width = 16;
        height = second ? 20 : 12;
        return true;
    }
    void PaintBorder(const CSkinControl*, CCanvas*, Rect& bar) override
    {
        ++borders;
        bar = Rect{bar.left + 2, bar.top + 3, bar.right - 4, bar.bottom - 5};
    }
    CInUsePic* SelectArrowImage(const CSkinControl*, bool second, bool active, bool pressed, bool) override
    {
        arrows.push_back({second, active, pressed});
        return nullptr;
    }
    bool PaintTrack(const CSkinControl*, CCanvas*, const Rect& part, int32_t, int32_t phaseY) override
    {
        tracks.push_back({part, phaseY});
        return true;
    }
    CInUsePic* GetTrackPicture(const CSkinControl*) override { return nullptr; }
    bool PaintThumb(const CSkinControl*, CCanvas*, const Rect& thumb, bool, bool pressed, bool) override
    {
        thumbs.push_back({thumb, pressed});
        return true;
    }
    void PaintArrow(CCanvas*, const Rect& r, bool vertical, bool second, bool enabled, bool pressed) override
    {
        plainArrows.push_back({r, vertical, second, enabled, pressed});
    }
    void PaintThumbFace(CCanvas*, const Rect& thumb) override { thumbFaces.push_back(thumb); }
    struct PlainArrow {
        Rect r;
        bool vertical, second, enabled, pressed;
    };
    void clear()
    {
        borders = 0;
        plainArrows.clear();
        thumbFaces.clear();
        arrows.clear();
        tracks.clear();
        thumbs.clear();
    }
    int borders = 0;
    std::vector<Arrow> arrows;
    std::vector<Track> tracks;
    std::vector<std::pair<Rect, bool>> thumbs;
    std::vector<PlainArrow> plainArrows;
    std::vector<Rect> thumbFaces;
};

TEST_F(ScrollBarArithmetic, SetInfoMasksKeepTheChangesAndTheRangeSound)
{
    CWindowScrollBar bar(&owner, 1);
    struct Case {
        uint32_t mask;
        uint32_t min, max, page, large, small, pos;
        int32_t wantMin, wantMax, wantLarge, wantSmall, wantPos;
    };
    const Case cases[] = {
        // A small change of 0 becomes 1; a large change below the small one becomes the small one.
        {SIF_SMALL, 0, 0, 0, 0, 0, 0, 0, 1000, 100, 1, 0},
        {SIF_SMALL | SIF_LARGE, 0, 0, 0, 5, 20, 0, 0, 1000, 20, 20, 0},
        // A maximum below the minimum is raised to it, and the position follows the range.
        {SIF_MIN | SIF_MAX | SIF_POS, 50, 10, 0, 0, 0, 70, 50, 50, 100, 20, 50},
        {SIF_MIN | SIF_MAX | SIF_POS, static_cast<uint32_t>(-10), 10, 0, 0, 0, static_cast<uint32_t>(-30), -10, 10,
         100, 20, -10},
        // Words outside the mask are not read.
        {SIF_POS, 999, 999, 999, 999, 999, 400, 0, 1000, 100, 20, 400},
    };
    for (const Case& c : cases) {
        CWindowScrollBar fresh(&owner, 1);
        const uint32_t info[SIW_COUNT] = {c.mask, c.min, c.max, c.page, c.large, c.small, c.pos, 0};
        fresh.SetScrollInfo(info, false);
        EXPECT_EQ(fresh.m_min, c.wantMin) << c.mask;
        EXPECT_EQ(fresh.m_max, c.wantMax) << c.mask;
        EXPECT_EQ(fresh.m_largeChange, c.wantLarge) << c.mask;
        EXPECT_EQ(fresh.m_smallChange, c.wantSmall) << c.mask;
        EXPECT_EQ(fresh.m_pos, c.wantPos) << c.mask;
    }
    // A new position becomes the track position too; the mask of a read is left as it is.
    const uint32_t info[SIW_COUNT] = {SIF_POS, 0, 0, 0, 0, 0, 321, 0};
    bar.SetScrollInfo(info, false);
    uint32_t out[SIW_COUNT] = {SIF_MIN, 9, 9, 9, 9, 9, 9, 9};
    EXPECT_TRUE(bar.GetScrollInfo(out));
    EXPECT_EQ(out[SIW_MASK], SIF_MIN);
    EXPECT_EQ(out[SIW_TRACK], 321u);
}

TEST_F(ScrollBarArithmetic, AWindowBarHidesWithoutPageOrRangeAndShowsAgain)
{
    owner.framePlacements.clear();
    CWindowScrollBar bar(&owner, 0);
    const uint32_t shown[SIW_COUNT] = {SIF_MIN | SIF_MAX | SIF_PAGE | SIF_POS, 0, 100, 10, 0, 0, 40, 0};
    EXPECT_TRUE(bar.SetScrollInfo(shown, false));
    EXPECT_TRUE(bar.m_shown);
    EXPECT_EQ(bar.m_pos, 40);
    // Set again while shown: no frame change.
    EXPECT_FALSE(bar.SetScrollInfo(shown, false));
    const uint32_t noPage[SIW_COUNT] = {SIF_PAGE, 0, 0, 0, 0, 0, 0, 0};
    EXPECT_TRUE(bar.SetScrollInfo(noPage, false));
    EXPECT_FALSE(bar.m_shown);
    EXPECT_EQ(bar.m_pos, 0);
    EXPECT_EQ(bar.GetPos(), 0);
    const uint32_t flat[SIW_COUNT] = {SIF_PAGE | SIF_MAX, 0, 0, 10, 0, 0, 0, 0};
    EXPECT_FALSE(bar.SetScrollInfo(flat, false));
    EXPECT_TRUE(bar.SetScrollInfo(shown, false));
    // Each show and hide recomputed the owner's frame.
    EXPECT_EQ(owner.framePlacements, (std::vector<uint32_t>{SWP_FRAMECHANGED, SWP_FRAMECHANGED, SWP_FRAMECHANGED}));

    // A scroll-bar control's bar never hides and never changes its owner's frame.
    BarOwner control(20);
    control.SetApplication(app);
    place(control, nullptr, 0, 0, 20, 100);
    CWindowScrollBar own(&control, 1);
    EXPECT_FALSE(own.SetScrollInfo(flat, false));
    EXPECT_TRUE(own.m_shown);
    EXPECT_FALSE(own.SetScrollInfo(noPage, false));
    EXPECT_TRUE(own.m_shown);
    EXPECT_TRUE(control.framePlacements.empty());
    ForgetWindow(&control);
}

TEST_F(ScrollBarArithmetic, APositionMayBeOneAboveTheMaximum)
{
    CWindowScrollBar* bar = vertical(200, 0, 1000, 100, 0);
    for (const auto& [asked, stored] : {std::pair{1001, 1001}, {1002, 1001}, {-4, 0}, {0x7FFFFFFF, 1001}}) {
        bar->SetPos(asked);
        EXPECT_EQ(bar->m_pos, stored) << asked;
    }
}

TEST_F(ScrollBarArithmetic, ThumbLengthAndPlaceFollowThePageAndPosition)
{
    struct Case {
        int32_t track, minimum, maximum;
        uint32_t page;
        int32_t position;
        bool compact;
        int32_t top, bottom;
    };
    const Case cases[] = {
        // 200 × 10 / 110 = 18.18: 18 pixels, at the track's start.
        {200, 0, 100, 10, 0, false, 16, 34},
        // At the maximum the thumb ends at the second arrow.
        {200, 0, 100, 10, 100, false, 198, 216},
        // Half way: 50 × 182 / 100 = 91 pixels down the track.
        {200, 0, 100, 10, 50, false, 16 + 91, 16 + 91 + 18},
        // A tiny page still gets 8 pixels.
        {200, 0, 10000, 1, 0, false, 16, 24},
        // A compact application's thumb is at least 16 pixels, even on a track of 20.
        {20, 0, 1000, 1, 0, true, 16, 32},
        // A page that covers everything fills the track.
        {100, 0, 1, 1000, 0, false, 16, 116},
        // No range: an empty thumb at the first arrow's end.
        {200, 5, 5, 10, 5, false, 16, 16},
        // A negative minimum counts the same as a shifted range.
        {200, -100, 0, 10, -100, false, 16, 34},
    };
    for (const Case& c : cases) {
        app->SetCompact(c.compact);
        CWindowScrollBar* bar = vertical(c.track, c.minimum, c.maximum, c.page, c.position);
        const Rect thumb = thumbOf(bar);
        EXPECT_EQ(thumb.top, c.top) << c.track << " " << c.maximum << " " << c.position;
        EXPECT_EQ(thumb.bottom, c.bottom) << c.track << " " << c.maximum << " " << c.position;
        EXPECT_EQ(thumb.left, 100);
        EXPECT_EQ(thumb.right, 116);
    }
    app->SetCompact(false);
}

TEST_F(ScrollBarArithmetic, ArrowsThatDoNotFitMeetInTheMiddle)
{
    owner.horz = Rect{10, 50, 30, 66};
    const uint32_t info[SIW_COUNT] = {SIF_ALL, 0, 100, 10, 10, 1, 0, 0};
    owner.SetScrollInfo(0, info, true);
    Rect first{};
    Rect second{};
    Rect thumb{};
    owner.GetScrollBar(0)->CalcRects(5, 7, first, second, thumb);
    EXPECT_EQ(first, (Rect{15, 57, 25, 73}));
    EXPECT_EQ(second, (Rect{25, 57, 35, 73}));
    EXPECT_EQ(thumb.left, thumb.right);
}

TEST_F(ScrollBarArithmetic, HitTestNamesEveryPartHalfOpen)
{
    // Thumb from 16 + 91 = 107 to 125 on a track from 16 to 216.
    CWindowScrollBar* bar = vertical(200, 0, 100, 10, 50);
    struct Case {
        int32_t x, y, part;
    };
    const Case cases[] = {
        {100, 0, 1},   {115, 15, 1},  {100, 16, 4}, {100, 106, 4}, {100, 107, 3}, {100, 124, 3},
        {100, 125, 5}, {100, 215, 5}, {100, 216, 2}, {100, 231, 2}, {99, 50, 0},  {116, 50, 0},
        {100, 232, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(bar->HitTest(c.x, c.y), c.part) << c.x << "," << c.y;
    // While a part is pressed a point outside the bar is part 6.
    ASSERT_NE(bar->OnLButtonDown(WM_LBUTTONDOWN, 100, 5), 0);
    EXPECT_EQ(bar->HitTest(20, 20), SB_PART_OUTSIDE);
    bar->OnLButtonUp();
    // A bar without room hits nothing.
    owner.vert = Rect{0, 0, 0, 0};
    EXPECT_EQ(bar->HitTest(0, 0), SB_PART_NONE);
}

TEST_F(ScrollBarArithmetic, AHeldTrackPagesAtOnceThenAfter300MsThenEvery30UntilTheThumbReachesTheMouse)
{
    CWindowScrollBar* bar = vertical(200, 0, 100, 10, 0);
    // The mouse rests on the track far below the thumb (the owner's outer corner is at 0, 0).
    mouseAt(105, 190);
    ASSERT_NE(bar->OnLButtonDown(WM_LBUTTONDOWN, 105, 190), 0);
    EXPECT_EQ(GetTrackingWindow(), &owner);
    EXPECT_EQ(owner.scrolls.size(), 1u);
    EXPECT_EQ(owner.scrolls[0].first, 3);
    clock.advance(299);
    EXPECT_EQ(owner.scrolls.size(), 1u);
    clock.advance(1);
    EXPECT_EQ(owner.scrolls.size(), 2u);
    clock.advance(29);
    EXPECT_EQ(owner.scrolls.size(), 2u);
    clock.advance(1);
    EXPECT_EQ(owner.scrolls.size(), 3u);
    EXPECT_EQ(clock.started, (std::vector<std::pair<uint32_t, uint32_t>>{{1009, 300}, {1009, 30}, {1009, 30}}));
    // Every 30 ms until the thumb lies under the mouse: then the pages stop though the button is held.
    clock.advance(3000);
    const std::size_t pages = owner.scrolls.size();
    EXPECT_GT(bar->m_pos, 0);
    const Rect thumb = thumbOf(bar);
    EXPECT_TRUE(190 >= thumb.top && 190 < thumb.bottom) << thumb.top << " " << thumb.bottom;
    EXPECT_EQ(bar->GetCurrentPart(), SB_PART_NONE);
    clock.advance(300);
    EXPECT_EQ(owner.scrolls.size(), pages);
    // The release ends the tracking and the timer.
    EXPECT_TRUE(bar->OnLButtonUp());
    EXPECT_EQ(GetTrackingWindow(), nullptr);
    EXPECT_TRUE(clock.due.empty());
    EXPECT_FALSE(bar->OnLButtonUp());
}

TEST_F(ScrollBarArithmetic, AnArrowMovedOffStopsRepeatingAndMovedBackRepeatsAgain)
{
    CWindowScrollBar* bar = vertical(200, 0, 100, 10, 50);
    ASSERT_NE(bar->OnLButtonDown(WM_LBUTTONDOWN, 105, 220), 0);
    EXPECT_EQ(owner.scrolls.back().first, 1);
    EXPECT_TRUE(bar->OnMouseMove(WM_MOUSEMOVE, 105, 100));
    EXPECT_EQ(bar->GetCurrentPart(), SB_PART_NONE);
    clock.advance(400);
    EXPECT_EQ(owner.scrolls.size(), 1u);
    EXPECT_TRUE(bar->OnMouseMove(WM_MOUSEMOVE, 105, 225));
    clock.advance(30);
    EXPECT_EQ(owner.scrolls.size(), 2u);
    bar->OnLButtonUp();
}

TEST_F(ScrollBarArithmetic, TheThumbFollowsTheMouseToTheMaximumAndNeverAgainstIt)
{
    // Track 200, thumb 18: 182 free pixels for 0 .. 100.
    CWindowScrollBar* bar = vertical(200, 0, 100, 10, 0);
    ASSERT_NE(bar->OnLButtonDown(WM_LBUTTONDOWN, 105, 20), 0);
    EXPECT_TRUE(owner.scrolls.empty());
    EXPECT_TRUE(clock.due.empty());
    EXPECT_TRUE(bar->OnMouseMove(WM_MOUSEMOVE, 105, 111));
    // 91 pixels × 100 / 182 = 50.
    ASSERT_EQ(owner.scrolls.size(), 1u);
    EXPECT_EQ(owner.scrolls[0], (std::pair<int32_t, int32_t>{5, 50}));
    // A step that would move the value against the mouse is dropped.
    bar->m_pos = 60;
    EXPECT_TRUE(bar->OnMouseMove(WM_MOUSEMOVE, 105, 112));
    EXPECT_EQ(owner.scrolls.size(), 1u);
    // Far beyond the end: the maximum, not the maximum less a page.
    EXPECT_TRUE(bar->OnMouseMove(WM_MOUSEMOVE, 300, 900));
    EXPECT_EQ(owner.scrolls.back(), (std::pair<int32_t, int32_t>{5, 100}));
    EXPECT_TRUE(bar->OnLButtonUp());
    // A track no longer than the thumb cannot be dragged.
    CWindowScrollBar* short_ = vertical(8, 0, 100, 10, 0);
    ASSERT_NE(short_->OnLButtonDown(WM_LBUTTONDOWN, 105, 17), 0);
    const std::size_t before = owner.scrolls.size();
    EXPECT_TRUE(short_->OnMouseMove(WM_MOUSEMOVE, 105, 200));
    EXPECT_EQ(owner.scrolls.size(), before);
    short_->OnLButtonUp();
}

TEST_F(ScrollBarArithmetic, AWindowsOwnBarTakesTheNonClientPressItsTimerAndTheCancelledTracking)
{
    owner.vert = Rect{284, 0, 300, 232};
    const uint32_t info[SIW_COUNT] = {SIF_ALL, 0, 100, 10, 10, 1, 0, 0};
    owner.SetScrollInfo(1, info, false);
    mouseAt(290, 220);
    owner.OnNcMouse(161, 7, 290, 220);
    EXPECT_EQ(owner.scrolls.size(), 1u);
    EXPECT_TRUE(owner.defaults.empty());
    owner.OnTimer(TIMER_VERT_SCROLL_BAR);
    EXPECT_EQ(owner.scrolls.size(), 2u);
    EXPECT_TRUE(owner.CancelTracking());
    EXPECT_FALSE(owner.GetScrollBar(1)->IsTracking());
    EXPECT_FALSE(owner.CancelTracking());
    // A press the bar does not take goes to the default handling.
    owner.OnNcMouse(161, 6, 290, 220);
    EXPECT_EQ(owner.defaults.size(), 1u);
}

} // namespace

TEST_F(ScrollBarArithmetic, ASkinnedBarTakesTheSkinsBorderAndArrowsAndPaintsEachPartInItsState)
{
    FakeSkinPainter painter;
    RegisterScrollBarSkinPainter(&painter);
    struct Unregister {
        ~Unregister() { RegisterScrollBarSkinPainter(nullptr); }
    } unregister;
    int token = 0;
    owner.skin = &token;
    // The bar {100, 0, 116, 232} less the border: {102, 3, 112, 227}; arrows to 15 and from 207; a
    // track of 192 and a thumb of 10 × 192 / 110 = 17 pixels, 50 × 175 / 100 = 88 down it.
    CWindowScrollBar* bar = vertical(200, 0, 100, 10, 50);
    Rect first{};
    Rect second{};
    Rect thumb{};
    bar->CalcRects(0, 0, first, second, thumb);
    EXPECT_EQ(first, (Rect{102, 3, 112, 15}));
    EXPECT_EQ(second, (Rect{102, 207, 112, 227}));
    EXPECT_EQ(thumb, (Rect{102, 103, 112, 120}));

    CCanvas canvas;
    bar->Paint(&canvas, 0, 0);
    EXPECT_EQ(painter.borders, 1);
    // The track on both sides of the thumb, the second part's tiles carrying on from the first's.
    ASSERT_EQ(painter.tracks.size(), 2u);
    EXPECT_EQ(painter.tracks[0].part, (Rect{102, 15, 112, 103}));
    EXPECT_EQ(painter.tracks[0].phaseY, 0);
    EXPECT_EQ(painter.tracks[1].part, (Rect{102, 120, 112, 207}));
    EXPECT_EQ(painter.tracks[1].phaseY, 105);
    ASSERT_EQ(painter.thumbs.size(), 1u);
    EXPECT_EQ(painter.thumbs[0], (std::pair<Rect, bool>{thumb, false}));
    ASSERT_EQ(painter.arrows.size(), 2u);
    EXPECT_TRUE(painter.arrows[0].active && !painter.arrows[0].pressed && !painter.arrows[0].second);
    EXPECT_TRUE(painter.arrows[1].second);

    // A held first arrow is drawn pressed, and plain again once the mouse leaves it.
    ASSERT_NE(bar->OnLButtonDown(WM_LBUTTONDOWN, 105, 8), 0);
    painter.clear();
    bar->Paint(&canvas, 0, 0);
    ASSERT_EQ(painter.arrows.size(), 2u);
    EXPECT_TRUE(painter.arrows[0].pressed);
    EXPECT_FALSE(painter.arrows[1].pressed);
    EXPECT_TRUE(bar->OnMouseMove(WM_MOUSEMOVE, 105, 60));
    painter.clear();
    bar->Paint(&canvas, 0, 0);
    EXPECT_FALSE(painter.arrows[0].pressed);
    bar->OnLButtonUp();

    // A held thumb is drawn pressed; without a range the arrows are inactive.
    Rect held{};
    bar->CalcRects(0, 0, first, second, held);
    ASSERT_NE(bar->OnLButtonDown(WM_LBUTTONDOWN, 105, held.top + 2), 0);
    painter.clear();
    bar->Paint(&canvas, 0, 0);
    ASSERT_EQ(painter.thumbs.size(), 1u);
    EXPECT_TRUE(painter.thumbs[0].second);
    bar->OnLButtonUp();
    bar = vertical(200, 5, 5, 10, 5);
    painter.clear();
    bar->Paint(&canvas, 0, 0);
    for (const FakeSkinPainter::Arrow& arrow : painter.arrows)
        EXPECT_FALSE(arrow.active);

    // A scroll-bar control draws its own border: the skin's border is neither taken nor painted.
    BarOwner control(20);
    control.SetApplication(app);
    place(control, nullptr, 0, 0, 16, 232);
    control.skin = &token;
    control.vert = Rect{0, 0, 16, 232};
    const uint32_t info[SIW_COUNT] = {SIF_ALL, 0, 100, 10, 10, 1, 0, 0};
    control.SetScrollInfo(1, info, true);
    control.GetScrollBar(1)->CalcRects(0, 0, first, second, thumb);
    EXPECT_EQ(first, (Rect{0, 0, 16, 12}));
    EXPECT_EQ(second, (Rect{0, 212, 16, 232}));
    painter.clear();
    control.GetScrollBar(1)->Paint(&canvas, 0, 0);
    EXPECT_EQ(painter.borders, 0);
    ForgetWindow(&control);
}

TEST_F(ScrollBarArithmetic, ArrowsWithoutPicturesAreAskedOfThePainterInTheirState)
{
    FakeSkinPainter painter;
    RegisterScrollBarSkinPainter(&painter);
    struct Unregister {
        ~Unregister() { RegisterScrollBarSkinPainter(nullptr); }
    } unregister;
    // No skin: both arrows plain, the first pointing up, the second down.
    CWindowScrollBar* bar = vertical(200, 0, 100, 10, 50);
    Rect first{};
    Rect second{};
    Rect thumb{};
    bar->CalcRects(0, 0, first, second, thumb);
    CCanvas canvas;
    bar->Paint(&canvas, 0, 0);
    ASSERT_EQ(painter.plainArrows.size(), 2u);
    EXPECT_EQ(painter.plainArrows[0].r, first);
    EXPECT_TRUE(painter.plainArrows[0].vertical && !painter.plainArrows[0].second);
    EXPECT_TRUE(painter.plainArrows[0].enabled && !painter.plainArrows[0].pressed);
    EXPECT_EQ(painter.plainArrows[1].r, second);
    EXPECT_TRUE(painter.plainArrows[1].second);
    EXPECT_TRUE(painter.thumbFaces.empty()) << "only the compact look paints the thumb as a face";

    // Held, the first arrow is pressed; without a range neither is enabled.
    ASSERT_NE(bar->OnLButtonDown(WM_LBUTTONDOWN, 105, first.top + 2), 0);
    painter.clear();
    bar->Paint(&canvas, 0, 0);
    ASSERT_EQ(painter.plainArrows.size(), 2u);
    EXPECT_TRUE(painter.plainArrows[0].pressed);
    EXPECT_FALSE(painter.plainArrows[1].pressed);
    bar->OnLButtonUp();
    bar = vertical(200, 5, 5, 10, 5);
    painter.clear();
    bar->Paint(&canvas, 0, 0);
    ASSERT_EQ(painter.plainArrows.size(), 2u);
    for (const FakeSkinPainter::PlainArrow& arrow : painter.plainArrows)
        EXPECT_FALSE(arrow.enabled || arrow.pressed);
}
