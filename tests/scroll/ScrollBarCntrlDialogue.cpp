// What the scroll-bar control tells the server, every record checked whole as the server reads it: each
// value the user gives is a notice of the new value and a scrolled event, the end of the interaction one
// change; the server's own values tell nothing back. The control is built from its whole record.
#include "support/FormDialogueTest.h"

#include <functional>
#include <memory>
#include <vector>

#include "cfont/CFont.h"
#include "control/ControlRegistration.h"
#include "form/CForm.h"
#include "applic/InternalEvents.h"
#include "general/DskParamOps.h"
#include "peer/ScrollPictureParts.h"
#include "scroll/CScrollBarCntrl.h"
#include "scroll/ScrollRegistration.h"
#include "window/CWindowScrollBar.h"
#include "window/WindowMessages.h"
#include "window/WindowPeers.h"
#include "vomos/XHeap.h"

namespace {

constexpr uint32_t kFormId = 7201;
constexpr uint32_t kBarId = 7202;
constexpr uint64_t kChangeAndScrolled = (uint64_t{1} << 6) | (uint64_t{1} << 27);

Bytes event(uint16_t number, uint32_t target, const Bytes& values)
{
    return ClientRecordBytes(2, number, target, values);
}

Bytes controlRef(uint32_t id)
{
    return Concat({{0x40 | 62}, Le32(id)});
}

Bytes notice(uint16_t property, const Bytes& value, uint32_t target)
{
    return ClientRecordBytes(15, property, target, Concat({value, {0}}));
}

Bytes scrolled(uint32_t kind)
{
    return event(27, kBarId, Concat({{30, 2}, controlRef(kBarId), IntegerValue(kind), {0}}));
}

Bytes change()
{
    return event(6, kBarId, Concat({controlRef(kBarId), {0}}));
}

int64_t point(int32_t x, int32_t y)
{
    return (static_cast<int64_t>(y & 0xFFFF) << 16) | (x & 0xFFFF);
}

class ScrollBarDialogueTest : public FormDialogueTest {
protected:
    void SetUp() override
    {
        SetUpForm(kFormId);
        RegisterScrollControls();
    }
    void TearDown() override
    {
        ClearTrackingWindow();
        TearDownForm();
        CFont::ClearCache();
        WindowDialogueTest::TearDown();
    }
    // A vertical bar of 20 by 100 at (10, 10) from its whole record.
    CScrollBarCntrl* load(const ScrollBarPart& part, bool vertical = true)
    {
        ControlSpec spec;
        spec.objectId = kBarId;
        spec.left = 10;
        spec.top = 10;
        spec.width = vertical ? 20 : 100;
        spec.height = vertical ? 100 : 20;
        record = ScrollBarRecord(spec, vertical, part);
        CControl* made = form->CreateControl(vertical ? kTypeVScrollBar : kTypeHScrollBar, form);
        EXPECT_NE(made, nullptr);
        if (!made)
            return nullptr;
        EXPECT_EQ(made->LoadFromDefinition(record.data(), static_cast<uint32_t>(record.size()),
                                                       form, 0),
                  0u);
        auto* bar = static_cast<CScrollBarCntrl*>(made);
        bar->SetEventMask(kChangeAndScrolled);
        return bar;
    }
    uint32_t setInteger(CScrollBarCntrl* bar, uint32_t property, int32_t value)
    {
        DskParam param;
        MakeParamInteger(&param, static_cast<uint32_t>(value));
        return bar->SetProperty(property, &param);
    }

    Bytes record;
};

TEST_F(ScrollBarDialogueTest, TheRecordSetsTheRangeAndThePageIsTheLargeChange)
{
    CScrollBarCntrl* bar = load(ScrollBarPart{25, 500, -20, 3, 40});
    ASSERT_NE(bar, nullptr);
    const CWindowScrollBar* own = bar->GetBar();
    EXPECT_EQ(bar->GetType(), 20u);
    EXPECT_EQ(own->m_min, -20);
    EXPECT_EQ(own->m_max, 500);
    EXPECT_EQ(own->m_page, 25);
    EXPECT_EQ(own->m_largeChange, 25);
    EXPECT_EQ(own->m_smallChange, 3);
    EXPECT_EQ(own->m_pos, 40);
    EXPECT_TRUE(own->m_shown);
    // The bar fills the whole client area.
    Rect r{};
    bar->GetScrollBarRect(0, r);
    EXPECT_EQ(r.left, 0);
    EXPECT_EQ(r.top, 0);
    EXPECT_EQ(r.right, bar->GetClientWidth());
    EXPECT_EQ(r.bottom, bar->GetClientHeight());
    EXPECT_GT(r.bottom, 0);
}

TEST_F(ScrollBarDialogueTest, PropertiesKeepTheBarsRulesAndTellNothingBack)
{
    CScrollBarCntrl* bar = load(ScrollBarPart{10, 100, 0, 1, 0});
    ASSERT_NE(bar, nullptr);
    const CWindowScrollBar* own = bar->GetBar();
    struct Case {
        uint32_t property;
        int32_t value;
        int32_t min, max, page, large, small, pos;
    };
    const Case cases[] = {
        {1700, 30, 0, 100, 30, 30, 1, 0},     // largeChange is the page too
        {1703, 0, 0, 100, 30, 30, 1, 0},      // a small change of 0 is 1
        {1703, 40, 0, 100, 30, 30, 40, 0},
        {1700, 5, 0, 100, 5, 40, 40, 0},      // a large change below the small one takes it
        {1704, 101, 0, 100, 5, 40, 40, 101},  // one above the maximum is kept
        {1704, 105, 0, 100, 5, 40, 40, 101},
        {1701, 50, 0, 50, 5, 40, 40, 50},     // the position follows a lower maximum
        {1702, 80, 80, 80, 5, 40, 40, 80},    // a minimum above the maximum raises it
        {1704, -7, 80, 80, 5, 40, 40, 80},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(setInteger(bar, c.property, c.value), 0u) << c.property;
        EXPECT_EQ(own->m_min, c.min) << c.property << " " << c.value;
        EXPECT_EQ(own->m_max, c.max) << c.property << " " << c.value;
        EXPECT_EQ(own->m_page, c.page) << c.property << " " << c.value;
        EXPECT_EQ(own->m_largeChange, c.large) << c.property << " " << c.value;
        EXPECT_EQ(own->m_smallChange, c.small) << c.property << " " << c.value;
        EXPECT_EQ(own->m_pos, c.pos) << c.property << " " << c.value;
        EXPECT_TRUE(own->m_shown);
    }
    EXPECT_EQ(FlushBody(), Bytes{});
    // A value of another format is refused.
    DskParam real;
    real.header = {DSK_FMT_DOUBLE, DSK_MODE_INPUT, 0};
    real.body.doubleValue = 5;
    EXPECT_EQ(bar->SetProperty(1704, &real), 14006u);
}

TEST_F(ScrollBarDialogueTest, APressBelowTheThumbPagesToTheMaximumAndTheReleaseRaisesOneChange)
{
    CScrollBarCntrl* bar = load(ScrollBarPart{10, 100, 0, 1, 95});
    ASSERT_NE(bar, nullptr);
    std::vector<Bytes> sent =
        Serve(1, [&] { bar->WindowProc(WM_LBUTTONDOWN, MK_LBUTTON, point(10, bar->GetClientHeight() - 1)); });
    EXPECT_EQ(bar->GetBar()->m_pos, 100);
    // The press activates the form and gives the bar the focus, then the value goes.
    EXPECT_EQ(sent, (std::vector<Bytes>{Concat({notice(116, IntegerValue(0), kFormId),
                                                notice(67, controlRef(kBarId), kFormId),
                                                notice(53, IntegerValue(100), kBarId), scrolled(2)})}));
    sent = Serve(1, [&] { bar->WindowProc(WM_LBUTTONUP, 0, point(10, bar->GetClientHeight() - 1)); });
    EXPECT_EQ(sent, (std::vector<Bytes>{change()}));
    EXPECT_FALSE(bar->GetBar()->IsTracking());
    EXPECT_EQ(FlushBody(), Bytes{});
    // The focus's posted window message has no event queue here to free it.
    for (const PostedEvent& e : m_java->events())
        if (e.id == IE_WINDOW_MESSAGE)
            vosPrivateHeap().free(reinterpret_cast<void*>(static_cast<uintptr_t>(e.data1)));
}

TEST_F(ScrollBarDialogueTest, AWheelStepIsCutToTheLargeChangeAndEndsWithChange)
{
    CScrollBarCntrl* bar = load(ScrollBarPart{50, 1000, 0, 20, 0}, false);
    ASSERT_NE(bar, nullptr);
    const std::vector<Bytes> sent = Serve(2, [&] { EXPECT_TRUE(bar->OnMouseWheel(1, 3)); });
    EXPECT_EQ(bar->GetBar()->m_pos, 50);
    EXPECT_EQ(sent, (std::vector<Bytes>{Concat({notice(52, IntegerValue(50), kBarId), scrolled(1)}), change()}));
    // Scrolling to the value it has raises nothing.
    bar->OnScroll(0, 5, 50, 1);
    bar->OnScroll(0, 8, 0, 1);
    EXPECT_FALSE(bar->IsChangePending());
    EXPECT_EQ(FlushBody(), Bytes{});
}

TEST_F(ScrollBarDialogueTest, ABlinkTickAfterTheFocusLeftRaisesThePendingChange)
{
    CScrollBarCntrl* bar = load(ScrollBarPart{10, 100, 0, 1, 0});
    ASSERT_NE(bar, nullptr);
    std::vector<Bytes> sent = Serve(1, [&] { bar->OnScroll(1, 1, 0, 1); });
    EXPECT_EQ(sent, (std::vector<Bytes>{Concat({notice(53, IntegerValue(1), kBarId), scrolled(2)})}));
    EXPECT_TRUE(bar->IsChangePending());
    sent = Serve(1, [&] { bar->OnTimer(TIMER_SCROLL_BLINK); });
    EXPECT_EQ(sent, (std::vector<Bytes>{change()}));
    EXPECT_FALSE(bar->IsChangePending());
}

} // namespace
