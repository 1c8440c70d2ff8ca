// The real vornpg shows the server's forms on a display of its own and a user works with them: the
// server builds a form of 300 by 200 with a label, buttons and a check box, shows it and reads what
// the client tells it, while the test reads the screen and clicks and types as a user does.
#include "FormSession.h"
#include "PrivateDisplay.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <thread>
#include <utility>

#include "peer/ClientFormRecords.h"
#include "peer/FormRecords.h"
#include "peer/ServerValues.h"

namespace {

constexpr uint32_t kFormId = 7001;
constexpr uint32_t kLabelId = 7002;
constexpr uint32_t kOpenId = 7003;
constexpr uint32_t kExpressId = 7004;
constexpr uint32_t kCloseId = 7005;

constexpr int16_t kFormLeft = 100;
constexpr int16_t kFormTop = 80;
constexpr int16_t kClientWidth = 300;
constexpr int16_t kClientHeight = 200;
// The form's back colour as the server writes it (0x00BBGGRR) and as the screen shows it (0xRRGGBB).
constexpr uint32_t kBackColor = 0x00D09060;
constexpr int32_t kBackRgb = 0x6090D0;

// The events the server's logic handles: a control's click, change, gotFocus and lostFocus; the form's
// firstChange and load.
constexpr uint32_t kControlEvents = 1u << 4 | 1u << 6 | 1u << 12 | 1u << 17;
constexpr uint32_t kFormEvents = 1u << 23;
constexpr uint32_t kFormEventsHigh = 1u << (48 - 32);

ControlSpec control(uint8_t type, uint32_t id, int16_t left, int16_t top, int16_t width, int16_t height,
                    const std::string& caption, int32_t tabIndex, std::vector<FormField> fields = {})
{
    ControlSpec c;
    c.type = type;
    c.objectId = id;
    c.left = left;
    c.top = top;
    c.width = width;
    c.height = height;
    c.caption = caption;
    c.tabIndex = tabIndex;
    if (type != ControlSpec::kLabel)
        c.flags |= ControlSpec::kTabStop;
    // A button has the system's button face, as the server's designer gives it.
    if (type == ControlSpec::kButton)
        c.backColor = 0x8000000F;
    fields.push_back({28, 4, kControlEvents});
    c.fields = fields;
    return c;
}

// The form of these tests: a label, "Open" (the default button), "Close" (the cancel button) and the
// check box "Express", in that tab order.
FormSpec ordersForm()
{
    FormSpec form;
    form.objectId = kFormId;
    form.left = kFormLeft;
    form.top = kFormTop;
    form.clientWidth = kClientWidth;
    form.clientHeight = kClientHeight;
    form.backColor = kBackColor;
    form.caption = "Orders";
    form.eventMask = kFormEvents;
    form.eventMaskHigh = kFormEventsHigh;
    form.controls = {
        control(ControlSpec::kLabel, kLabelId, 20, 20, 200, 20, "Customer orders", 0),
        control(ControlSpec::kButton, kOpenId, 20, 60, 100, 30, "Open", 1, {{93, 1, 1}}),
        control(ControlSpec::kButton, kCloseId, 140, 60, 100, 30, "Close", 2, {{92, 1, 1}}),
        control(ControlSpec::kCheckBox, kExpressId, 20, 110, 150, 24, "Express", 3),
    };
    return form;
}

// Where the form's client area lies on the screen, from its geometry notice.
struct ClientPlace {
    int x = 0, y = 0;
};

// The geometry notice of the form among the records: its eight values.
bool findGeometry(const std::vector<Bytes>& records, uint32_t target, std::array<int16_t, 8>* geometry)
{
    for (const Bytes& r : records) {
        if (r.size() != 13 + 13 + 16 + 1 || r[0] != 33)
            continue;
        if (uint32_t(r[4] | r[5] << 8 | r[6] << 16 | uint32_t(r[7]) << 24) != target)
            continue;
        for (int i = 0; i < 8; ++i)
            (*geometry)[size_t(i)] = int16_t(r[26 + 2 * i] | r[27 + 2 * i] << 8);
        return true;
    }
    return false;
}

// How many pixels of a rectangle of the client area differ from the back colour.
int pixelsOtherThanBack(const PrivateDisplay& display, const ClientPlace& client, int left, int top, int width,
                        int height)
{
    int count = 0;
    for (int32_t p : display.capture(client.x + left, client.y + top, width, height))
        count += p != kBackRgb;
    return count;
}

class FormOnScreen : public ::testing::Test {
protected:
    void SetUp() override
    {
        const char* ci = std::getenv("CI");
        if (!m_display.ok()) {
            if (ci && std::strcmp(ci, "true") == 0)
                FAIL() << "no Xvfb for a display of the test's own";
            GTEST_SKIP() << "no Xvfb";
        }
        m_session = std::make_unique<FormSession>(m_display.name());
    }
    void TearDown() override
    {
        if (HasFailure() && m_session)
            std::fprintf(stderr, "vornpg's output:%s\n", m_session->output().c_str());
        if (HasFailure() && m_display.ok()) {
            const std::string path = std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + ".png";
            if (m_display.screenshot(path))
                std::fprintf(stderr, "screenshot: %s\n", path.c_str());
        }
    }

    // Builds the form while the run waits and makes it visible (property 62): the geometry notice tells
    // where it is.
    void ShowOrdersForm()
    {
        ASSERT_TRUE(m_session->Start());
        ClientServing& serving = m_session->serving();
        ASSERT_TRUE(m_session->Send(CreateFormRequest(1, FormSession::kApplicationId, FormRecord(ordersForm())), 1));
        ASSERT_EQ(serving.Last(), ServerReply(1, 0)) << serving.Describe() << m_session->output();
        ASSERT_TRUE(m_session->Send(SetPropertyRequest(1, kFormId, 62, BooleanValue(true)), 1));
        ASSERT_EQ(serving.Last(), ServerReply(1, 0)) << serving.Describe() << m_session->output();
        // The run's reply: the application goes on with its form.
        ASSERT_TRUE(m_session->peer().SendBody(ServerReply(1, 0)));
        std::array<int16_t, 8> g{};
        ASSERT_TRUE(findGeometry(serving.Records(), kFormId, &g)) << serving.Describe();
        // Width, height, left, top, client width and height, client origin.
        EXPECT_EQ(g[2], kFormLeft);
        EXPECT_EQ(g[3], kFormTop);
        EXPECT_EQ(g[4], kClientWidth);
        EXPECT_EQ(g[5], kClientHeight);
        EXPECT_GE(g[0], kClientWidth);
        EXPECT_GE(g[1], kClientHeight);
        m_client = ClientPlace{g[2] + g[6], g[3] + g[7]};
        // A corner of the client area free of controls shows the back colour once it is painted.
        ASSERT_TRUE(ShowsPixel(m_client.x + kClientWidth - 3, m_client.y + kClientHeight - 3, kBackRgb));
    }

    // Waits for the screen while serving the client.
    ::testing::AssertionResult Shows(const std::function<bool()>& condition, uint32_t timeoutMs = 10000)
    {
        return m_session->ServeUntil(condition, timeoutMs);
    }
    ::testing::AssertionResult ShowsPixel(int x, int y, int32_t rgb, uint32_t timeoutMs = 10000)
    {
        const ::testing::AssertionResult shown = Shows([&] { return m_display.pixel(x, y) == rgb; }, timeoutMs);
        if (shown)
            return shown;
        return ::testing::AssertionFailure() << std::hex << "0x" << m_display.pixel(x, y) << " at " << std::dec << x
                                             << "," << y << ", not 0x" << std::hex << rgb << ": " << shown.message();
    }

    PrivateDisplay m_display;
    std::unique_ptr<FormSession> m_session;
    ClientPlace m_client;
};

TEST_F(FormOnScreen, TheFormAppearsWhereItsDefinitionSaysWithItsControlsDrawn)
{
    ShowOrdersForm();
    if (HasFatalFailure())
        return;
    // Inside the client area the back colour; just outside it, to the right and below, the screen.
    EXPECT_EQ(m_display.pixel(m_client.x + 2, m_client.y + kClientHeight - 3), kBackRgb);
    EXPECT_EQ(m_display.pixel(m_client.x + kClientWidth - 3, m_client.y + 2), kBackRgb);
    EXPECT_NE(m_display.pixel(m_client.x + kClientWidth + 10, m_client.y + kClientHeight + 10), kBackRgb);
    // The label's text, the buttons' faces and the check box are drawn where the definition puts them;
    // between them the form's own colour.
    const struct {
        const char* what;
        int left, top, width, height;
        int atLeast;
    } drawn[] = {
        {"the label's text", 20, 20, 200, 20, 20},
        {"the face of Open", 20, 60, 100, 30, 2000},
        {"the face of Close", 140, 60, 100, 30, 2000},
        {"the check box", 20, 110, 150, 24, 40},
    };
    for (const auto& d : drawn)
        EXPECT_TRUE(Shows([&] {
            return pixelsOtherThanBack(m_display, m_client, d.left, d.top, d.width, d.height) >= d.atLeast;
        })) << d.what;
    EXPECT_EQ(pixelsOtherThanBack(m_display, m_client, 20, 44, 200, 12), 0);
    EXPECT_EQ(pixelsOtherThanBack(m_display, m_client, 250, 20, 40, 170), 0);
}

// A user's clicks on the shown form, each answered by the server as it comes: a click on a button is its
// event 4; a click on the check box ticks or clears it and tells the server its value, the form's first
// change (once) and the change and click events, and the box shows the value.
TEST_F(FormOnScreen, ClicksReachTheServerAsTheControlsEvents)
{
    ShowOrdersForm();
    if (HasFatalFailure())
        return;
    const auto centre = [this](int left, int top, int width, int height) {
        return std::pair<int, int>{m_client.x + left + width / 2, m_client.y + top + height / 2};
    };
    const auto [openX, openY] = centre(20, 60, 100, 30);
    const auto [boxX, boxY] = centre(20, 110, 150, 24);

    ASSERT_TRUE(m_display.click(openX, openY));
    EXPECT_TRUE(m_session->AwaitRecord(EventRecord(4, kOpenId, ControlEventValues(kOpenId))));

    // The inside of the box's glyph, at the left of the control, changes with the tick.
    const auto glyph = [this] { return m_display.capture(m_client.x + 22, m_client.y + 116, 9, 9); };
    const std::vector<int32_t> unticked = glyph();
    const struct {
        bool value;
        bool firstChange;
    } toggles[] = {{true, true}, {false, false}};
    for (const auto& t : toggles) {
        SCOPED_TRACE(t.value ? "ticked" : "unticked");
        const size_t from = m_session->records().size();
        ASSERT_TRUE(m_display.click(boxX, boxY));
        ASSERT_TRUE(m_session->AwaitRecord(EventRecord(4, kExpressId, ControlEventValues(kExpressId))));
        const std::vector<Bytes> came(m_session->records().begin() + long(from), m_session->records().end());
        // The form's first change goes once, naming the control.
        std::vector<Bytes> expected = {PropertyNoticeRecord(403, kExpressId, BooleanValue(t.value))};
        if (t.firstChange)
            expected.push_back(EventRecord(23, kFormId, Concat({ObjectReference(kExpressId), {0}})));
        expected.push_back(EventRecord(6, kExpressId, ControlEventValues(kExpressId)));
        expected.push_back(EventRecord(4, kExpressId, ControlEventValues(kExpressId)));
        // The value's notice and the events of the change; focus events and notices may come between.
        std::vector<Bytes> events;
        for (const Bytes& r : came)
            if (r.size() >= 13 && ((r[0] == 15 && r[1] == 0x93 && r[2] == 1) || (r[0] == 2 && (r[1] == 23 || r[1] == 6 || r[1] == 4))))
                events.push_back(r);
        EXPECT_EQ(events, expected) << m_session->serving().Describe();
        const bool differs = Shows([&] { return (glyph() != unticked) == t.value; }, 5000);
        EXPECT_TRUE(differs) << "the box does not show its value";
    }
}

// The server changes what is shown by request 64 and reads it back by request 3; values out of range or
// of the wrong kind are refused with their codes and change nothing.
TEST_F(FormOnScreen, PropertiesSetByTheServerChangeWhatIsShownAndReadBack)
{
    ShowOrdersForm();
    if (HasFatalFailure())
        return;
    const auto set = [this](uint32_t id, uint16_t property, const Bytes& value) {
        const ::testing::AssertionResult sent = m_session->Send(SetPropertyRequest(0, id, property, value), 0);
        return sent ? m_session->serving().Last() : Bytes{};
    };
    const auto get = [this](uint32_t id, uint16_t property, uint16_t format) {
        const ::testing::AssertionResult sent = m_session->Send(GetPropertyRequest(0, id, property, format), 0);
        return sent ? m_session->serving().Last() : Bytes{};
    };
    // A value read back: the out value of the format with its body, then the empty second value.
    const auto read = [](uint8_t format, const Bytes& body) {
        return ServerReply(0, 0, Concat({{uint8_t(3 << 6 | format)}, body, {0}}));
    };
    const Bytes ok = ServerReply(0, 0, {0, 0});
    const std::string caption = "Orders of the day";
    const Bytes captionText = Concat({Bytes(caption.begin(), caption.end()), {0}});

    // The caption, read back as the text it was given.
    EXPECT_EQ(set(kFormId, 100, TextValue(caption)), ok);
    EXPECT_EQ(get(kFormId, 100, 1), read(25, captionText));
    // A disabled button takes no click: the next event is the check box's.
    EXPECT_EQ(set(kOpenId, 25, BooleanValue(false)), ok);
    EXPECT_EQ(get(kOpenId, 25, 7), read(7, {0}));
    const size_t from = m_session->records().size();
    ASSERT_TRUE(m_display.click(m_client.x + 70, m_client.y + 75));
    ASSERT_TRUE(m_display.click(m_client.x + 95, m_client.y + 122));
    ASSERT_TRUE(m_session->AwaitRecord(EventRecord(4, kExpressId, ControlEventValues(kExpressId))));
    for (size_t i = from; i < m_session->records().size(); ++i)
        EXPECT_NE(m_session->records()[i], EventRecord(4, kOpenId, ControlEventValues(kOpenId)));

    const struct {
        const char* what;
        uint32_t id;
        uint16_t property;
        Bytes value;
        uint32_t result;
    } refused[] = {
        {"a caption that is no text", kFormId, 100, IntegerValue(5), 14006},
        {"a mouse pointer beyond the last", kOpenId, 39, IntegerValue(17), 14008},
    };
    for (const auto& r : refused)
        EXPECT_EQ(set(r.id, r.property, r.value), ServerReply(0, r.result, {})) << r.what;
    EXPECT_EQ(get(kFormId, 100, 1), read(25, captionText));
}

// The session the README's demo runs: the sample server's scenario passes against the real client while
// the test plays the user as the demo's unattended run does: it waits for "Orders", clicks "Details",
// waits for the second form and clicks its "Thank you", which ends the session.
TEST(SampleSession, TheDemosScenarioPassesAgainstTheClient)
{
    PrivateDisplay display;
    if (!display.ok()) {
        const char* ci = std::getenv("CI");
        if (ci && std::strcmp(ci, "true") == 0)
            FAIL() << "no Xvfb for a display of the test's own";
        GTEST_SKIP() << "no Xvfb";
    }
    std::ifstream file(SAMPLE_SESSION);
    ASSERT_TRUE(file) << SAMPLE_SESSION;
    std::vector<std::string> lines;
    for (std::string line; std::getline(file, line);)
        lines.push_back(line);
    PeerOptions options;
    options.timeoutMs = 30000;
    ScriptedPeer peer(options);
    peer.SetQuiet(true);
    ASSERT_TRUE(peer.Listen()) << peer.Error();
    ProgramRunner runner;
    runner.setEnv("DISPLAY", display.name());
    ProgramRun run = runner.start(
        {"app=Orders", "schema=Sales", "appServer=127.0.0.1", "AppServerPort=" + std::to_string(peer.Port())});
    std::string error;
    bool passed = false;
    std::thread server([&] { passed = RunScenario(peer, lines, &error); });
    // "Orders" at 100,80 (300 by 200), its button "Details" at 20,60 (120 by 30); "Details" at 180,160
    // (260 by 120), its "Thank you" at 20,60 (120 by 30). The scenario serves the client meanwhile.
    const bool orders = display.waitForPixel(395, 275, 0x6090D0, 30000);
    EXPECT_TRUE(orders) << std::hex << display.pixel(395, 275);
    if (orders) {
        EXPECT_TRUE(display.click(180, 155));
        const bool details = display.waitForPixel(435, 275, 0xC0E0A0, 10000);
        EXPECT_TRUE(details) << std::hex << display.pixel(435, 275);
        EXPECT_TRUE(display.click(260, 235));
    }
    if (HasFailure())
        display.screenshot("SampleSession.png");
    server.join();
    EXPECT_TRUE(passed) << error << runner.output(run);
    ASSERT_TRUE(runner.wait(run, 30000)) << runner.output(run);
    EXPECT_EQ(run.status, 0) << runner.output(run);
}

} // namespace
