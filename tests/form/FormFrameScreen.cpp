// A form built from its definition on a real display: it appears where the definition says with the
// client size it says, in its back colour; the mouse resting on a window of it with a bubble-help text
// shows the bubble after the delay, and the bubble goes when the mouse moves on.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

#include "support/AppTestSupport.h"
#include "support/ScreenTest.h"
#include "support/Waiting.h"
#include "applic/CApplication.h"
#include "applic/InternalEvents.h"
#include "applic/ThreadMessagePump.h"
#include "drawkit/JavaProgramCalls.h"
#include "drawkit/PGWindow.h"
#include "drawkit/PGRuntime.h"
#include "form/CForm.h"
#include "general/DskParamOps.h"
#include "general/SystemValues.h"
#include "guiObjects/CCanvas.h"
#include "guiObjects/ScreenServices.h"
#include "peer/FormRecords.h"
#include "vomos/Thread.h"
#include "vomos/ThreadManager.h"
#include "vomos/VornJVM.h"
#include "vomos/VornJVMRefs.h"
#include "win32/Thread.h"
#include "window/CBubble.h"
#include "window/EventFilter.h"
#include "window/WindowPeers.h"

namespace {

constexpr int kLeft = 240;
constexpr int kTop = 160;
constexpr int kWidth = 300;
constexpr int kHeight = 200;
constexpr int kWaitMs = 10000;
// Windows colour values (red in the low byte); the screen reads 0xRRGGBB.
constexpr uint32_t kFormBack = 0x00C08040;
constexpr uint32_t kButtonBack = 0x000000FF;
constexpr uint32_t kPropertyBubbleHelp = 4;
// The child with the bubble text, in the form's client area.
constexpr int kChildLeft = 20, kChildTop = 30, kChildWidth = 100, kChildHeight = 40;

int32_t screenColor(uint32_t color)
{
    return static_cast<int32_t>(((color & 0xFF) << 16) | (color & 0xFF00) | ((color >> 16) & 0xFF));
}

// Each channel below half: the frame's black as the drawing kit lays it on.
bool isDark(int32_t rgb)
{
    return rgb >= 0 && ((rgb >> 16) & 0xFF) < 0x80 && ((rgb >> 8) & 0xFF) < 0x80 && (rgb & 0xFF) < 0x80;
}

// A window of the form that fills itself with its colour.
class ColouredWindow : public CWindow {
public:
    explicit ColouredWindow(uint32_t color) { SetBackColor(color); }
    uint32_t GetType() const override { return 1; }
    int32_t GetPeerKind() const override { return 0; }
    void Paint(CCanvas* canvas, const Rect& window, const Rect&, int32_t) override
    {
        canvas->FillRect(window, m_backColor);
    }
};


// System colours and metrics as the program takes them: from the Java runtime.
uint32_t javaColor(int32_t index)
{
    return Java::PGRuntime::getInstance()->getSystemColor(index);
}
uint32_t javaMetric(int32_t index)
{
    return Java::PGRuntime::getInstance()->getSystemMetrics(index);
}
constexpr SystemValueSource kJavaValues{javaColor, javaMetric};

class FormOnScreen : public ScreenTest {
protected:
    FormOnScreen() : ScreenTest("the form screen tests") {}

    static void SetUpTestSuite()
    {
        if (!HaveDisplay() || !Java::PGRuntime::getInstance())
            return;
        SetSystemValueSource(&kJavaValues);
        RefreshMonitorRects();
        if (!StartScreenApp("formscreen"))
            return;
        OnEventThread([] {
            // A single line with a caption: a dialog frame whose caption and border the Java frame draws.
            FormRecordSpec spec;
            spec.header = {{24, 4, 9001},  {18, 2, 0x4},      {42, 4, kFormBack}, {83, 1, 1},
                           {68, 2, kWidth}, {66, 2, kHeight}, {72, 2, kLeft},     {78, 2, kTop}};
            spec.values = Concat({FormString("Orders"), FormString("frmOrders"), FormAbsent(), FormAbsent(),
                                  FormAbsent(), FormAbsent()});
            s_record = FormDefinitionRecord(spec);
            s_form = new CForm(s_app);
            if (s_form->LoadDefinition(s_record.data(), static_cast<uint32_t>(s_record.size())) != 0)
                return;
            s_child = new ColouredWindow(kButtonBack);
            s_child->SetApplication(s_app);
            std::string text = "Saves the order";
            DskParam value{};
            MakeParamText(&value, text.data());
            s_child->SetProperty(kPropertyBubbleHelp, &value);
            s_child->Create(0, nullptr, WS_VISIBLE, kChildLeft, kChildTop, kChildWidth, kChildHeight, s_form);
            s_form->ShowWindow(5);
            s_app->GetInputState().SetAppActive(true);
        });
    }

    static void TearDownTestSuite() { StopScreenApp(); }

    void SetUp() override
    {
        ScreenTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        ASSERT_NE(s_form, nullptr);
        ASSERT_NE(s_form->GetPeer(), nullptr);
    }

    // The bubble's place on the screen, read on the event thread; empty while there is none.
    static Rect bubbleRect()
    {
        Rect r{0, 0, 0, 0};
        OnEventThread([&r] {
            auto* bubble = static_cast<CBubble*>(s_app->GetBubbleHelp().GetBubbleWindow());
            if (bubble && bubble->IsShown())
                r = Rect{bubble->GetLeft(), bubble->GetTop(), bubble->GetLeft() + bubble->GetWidthField(),
                         bubble->GetTop() + bubble->GetHeightField()};
        });
        return r;
    }

    static CForm* s_form;
    static ColouredWindow* s_child;
    static Bytes s_record;
};

CForm* FormOnScreen::s_form = nullptr;
ColouredWindow* FormOnScreen::s_child = nullptr;
Bytes FormOnScreen::s_record;

TEST_F(FormOnScreen, TheFormAppearsWhereItsDefinitionSaysWithItsClientSize)
{
    // Without a window manager the Java frame has no decoration: the client area is the whole window.
    const int32_t back = screenColor(kFormBack);
    ASSERT_TRUE(m_robot.waitForPixel(kLeft + kWidth / 2, kTop + kHeight - 5, back, kWaitMs)) << "the form never showed";
    for (const auto& corner : {std::pair{kLeft, kTop + kHeight - 1}, std::pair{kLeft + kWidth - 1, kTop},
                               std::pair{kLeft + kWidth - 1, kTop + kHeight - 1}}) {
        SCOPED_TRACE(std::to_string(corner.first) + "," + std::to_string(corner.second));
        EXPECT_EQ(m_robot.pixel(corner.first, corner.second), back);
    }
    EXPECT_NE(m_robot.pixel(kLeft - 1, kTop + 50), back);
    EXPECT_NE(m_robot.pixel(kLeft + kWidth, kTop + 50), back);
    EXPECT_NE(m_robot.pixel(kLeft + 50, kTop + kHeight), back);
    EXPECT_NE(m_robot.pixel(kLeft + 50, kTop - 1), back);
    EXPECT_TRUE(m_robot.waitForPixel(kLeft + kChildLeft + 5, kTop + kChildTop + 5, screenColor(kButtonBack), kWaitMs));
    OnEventThread([] {
        EXPECT_EQ(s_form->GetClientWidth(), kWidth);
        EXPECT_EQ(s_form->GetClientHeight(), kHeight);
        EXPECT_EQ(s_form->GetLeft(), kLeft);
        EXPECT_EQ(s_form->GetTop(), kTop);
        EXPECT_FALSE(s_form->IsUndecoratedFrame());
    });
}

TEST_F(FormOnScreen, ABubbleShowsOverTheWindowTheMouseRestsOnAndGoesWhenItLeaves)
{
    ASSERT_TRUE(m_robot.waitForPixel(kLeft + kChildLeft + 5, kTop + kChildTop + 5, screenColor(kButtonBack),
                                     kWaitMs));
    const int mouseX = kLeft + kChildLeft + 30;
    const int mouseY = kTop + kChildTop + 10;
    m_robot.move(mouseX - 5, mouseY);
    m_robot.move(mouseX, mouseY);
    Rect shown{0, 0, 0, 0};
    ASSERT_TRUE(WaitUntil([&] {
        shown = bubbleRect();
        return shown.right > shown.left;
    })) << "no bubble";
    // Below the pointer by six tenths of the cursor's height, at the pointer's x.
    EXPECT_EQ(shown.left, mouseX);
    EXPECT_EQ(shown.top, mouseY + 6 * GetSystemMetric(14) / 10);
    // Framed dark, filled with the information background.
    const int32_t infoBack = screenColor(ResolveColor(0x80000018));
    ASSERT_TRUE(m_robot.waitForPixel(shown.right - 2, shown.bottom - 2, infoBack, kWaitMs));
    EXPECT_TRUE(WaitUntil([&] { return isDark(m_robot.pixel(shown.left, shown.bottom - 1)); }));
    EXPECT_TRUE(WaitUntil([&] { return isDark(m_robot.pixel(shown.right - 1, shown.top)); }));
    // Onto the form's background: the bubble goes.
    m_robot.move(kLeft + 250, kTop + 150);
    EXPECT_TRUE(WaitUntil([] { return bubbleRect().right == 0; })) << "the bubble stayed";
    EXPECT_TRUE(WaitUntil([&] { return m_robot.pixel(shown.right - 2, shown.bottom - 2) != infoBack; }));
}

// The user sizes the frame below the form's minimum: the frame takes the minimum back.
TEST_F(FormOnScreen, AFrameSizedBelowTheMinimumTakesTheMinimumBack)
{
    const int32_t back = screenColor(kFormBack);
    ASSERT_TRUE(m_robot.waitForPixel(kLeft + kWidth / 2, kTop + kHeight - 5, back, kWaitMs)) << "the form never showed";
    OnEventThread([] {
        for (const auto& [property, size] : {std::pair{123u, 260}, std::pair{122u, 160}}) {
            DskParam value{};
            MakeParamInteger(&value, static_cast<uint32_t>(size));
            EXPECT_EQ(s_form->SetProperty(property, &value), 0u);
        }
    });
    ASSERT_EQ(std::system("xdotool search --name '^Orders$' windowsize %@ 120 90"), 0);
    EXPECT_TRUE(WaitUntil([&] {
        return m_robot.pixel(kLeft + 250, kTop + 150) == back && m_robot.pixel(kLeft + 280, kTop + 190) != back;
    })) << "the frame does not keep the minimum size";
    OnEventThread([] {
        EXPECT_EQ(s_form->GetWidthField(), 260);
        EXPECT_EQ(s_form->GetHeightField(), 160);
        for (uint32_t property : {123u, 122u}) {
            DskParam none{};
            MakeParamInteger(&none, 0);
            s_form->SetProperty(property, &none);
        }
    });
}

// A frame moved and sized outside the form's own placement: showing the form reads its rectangle back at
// once. Each try asks for another rectangle, so that the frame's own move and size events of an earlier
// try cannot stand in for the read-back.
TEST_F(FormOnScreen, AShownFormTakesItsFramesBoundsAndTheClientAreaInside)
{
    const int32_t back = screenColor(kFormBack);
    ASSERT_TRUE(m_robot.waitForPixel(kLeft + 200, kTop + 100, back, kWaitMs)) << "the form never showed";
    int attempt = 0;
    const bool readBack = WaitUntil([&] {
        bool same = false;
        const int step = 10 * (++attempt % 5 + 1);
        OnEventThread([&] {
            s_form->GetPeer()->setBounds(kLeft + step, kTop + step, kWidth + step, kHeight + step);
            s_form->SetVisibleCommand(5);
            same = s_form->GetLeft() == kLeft + step && s_form->GetTop() == kTop + step &&
                   s_form->GetWidthField() == kWidth + step && s_form->GetClientWidth() == kWidth + step &&
                   s_form->GetClientHeight() == kHeight + step;
        });
        return same;
    });
    EXPECT_TRUE(readBack) << "the form kept its old rectangle";
    OnEventThread([] { s_form->SetWindowPos(kLeft, kTop, kWidth, kHeight, SWP_NOZORDER, 0); });
    EXPECT_TRUE(WaitUntil([&] { return m_robot.pixel(kLeft + kWidth + 20, kTop + 50) != back; }));
}

} // namespace
