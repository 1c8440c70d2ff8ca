// The real vornpg shows the server's forms on a display of its own and a user works with them: the
// server builds a form of 300 by 200 with a label, buttons and a check box, shows it and reads what
// the client tells it, while the test reads the screen and clicks and types as a user does.
#include "FormScreen.h"

#include <algorithm>
#include <chrono>
#include <fstream>
#include <thread>

#include "RunChecks.h"

namespace {

using namespace formscreen;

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
        Place at;
        int atLeast;
    } drawn[] = {
        {"the label's text", kLabelPlace, 20},
        {"the face of Open", kOpenPlace, 2000},
        {"the face of Close", kClosePlace, 2000},
        {"the check box", kExpressPlace, 40},
    };
    for (const auto& d : drawn)
        EXPECT_TRUE(Shows([&] { return PixelsOtherThanBack(d.at) >= d.atLeast; })) << d.what;
    EXPECT_EQ(PixelsOtherThanBack({20, 44, 200, 12}), 0);
    EXPECT_EQ(PixelsOtherThanBack({250, 20, 40, 170}), 0);
    // Showing and painting a form is no change of the system's settings: the client sends no system data
    // (request 22), whose answer it would wait for before painting.
    EXPECT_EQ(countRequests(m_session->records(), 22), 0) << m_session->serving().Describe();
}

// A user's clicks on the shown form, each answered by the server as it comes: a click on a button is its
// event 4; a click on the check box ticks or clears it and tells the server its value, the form's first
// change (once) and the change and click events, and the box shows the value.
TEST_F(FormOnScreen, ClicksReachTheServerAsTheControlsEvents)
{
    ShowOrdersForm();
    if (HasFatalFailure())
        return;
    ASSERT_TRUE(Click(kOpenPlace));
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
        ASSERT_TRUE(Click(kExpressPlace));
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

// A form shown by request 14 (its load event goes first, once) takes the user's keys: Tab and Shift+Tab
// move the focus through the tab-stop controls in tab order, wrapping round, each move telling the server
// the form's new focus control (notice 67) and the old one's lostFocus, and showing on the button's face;
// Enter presses the default button and Escape the cancel button, wherever the focus is.
TEST_F(FormOnScreen, KeysMoveTheFocusInTabOrderAndPressTheDefaultAndCancelButtons)
{
    ShowOrdersForm(true);
    if (HasFatalFailure())
        return;
    const auto focusNotice = [](uint32_t id) { return PropertyNoticeRecord(67, kFormId, ObjectReference(id)); };
    const auto lostFocus = [](uint32_t id) { return EventRecord(17, id, ControlEventValues(id)); };
    // The first tab stop has the focus once the form shows, and the server hears of it; a click on the
    // form's own area gives the display's keyboard to its window.
    ASSERT_TRUE(Click({260, 170, 20, 20}));
    ASSERT_TRUE(m_session->AwaitRecord(EventRecord(12, kOpenId, ControlEventValues(kOpenId))));
    // The form's load event went first, and once.
    EXPECT_EQ(firstEvent(m_session->records(), 0), (std::pair<uint16_t, uint32_t>{48, kFormId}));
    EXPECT_EQ(countEvents(m_session->records(), 0, 48, kFormId), 1) << m_session->serving().Describe();
    const auto closeFace = [this] { return m_display.capture(m_client.x + 140, m_client.y + 60, 100, 30); };
    const std::vector<int32_t> unfocused = closeFace();

    const struct {
        const char* key;
        uint32_t from, to;
    } moves[] = {
        {"Tab", kOpenId, kCloseId},
        {"Tab", kCloseId, kExpressId},
        {"Tab", kExpressId, kOpenId},
        {"shift+Tab", kOpenId, kExpressId},
        {"shift+Tab", kExpressId, kCloseId},
    };
    for (const auto& m : moves) {
        SCOPED_TRACE(std::string(m.key) + " to " + std::to_string(m.to));
        const size_t from = m_session->records().size();
        ASSERT_TRUE(m_display.key(m.key));
        ASSERT_TRUE(m_session->AwaitRecord(lostFocus(m.from)));
        const auto& records = m_session->records();
        EXPECT_NE(std::find(records.begin() + long(from), records.end(), focusNotice(m.to)), records.end())
            << m_session->serving().Describe();
        EXPECT_EQ(countEvents(records, from, 17, m.from), 1);
    }
    // The focused button shows it.
    EXPECT_TRUE(Shows([&] { return closeFace() != unfocused; }, 5000)) << "the focus does not show on Close";

    // With the focus on the check box, Enter is the default button's click and Escape the cancel
    // button's; the box itself does not change.
    ASSERT_TRUE(m_display.key("Tab"));
    ASSERT_TRUE(m_session->AwaitRecord(lostFocus(kCloseId)));
    const struct {
        const char* key;
        uint32_t button;
    } presses[] = {{"Return", kOpenId}, {"Escape", kCloseId}};
    for (const auto& p : presses) {
        SCOPED_TRACE(p.key);
        const size_t from = m_session->records().size();
        ASSERT_TRUE(m_display.key(p.key));
        ASSERT_TRUE(m_session->AwaitRecord(EventRecord(4, p.button, ControlEventValues(p.button))));
        EXPECT_EQ(countEvents(m_session->records(), from, 4, kExpressId), 0);
        EXPECT_EQ(countEvents(m_session->records(), from, 6, kExpressId), 0);
    }
}

// The server changes what is shown by request 64 and reads it back by request 3; values out of range or
// of the wrong kind are refused with their codes and change nothing.
TEST_F(FormOnScreen, PropertiesSetByTheServerChangeWhatIsShownAndReadBack)
{
    ShowOrdersForm();
    if (HasFatalFailure())
        return;
    const std::string caption = "Orders of the day";
    const Bytes captionText = Concat({Bytes(caption.begin(), caption.end()), {0}});

    // The caption, read back as the text it was given.
    EXPECT_EQ(Set(kFormId, 100, TextValue(caption)), Done());
    EXPECT_EQ(Get(kFormId, 100, 1), Read(25, captionText));

    // Colours: the form's back colour fills its free area, the label's fore colour draws its text.
    constexpr uint32_t kNewBack = 0x0060C0A0; // 0xA0C060 on the screen
    constexpr int32_t kNewBackRgb = 0xA0C060;
    constexpr uint32_t kRed = 0x000000FF;
    EXPECT_EQ(Set(kFormId, 2, IntegerValue(kNewBack)), Done());
    EXPECT_TRUE(ShowsPixel(m_client.x + kClientWidth - 3, m_client.y + kClientHeight - 3, kNewBackRgb));
    EXPECT_EQ(Get(kFormId, 2, 4), Read(4, Le32(kNewBack)));
    EXPECT_EQ(Set(kLabelId, 32, IntegerValue(kRed)), Done());
    const auto redInLabel = [this] {
        int count = 0;
        for (int32_t p : m_display.capture(m_client.x + 20, m_client.y + 20, 200, 20))
            count += p == 0xFF0000;
        return count;
    };
    EXPECT_TRUE(Shows([&] { return redInLabel() >= 10; })) << "the label's text is not red";

    // Visibility: a hidden button leaves the form's colour where it was, and comes back when shown; each
    // state reads back.
    for (const bool visible : {false, true}) {
        SCOPED_TRACE(visible ? "shown again" : "hidden");
        EXPECT_EQ(Set(kCloseId, 62, BooleanValue(visible)), Done());
        EXPECT_TRUE(Shows([&] { return (PixelsOtherThan(kClosePlace, kNewBackRgb) > 2000) == visible; }));
        EXPECT_EQ(Get(kCloseId, 62, 7), Read(7, {uint8_t(visible)}));
    }

    // A disabled button takes no click: the next event is the check box's.
    EXPECT_EQ(Set(kOpenId, 25, BooleanValue(false)), Done());
    EXPECT_EQ(Get(kOpenId, 25, 7), Read(7, {0}));
    const size_t from = m_session->records().size();
    ASSERT_TRUE(Click(kOpenPlace));
    ASSERT_TRUE(Click(kExpressPlace));
    ASSERT_TRUE(m_session->AwaitRecord(EventRecord(4, kExpressId, ControlEventValues(kExpressId))));
    EXPECT_EQ(countEvents(m_session->records(), from, 4, kOpenId), 0);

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
        EXPECT_EQ(Set(r.id, r.property, r.value), ServerReply(0, r.result, {})) << r.what;
    EXPECT_EQ(Get(kFormId, 100, 1), Read(25, captionText));
}

// A second form of the application, "Details", with one button.
constexpr uint32_t kDetailsId = 7101;
constexpr uint32_t kThanksId = 7102;
constexpr int32_t kDetailsRgb = 0xC0E0A0;
constexpr Place kThanksPlace{20, 60, 120, 30};

FormSpec detailsForm()
{
    FormSpec form;
    form.objectId = kDetailsId;
    form.left = 520;
    form.top = 360;
    form.clientWidth = 260;
    form.clientHeight = 120;
    form.backColor = 0x00A0E0C0;
    form.caption = "Details";
    form.eventMask = kFormEvents;
    form.eventMaskHigh = kFormEventsHigh;
    form.controls = {control(ControlSpec::kButton, kThanksId, kThanksPlace, "Thank you", 0)};
    return form;
}

// The forms' life: a second form shown by request 14 (its load event first); the first form hidden and
// shown again by property 62; the second shown modal disables the first (its button takes no click) until
// request 17 unloads it, which ends the modal show; and when request 17 unloads the last form the
// application ends and the program with it.
TEST_F(FormOnScreen, AModalFormDisablesTheOtherUntilItIsUnloadedAndTheLastFormEndsTheApplication)
{
    ShowOrdersForm();
    if (HasFatalFailure())
        return;
    ClientServing& serving = m_session->serving();
    ASSERT_TRUE(m_session->Send(CreateFormRequest(0, FormSession::kApplicationId, FormRecord(detailsForm())), 0));
    ASSERT_EQ(serving.Last(), ServerReply(0, 0)) << serving.Describe();
    size_t from = serving.Records().size();
    ASSERT_TRUE(m_session->Send(ShowFormRequest(0, kDetailsId, false), 0));
    EXPECT_EQ(serving.Last(), ServerReply(0, 0));
    ClientPlace details;
    ASSERT_TRUE(PlaceOf(detailsForm(), &details));
    ASSERT_TRUE(ShowsPixel(details.x + 250, details.y + 110, kDetailsRgb));

    // Hidden and shown again by the server.
    const int ordersX = m_client.x + kClientWidth - 3, ordersY = m_client.y + kClientHeight - 3;
    for (const bool visible : {false, true}) {
        SCOPED_TRACE(visible ? "shown again" : "hidden");
        EXPECT_EQ(Set(kFormId, 62, BooleanValue(visible)), Done());
        EXPECT_TRUE(Shows([&] { return (m_display.pixel(ordersX, ordersY) == kBackRgb) == visible; }));
        EXPECT_EQ(Get(kFormId, 62, 7), Read(7, {uint8_t(visible)}));
    }

    // Modal: the show's reply waits until the form goes; meanwhile Orders takes no click.
    ASSERT_TRUE(m_session->peer().SendBody(ShowFormRequest(0, kDetailsId, true)));
    from = serving.Records().size();
    ASSERT_TRUE(Click(kOpenPlace));
    ASSERT_TRUE(Click(kThanksPlace, &details));
    ASSERT_TRUE(serving.AwaitMatch(
        [](const Bytes& r) { return atDepthOne(r) == EventRecord(4, kThanksId, ControlEventValues(kThanksId)); },
        20000, false, "the click on Thank you")) << serving.Error();
    EXPECT_EQ(countEvents(serving.Records(), from, 4, kOpenId), 0) << serving.Describe();
    // The load event of Details went before its first event, once.
    EXPECT_EQ(countEvents(serving.Records(), 0, 48, kDetailsId), 1) << serving.Describe();
    ASSERT_TRUE(m_session->Send(UnloadFormRequest(1, kDetailsId), 1));
    EXPECT_EQ(serving.Last(), ServerReply(1, 0, Concat({{0}, {uint8_t(3 << 6 | 7), 1}}))) << serving.Describe();
    ASSERT_TRUE(serving.AwaitMatch([](const Bytes& r) { return r.size() >= 2 && r[0] == 0 && r[1] == 0; }, 20000, false,
                                   "the reply to the modal show")) << serving.Error();
    EXPECT_TRUE(Shows([&] { return m_display.pixel(details.x + 250, details.y + 110) != kDetailsRgb; }));
    // Orders takes clicks again.
    ASSERT_TRUE(Click(kOpenPlace));
    EXPECT_TRUE(m_session->AwaitRecord(EventRecord(4, kOpenId, ControlEventValues(kOpenId))));

    // A definition whose control cannot be made is refused with 14001; the form that never was tells the
    // server nothing, not even its geometry, and leaves no window.
    FormSpec broken = detailsForm();
    broken.objectId = 7201;
    broken.controls.front().type = 29;
    from = serving.Records().size();
    ASSERT_TRUE(m_session->Send(CreateFormRequest(0, FormSession::kApplicationId, FormRecord(broken)), 0));
    EXPECT_EQ(serving.Last(), ServerReply(0, 14001, {})) << serving.Describe();
    EXPECT_EQ(Get(kFormId, 62, 7), Read(7, {1}));
    std::array<int16_t, 8> none{};
    const std::vector<Bytes> since(serving.Records().begin() + long(from), serving.Records().end());
    EXPECT_FALSE(findGeometry(since, broken.objectId, &none)) << serving.Describe();
    EXPECT_FALSE(m_display.hasWindowNamed("Details"));

    // The last form goes: the application ends, and so does the program.
    ASSERT_TRUE(m_session->Send(UnloadFormRequest(0, kFormId), 0));
    EXPECT_EQ(serving.Last(), ServerReply(0, 0, Concat({{0}, {uint8_t(3 << 6 | 7), 1}}))) << serving.Describe();
    // The client may still ask the server on its way out; the connection closes as the program ends.
    m_session->ServeUntil([&] { return !IsRunning(m_session->run()); }, 20000);
    ASSERT_TRUE(m_session->runner().wait(m_session->run(), 20000)) << m_session->output();
    EXPECT_EQ(m_session->run().status, 0) << m_session->output();
}

// Alt+F4 asks the server (client message 51, unload mode 0) and the answer decides: false keeps the form
// on the screen, true unloads it. The server allowed zero forms (request 205), so the application goes
// on without one and builds the next form it is sent.
TEST_F(FormOnScreen, AltF4AsksTheServerWhoseAnswerKeepsOrClosesTheForm)
{
    ShowOrdersForm();
    if (HasFatalFailure())
        return;
    ClientServing& serving = m_session->serving();
    ASSERT_TRUE(m_session->Send(ScriptedPeer::RequestRecord(205, 0, 0, FormSession::kApplicationId, {0, 0}), 0));
    EXPECT_EQ(serving.Last(), ServerReply(0, 0)) << serving.Describe();
    ASSERT_TRUE(Click({260, 170, 20, 20}));
    const int cornerX = m_client.x + kClientWidth - 3, cornerY = m_client.y + kClientHeight - 3;
    for (const bool mayUnload : {false, true}) {
        SCOPED_TRACE(mayUnload ? "may unload" : "kept");
        ASSERT_TRUE(m_display.key("alt+F4"));
        ASSERT_TRUE(m_session->AwaitRequest(51));
        EXPECT_EQ(serving.Last(), UnloadQueryRecord(kFormId, 0)) << serving.Describe();
        ASSERT_TRUE(m_session->peer().SendBody(UnloadAnswer(1, mayUnload)));
        if (!mayUnload) {
            EXPECT_EQ(Get(kFormId, 62, 7), Read(7, {1}));
            EXPECT_EQ(m_display.pixel(cornerX, cornerY), kBackRgb);
        }
    }
    EXPECT_TRUE(Shows([&] { return m_display.pixel(cornerX, cornerY) != kBackRgb; })) << "the form stays";
    ASSERT_TRUE(IsRunning(m_session->run())) << m_session->output();
    ASSERT_TRUE(m_session->Send(CreateFormRequest(0, FormSession::kApplicationId, FormRecord(detailsForm())), 0));
    EXPECT_EQ(serving.Last(), ServerReply(0, 0)) << serving.Describe();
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
    // "Orders" at 100,80 (300 by 200 below its 15-pixel menu bar), the bar menu "Order" at its left with the
    // entry "Details" in the popup under it, its options "Post" and "Courier" at 170,72 and 170,97 of the
    // client (their marks' centres 6 pixels in); "Details" at 180,160 (260 by 120), its "Thank you" at 20,60
    // (120 by 30). The scenario serves the client meanwhile.
    const bool orders = display.waitForPixel(395, 290, 0x6090D0, 30000);
    EXPECT_TRUE(orders) << std::hex << display.pixel(395, 290);
    if (orders) {
        // A click on "Courier" moves the group's one mark from "Post" to it.
        EXPECT_TRUE(display.waitForPixel(276, 177, 0, 10000)) << "Post is not set";
        EXPECT_TRUE(display.click(300, 202));
        EXPECT_TRUE(display.waitForPixel(276, 202, 0, 10000)) << "Courier is not set";
        EXPECT_NE(display.pixel(276, 177), 0) << "Post is still set";
        EXPECT_TRUE(display.click(112, 89));
        // The popup covers the form's colour under the bar item once it shows.
        bool popup = false;
        for (int tries = 0; tries < 100 && !popup; ++tries) {
            popup = display.pixel(180, 112) != 0x6090D0;
            if (!popup)
                std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
        EXPECT_TRUE(popup) << "no popup under the bar item";
        EXPECT_TRUE(display.click(130, 110));
        const bool details = display.waitForPixel(435, 275, 0xC0E0A0, 10000);
        EXPECT_TRUE(details) << std::hex << display.pixel(435, 275);
        EXPECT_TRUE(display.click(260, 235));
        // The client tells its user that the server has closed the session and ends at the OK.
        EXPECT_TRUE(AnswerMessageBox(display.name()));
    }
    if (HasFailure())
        display.screenshot("SampleSession.png");
    server.join();
    EXPECT_TRUE(passed) << error << runner.output(run);
    ASSERT_TRUE(runner.wait(run, 30000)) << runner.output(run);
    EXPECT_EQ(run.status, 0) << runner.output(run);
}

} // namespace
