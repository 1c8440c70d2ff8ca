// The same form under a real window manager (openbox) on a display of the test's own: the manager
// frames it, activates it and gives it the keyboard, and its close button asks the server as Alt+F4 does.
#include "FormScreen.h"

#include "RunChecks.h"

#include <algorithm>

namespace {

using namespace formscreen;

class FormUnderManager : public FormOnScreen {
protected:
    FormUnderManager() : FormOnScreen("openbox") {}

    // The client area the last geometry notice tells is the definition's, and the form's back colour
    // fills exactly it: its outermost rows and columns are the back colour, those just beyond them the
    // manager's frame. The corner's place follows the notice.
    ::testing::AssertionResult FillsDefinedClientArea()
    {
        std::array<int16_t, 8> g{};
        findGeometry(m_session->records(), kFormId, &g);
        m_client = ClientPlace{g[2] + g[6], g[3] + g[7]};
        if (g[0] != kClientWidth || g[1] != kClientHeight)
            return ::testing::AssertionFailure() << "the notice tells a client area of " << g[0] << "x" << g[1];
        const Place inside[] = {{0, 0, 1, kClientHeight},
                                {kClientWidth - 1, 0, 1, kClientHeight},
                                {0, 0, kClientWidth, 1},
                                {0, kClientHeight - 1, kClientWidth, 1}};
        const Place beyond[] = {{-1, 0, 1, kClientHeight},
                                {kClientWidth, 0, 1, kClientHeight},
                                {0, -1, kClientWidth, 1},
                                {0, kClientHeight, kClientWidth, 1}};
        for (const Place& at : inside) {
            if (const int other = PixelsOtherThanBack(at); other != 0)
                return ::testing::AssertionFailure() << other << " pixels inside the client area's edge at "
                                                     << at.left << "," << at.top << " are not the back colour";
        }
        for (const Place& at : beyond) {
            if (const int other = PixelsOtherThanBack(at); other != at.width * at.height)
                return ::testing::AssertionFailure() << "the back colour reaches beyond the client area at "
                                                     << at.left << "," << at.top;
        }
        return ::testing::AssertionSuccess();
    }
};

// Client size, left, top, size of the window and the client origin inside it, from the last geometry
// notice.
std::array<int16_t, 8> geometryOf(const std::vector<Bytes>& records)
{
    std::array<int16_t, 8> g{};
    findGeometry(records, kFormId, &g);
    return g;
}

TEST_F(FormUnderManager, TheManagersFrameActivatesTheFormAndItsCloseButtonAsksTheServer)
{
    ShowOrdersForm(true);
    if (HasFatalFailure())
        return;
    ClientServing& serving = m_session->serving();
    // The frame was sized by the toolkit's guess of the decoration before the manager framed it; once
    // framed, the client area is still the definition's, as the server hears and the screen shows.
    ASSERT_TRUE(Shows([&] { return bool(FillsDefinedClientArea()); })) << FillsDefinedClientArea().message();
    // The manager's frame: the client area lies inside a decoration whose caption is above it, and the
    // window carries the form's caption as its name.
    const std::array<int16_t, 8> g = geometryOf(serving.Records());
    EXPECT_GT(g[7], 10) << "no caption above the client area";
    // The bare display is black; the manager's caption covers the strip above the client area.
    EXPECT_GT(PixelsOtherThan({0, -g[7], kClientWidth, g[7]}, 0), kClientWidth * g[7] * 9 / 10)
        << "no caption drawn above the client area";
    EXPECT_TRUE(m_display.hasWindowNamed("Orders"));
    // The manager's frame changed the decoration once, after the form was mapped: the system data go
    // once at most.
    EXPECT_LE(countRequests(serving.Records(), 22), 1) << serving.Describe();

    // The manager activates the shown form and gives it the keyboard: the first tab stop gets the focus,
    // the server hears of the activation (notice 116 with 1) and of the focus, and Tab moves it on.
    // The focus may have come while the client area was awaited.
    const Bytes gotFocus = EventRecord(12, kOpenId, ControlEventValues(kOpenId));
    ASSERT_TRUE(Shows([&] {
        const auto& now = serving.Records();
        return std::find(now.begin(), now.end(), gotFocus) != now.end();
    }, 20000)) << serving.Describe();
    ASSERT_TRUE(m_display.key("Tab"));
    ASSERT_TRUE(m_session->AwaitRecord(EventRecord(17, kOpenId, ControlEventValues(kOpenId))));
    // The activation did not undo the client area.
    EXPECT_TRUE(FillsDefinedClientArea());
    const auto& records = serving.Records();
    EXPECT_NE(std::find(records.begin(), records.end(), PropertyNoticeRecord(67, kFormId, ObjectReference(kCloseId))),
              records.end());
    // The activation notice: property 116 of the form, its value 1 (the byte before the closing 0).
    EXPECT_TRUE(std::any_of(records.begin(), records.end(), [](const Bytes& r) {
        return r.size() > 14 && r[0] == 15 && r[1] == 116 && r[2] == 0 && r[r.size() - 2] == 1 &&
               uint32_t(r[4] | r[5] << 8 | r[6] << 16 | uint32_t(r[7]) << 24) == kFormId;
    })) << "no activation notice" << serving.Describe();

    // The frame's close button, at the right end of the caption: the server is asked (unload mode 0),
    // refuses and the form stays; asked again it agrees, the form goes and, being the last, ends the
    // application.
    const int closeX = g[2] + g[4] - 12, closeY = g[3] + g[7] / 2;
    const int cornerX = m_client.x + kClientWidth - 3, cornerY = m_client.y + kClientHeight - 3;
    for (const bool mayUnload : {false, true}) {
        SCOPED_TRACE(mayUnload ? "may unload" : "kept");
        ASSERT_TRUE(m_display.click(closeX, closeY));
        ASSERT_TRUE(m_session->AwaitRequest(51));
        EXPECT_EQ(serving.Last(), UnloadQueryRecord(kFormId, 0)) << serving.Describe();
        ASSERT_TRUE(m_session->peer().SendBody(UnloadAnswer(1, mayUnload)));
        if (!mayUnload) {
            EXPECT_EQ(Get(kFormId, 62, 7), Read(7, {1}));
            EXPECT_EQ(m_display.pixel(cornerX, cornerY), kBackRgb);
        }
    }
    // The client may still ask the server on its way out; the connection closes as the program ends.
    m_session->ServeUntil([&] { return !IsRunning(m_session->run()); }, 20000);
    EXPECT_FALSE(m_display.hasWindowNamed("Orders"));
    ASSERT_TRUE(m_session->runner().wait(m_session->run(), 20000)) << m_session->output();
    EXPECT_EQ(m_session->run().status, 0) << m_session->output();
}

} // namespace
