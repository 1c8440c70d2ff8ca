#pragma once
// The form of the screen tests and the session that shows it: the real vornpg on a display of the
// test's own (with or without a window manager), driven by the scripted server, while the test reads the
// screen and clicks and types as a user does.
#include "SessionScreenTest.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "peer/ClientFormRecords.h"
#include "peer/FormRecords.h"
#include "peer/ServerValues.h"

namespace formscreen {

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

// Where the controls of the form lie in its client area.
struct Place {
    int left, top, width, height;
};
constexpr Place kLabelPlace{20, 20, 200, 20};
constexpr Place kOpenPlace{20, 60, 100, 30};
constexpr Place kClosePlace{140, 60, 100, 30};
constexpr Place kExpressPlace{20, 110, 150, 24};

inline ControlSpec control(uint8_t type, uint32_t id, const Place& at, const std::string& caption, int32_t tabIndex,
                           std::vector<FormField> fields = {})
{
    ControlSpec c;
    c.type = type;
    c.objectId = id;
    c.left = int16_t(at.left);
    c.top = int16_t(at.top);
    c.width = int16_t(at.width);
    c.height = int16_t(at.height);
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
inline FormSpec ordersForm()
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
        control(ControlSpec::kLabel, kLabelId, kLabelPlace, "Customer orders", 0),
        control(ControlSpec::kButton, kOpenId, kOpenPlace, "Open", 1, {{93, 1, 1}}),
        control(ControlSpec::kButton, kCloseId, kClosePlace, "Close", 2, {{92, 1, 1}}),
        control(ControlSpec::kCheckBox, kExpressId, kExpressPlace, "Express", 3),
    };
    return form;
}

// Where a form's client area lies on the screen, from its geometry notice.
struct ClientPlace {
    int x = 0, y = 0;
};

// The last geometry notice of the form among the records: its eight values (client width and height,
// left, top, width, height of the window, client origin in it).
inline bool findGeometry(const std::vector<Bytes>& records, uint32_t target, std::array<int16_t, 8>* geometry)
{
    bool found = false;
    for (const Bytes& r : records) {
        if (r.size() != 13 + 13 + 16 + 1 || r[0] != 33)
            continue;
        if (uint32_t(r[4] | r[5] << 8 | r[6] << 16 | uint32_t(r[7]) << 24) != target)
            continue;
        for (int i = 0; i < 8; ++i)
            (*geometry)[size_t(i)] = int16_t(r[26 + 2 * i] | r[27 + 2 * i] << 8);
        found = true;
    }
    return found;
}

// The first event (request 2) among the records, from the index on: its number and source; 0 and 0
// when none came.
inline std::pair<uint16_t, uint32_t> firstEvent(const std::vector<Bytes>& records, size_t from)
{
    for (size_t i = from; i < records.size(); ++i) {
        const Bytes& r = records[i];
        if (r.size() >= 13 && r[0] == 2)
            return {uint16_t(r[1] | r[2] << 8), uint32_t(r[4] | r[5] << 8 | r[6] << 16 | uint32_t(r[7]) << 24)};
    }
    return {0, 0};
}

// How many of the client's records are requests of the command.
inline int countRequests(const std::vector<Bytes>& records, uint8_t command)
{
    int count = 0;
    for (const Bytes& r : records)
        count += r.size() >= 13 && r[0] == command;
    return count;
}

// How many records of the client's, from the index on, are the event (any depth).
inline int countEvents(const std::vector<Bytes>& records, size_t from, uint16_t event, uint32_t source)
{
    int count = 0;
    for (size_t i = from; i < records.size(); ++i) {
        const Bytes& r = records[i];
        count += r.size() >= 13 && r[0] == 2 && uint16_t(r[1] | r[2] << 8) == event &&
                 uint32_t(r[4] | r[5] << 8 | r[6] << 16 | uint32_t(r[7]) << 24) == source;
    }
    return count;
}

// The request record with its depth byte (offset 8) set to 1, so that records of any depth compare with
// the builders' (which write depth 1).
inline Bytes atDepthOne(Bytes record)
{
    if (record.size() >= 13 && record[0] != 0)
        record[8] = 1;
    return record;
}

class FormOnScreen : public SessionScreenTest {
protected:
    explicit FormOnScreen(const std::string& windowManager = "") : SessionScreenTest(windowManager) {}

    // Starts the session, builds the form while the run waits and makes it visible: by property 62 or by
    // request 14 (show). The run's reply goes after it,
    // so that the client is idle at depth 0 with its form on the screen; the geometry notice tells where.
    void ShowOrdersForm(bool byShowRequest = false, const FormSpec& form = ordersForm())
    {
        ASSERT_TRUE(m_session->Start());
        ClientServing& serving = m_session->serving();
        ASSERT_TRUE(m_session->Send(CreateFormRequest(1, FormSession::kApplicationId, FormRecord(form)), 1));
        ASSERT_EQ(serving.Last(), ServerReply(1, 0)) << serving.Describe() << m_session->output();
        if (byShowRequest)
            ASSERT_TRUE(m_session->Send(ShowFormRequest(1, form.objectId, false), 1));
        else
            ASSERT_TRUE(m_session->Send(SetPropertyRequest(1, form.objectId, 62, BooleanValue(true)), 1));
        ASSERT_EQ(serving.Last(), ServerReply(1, 0)) << serving.Describe() << m_session->output();
        ASSERT_TRUE(m_session->peer().SendBody(ServerReply(1, 0)));
        // A corner of the client area free of controls shows the back colour once it is painted where the
        // last geometry notice says (a window manager's frame may move it after the first).
        ASSERT_TRUE(PlaceOf(form, &m_client));
        const auto corner = [&] {
            std::array<int16_t, 8> g{};
            findGeometry(m_session->records(), form.objectId, &g);
            m_client = ClientPlace{g[2] + g[6], g[3] + g[7]};
            return m_display.pixel(m_client.x + kClientWidth - 3, m_client.y + kClientHeight - 3) == kBackRgb;
        };
        ASSERT_TRUE(Shows(corner)) << ShowsPixel(m_client.x + kClientWidth - 3, m_client.y + kClientHeight - 3,
                                                 kBackRgb, 0).message();
    }

    // Where the form's client area lies, from its last geometry notice, which says where the definition
    // put it.
    ::testing::AssertionResult PlaceOf(const FormSpec& form, ClientPlace* client)
    {
        std::array<int16_t, 8> g{};
        if (!findGeometry(m_session->records(), form.objectId, &g))
            return ::testing::AssertionFailure() << "no geometry notice" << m_session->serving().Describe();
        if (g[0] != form.clientWidth || g[1] != form.clientHeight || g[4] < g[0] || g[5] < g[1])
            return ::testing::AssertionFailure() << "a window of " << g[4] << "x" << g[5] << ", client " << g[0]
                                                 << "x" << g[1] << m_session->serving().Describe();
        *client = ClientPlace{g[2] + g[6], g[3] + g[7]};
        return ::testing::AssertionSuccess();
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

    // How many pixels of a rectangle of the client area differ from the colour.
    int PixelsOtherThan(const Place& at, int32_t rgb, const ClientPlace* client = nullptr) const
    {
        const ClientPlace& c = client ? *client : m_client;
        int count = 0;
        for (int32_t p : m_display.capture(c.x + at.left, c.y + at.top, at.width, at.height))
            count += p != rgb;
        return count;
    }
    int PixelsOtherThanBack(const Place& at) const { return PixelsOtherThan(at, kBackRgb); }
    std::pair<int, int> Centre(const Place& at, const ClientPlace* client = nullptr) const
    {
        const ClientPlace& c = client ? *client : m_client;
        return {c.x + at.left + at.width / 2, c.y + at.top + at.height / 2};
    }
    // A click on the place: at its centre, or a quarter of its width to the right when the last click
    // was there, since two quick clicks at one point are a double click.
    ::testing::AssertionResult Click(const Place& at, const ClientPlace* client = nullptr)
    {
        auto [x, y] = Centre(at, client);
        if (std::abs(x - m_lastClick.first) < 8 && std::abs(y - m_lastClick.second) < 8)
            x += at.width / 4;
        m_lastClick = {x, y};
        if (m_display.click(x, y))
            return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << "xdotool could not click at " << x << "," << y;
    }

    // Request 64 and request 3 at depth 0, answered by the client's reply.
    Bytes Set(uint32_t id, uint16_t property, const Bytes& value)
    {
        const ::testing::AssertionResult sent = m_session->Send(SetPropertyRequest(0, id, property, value), 0);
        return sent ? m_session->serving().Last() : Bytes{};
    }
    Bytes Get(uint32_t id, uint16_t property, uint16_t format)
    {
        const ::testing::AssertionResult sent = m_session->Send(GetPropertyRequest(0, id, property, format), 0);
        return sent ? m_session->serving().Last() : Bytes{};
    }
    // A value read back: the out value of the format with its body, then the empty second value.
    static Bytes Read(uint8_t format, const Bytes& body)
    {
        return ServerReply(0, 0, Concat({{uint8_t(3 << 6 | format)}, body, {0}}));
    }
    static Bytes Done() { return ServerReply(0, 0, {0, 0}); }

    ClientPlace m_client;
    std::pair<int, int> m_lastClick{-100, -100};
};

} // namespace formscreen
