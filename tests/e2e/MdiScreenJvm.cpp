// The real vornpg shows an MDI frame with two children on a display of its own: each child draws its own
// frame and caption inside the frame's client, the second one cascaded below the first by its caption
// bar, and a user drags a child by its caption: an outline follows the mouse and on release the server
// hears of the move; a child dragged past the client's edge gives the client a scroll bar.
#include "FormScreen.h"
#include "ScreenSkins.h"

#include <algorithm>
#include <array>

namespace {

using namespace formscreen;

constexpr uint32_t kFrameId = 7101;
constexpr uint32_t kFirstId = 7102;
constexpr uint32_t kSecondId = 7103;
constexpr int16_t kFrameWidth = 500;
constexpr int16_t kFrameHeight = 350;
constexpr int16_t kChildWidth = 200;
constexpr int16_t kChildHeight = 120;
constexpr uint32_t kFrameBack = 0x00C0C0C0;
constexpr int32_t kFrameBackRgb = 0xC0C0C0;
constexpr uint32_t kChildBack = 0x0060D090;  // 0x00BBGGRR
constexpr int32_t kChildBackRgb = 0x90D060;
constexpr uint32_t kEventFormMove = 11;

FormSpec frameForm()
{
    FormSpec form;
    form.objectId = kFrameId;
    form.left = 60;
    form.top = 60;
    form.clientWidth = kFrameWidth;
    form.clientHeight = kFrameHeight;
    form.backColor = kFrameBack;
    form.borderStyle = 2;
    form.caption = "Orders";
    return form;
}

FormSpec childForm(uint32_t id, const char* caption)
{
    FormSpec form;
    form.objectId = id;
    form.clientWidth = kChildWidth;
    form.clientHeight = kChildHeight;
    form.backColor = kChildBack;
    form.borderStyle = 2;
    // A control box, enabled, an MDI child with both boxes, of the frame.
    form.flags = 0x0002 | 0x0004 | 0x0010 | 0x0020 | 0x0040;
    form.header = {{20, 4, kFrameId}};
    form.caption = caption;
    return form;
}

class MdiOnScreen : public FormOnScreen {
protected:
    // The frame and its two children built while the run waits, each child shown after it is built; with
    // an application skin block, the skin comes first (command 152).
    void ShowFrameAndChildren(const Bytes& applicationSkin = {})
    {
        ASSERT_TRUE(m_session->Start());
        ClientServing& serving = m_session->serving();
        const auto send = [&](const Bytes& body) {
            ASSERT_TRUE(m_session->Send(body, 1));
            ASSERT_EQ(serving.Last(), ServerReply(1, 0)) << serving.Describe() << m_session->output();
        };
        if (!applicationSkin.empty())
            send(ScriptedPeer::RequestRecord(152, 0, 1, FormSession::kApplicationId,
                                             Concat({BinaryValue(applicationSkin), {0}})));
        send(CreateFormRequest(1, FormSession::kApplicationId, FormRecord(frameForm())));
        send(SetPropertyRequest(1, kFrameId, 62, BooleanValue(true)));
        send(CreateFormRequest(1, FormSession::kApplicationId, FormRecord(childForm(kFirstId, "First"))));
        send(ShowFormRequest(1, kFirstId, false));
        send(CreateFormRequest(1, FormSession::kApplicationId, FormRecord(childForm(kSecondId, "Second"))));
        send(ShowFormRequest(1, kSecondId, false));
        ASSERT_TRUE(m_session->peer().SendBody(ServerReply(1, 0)));
        ASSERT_TRUE(Geometry(kFrameId, &m_frame));
        ASSERT_TRUE(Geometry(kFirstId, &m_first));
        ASSERT_TRUE(Geometry(kSecondId, &m_second));
        // The frame's client area on the screen; the MDI client fills it.
        m_origin = ClientPlace{m_frame[2] + m_frame[6], m_frame[3] + m_frame[7]};
        ASSERT_TRUE(ShowsPixel(m_origin.x + kFrameWidth - 3, m_origin.y + kFrameHeight - 3, kFrameBackRgb));
    }
    ::testing::AssertionResult Geometry(uint32_t id, std::array<int16_t, 8>* g)
    {
        const bool found = Shows([&] { return findGeometry(m_session->records(), id, g); });
        if (!found)
            return ::testing::AssertionFailure() << "no geometry notice of " << id << m_session->serving().Describe();
        return ::testing::AssertionSuccess();
    }
    // A child's window corner on the screen.
    ClientPlace CornerOf(const std::array<int16_t, 8>& g) const { return ClientPlace{m_origin.x + g[2], m_origin.y + g[3]}; }

    std::array<int16_t, 8> m_frame{}, m_first{}, m_second{};
    ClientPlace m_origin;
};

TEST_F(MdiOnScreen, TwoChildrenDrawTheirFramesAndCascadeOneCaptionApart)
{
    ShowFrameAndChildren();
    if (HasFatalFailure())
        return;
    // Each child's client area lies inside a frame of its own: a sizing border and a caption bar.
    const int border = m_first[6];
    const int top = m_first[7];
    EXPECT_EQ(border, 4);
    EXPECT_GT(top, border + 10);
    EXPECT_EQ(m_first[0], kChildWidth);
    EXPECT_EQ(m_first[4], kChildWidth + 2 * border);
    // The second sits one caption bar (with the border above it) right of and below the first.
    EXPECT_EQ(m_second[2] - m_first[2], top);
    EXPECT_EQ(m_second[3] - m_first[3], top);

    const ClientPlace first = CornerOf(m_first);
    const ClientPlace second = CornerOf(m_second);
    // Their client areas show their colour; the frame's shows beside them.
    EXPECT_TRUE(ShowsPixel(second.x + top + kChildWidth / 2, second.y + top + kChildHeight / 2, kChildBackRgb));
    EXPECT_TRUE(ShowsPixel(first.x + border + 3, first.y + top + kChildHeight - 3, kChildBackRgb));
    EXPECT_EQ(m_display.pixel(m_origin.x + kFrameWidth - 3, m_origin.y + 3), kFrameBackRgb);
    // The caption bars: the active second child's differs from the inactive first's, and neither is the
    // back colour; the outermost border line is drawn.
    const int32_t activeCaption = m_display.pixel(second.x + kChildWidth / 2, second.y + border + 2);
    const int32_t inactiveCaption = m_display.pixel(first.x + border + 2, first.y + border + 2);
    EXPECT_NE(activeCaption, kChildBackRgb);
    EXPECT_NE(activeCaption, kFrameBackRgb);
    EXPECT_NE(activeCaption, inactiveCaption);
    EXPECT_NE(m_display.pixel(second.x + kChildWidth / 2, second.y + m_second[5] - 1), kFrameBackRgb);
    m_display.screenshot("mdi-children.png");
}

TEST_F(MdiOnScreen, AnApplicationSkinDrawsEachChildsFrameFromItsPictures)
{
    using namespace screenskins;
    ShowFrameAndChildren(FrameSkinBlock());
    if (HasFatalFailure())
        return;
    // The skin's borders hold each child's client; the second sits one caption band apart.
    EXPECT_EQ(m_first[6], kSide);
    EXPECT_EQ(m_first[7], kCaption);
    EXPECT_EQ(m_first[0], kChildWidth);
    EXPECT_EQ(m_first[4], kChildWidth + 2 * kSide);
    EXPECT_EQ(m_first[5], kChildHeight + kCaption + kBottom);
    EXPECT_EQ(m_second[2] - m_first[2], kCaption);
    EXPECT_EQ(m_second[3] - m_first[3], kCaption);

    const ClientPlace first = CornerOf(m_first);
    const ClientPlace second = CornerOf(m_second);
    EXPECT_TRUE(ShowsPixel(second.x + kChildWidth / 2, second.y + 2, int32_t(kTopRgb)));
    EXPECT_EQ(m_display.pixel(second.x + 2, second.y + kCaption + kChildHeight / 2), int32_t(kSideRgb));
    EXPECT_EQ(m_display.pixel(second.x + kChildWidth / 2, second.y + m_second[5] - 2), int32_t(kBottomRgb));
    EXPECT_EQ(m_display.pixel(second.x + kSide + kChildWidth / 2, second.y + kCaption + kChildHeight / 2),
              kChildBackRgb);
    // The first, behind it, shows its caption band and left side where the second leaves them free.
    EXPECT_EQ(m_display.pixel(first.x + kCaption / 2, first.y + 2), int32_t(kTopRgb));
    EXPECT_EQ(m_display.pixel(first.x + 2, first.y + kCaption + kChildHeight / 2), int32_t(kSideRgb));
    m_display.screenshot("mdi-skinned-children.png");
}

TEST_F(MdiOnScreen, AChildDraggedByItsCaptionMovesOnReleaseAndTellsTheServer)
{
    ShowFrameAndChildren();
    if (HasFatalFailure())
        return;
    const ClientPlace corner = CornerOf(m_second);
    const int grabX = corner.x + 60;
    const int grabY = corner.y + m_second[6] + 6;
    const int dx = 80;
    const int dy = 50;
    // The outline's top band at its place after the drag, across the child's old right edge onto the
    // frame's client.
    const int bandLeft = corner.x + dx + 4;
    const int bandWidth = m_second[4] - 8;
    const auto topBand = [&] { return m_display.capture(bandLeft, corner.y + dy + 1, bandWidth, 1); };
    const std::vector<int32_t> beforeDrag = topBand();
    const auto differsAll = [&](const std::vector<int32_t>& row) {
        if (row.size() != beforeDrag.size())
            return false;
        size_t same = 0;
        for (size_t i = 0; i < row.size(); ++i) {
            if (row[i] == beforeDrag[i])
                ++same;
        }
        return same * 10 < row.size();
    };
    const size_t from = m_session->records().size();
    ASSERT_TRUE(m_display.press(grabX, grabY));
    for (int step = 1; step <= 4; ++step)
        ASSERT_TRUE(m_display.moveTo(grabX + dx * step / 4, grabY + dy * step / 4));
    // While the button is down only an outline follows the mouse, drawn in exclusive-or over whatever
    // lies below it: (nearly) every pixel of its band changes. The child has not moved.
    EXPECT_TRUE(Shows([&] { return differsAll(topBand()); })) << "no outline along the top edge";
    m_display.screenshot("mdi-drag-outline.png");
    EXPECT_EQ(countEvents(m_session->records(), from, kEventFormMove, kSecondId), 0);
    ASSERT_TRUE(m_display.release());
    ASSERT_TRUE(Shows([&] { return countEvents(m_session->records(), from, kEventFormMove, kSecondId) == 1; }))
        << m_session->serving().Describe();
    // The geometry notice says where it went: as far as the mouse moved.
    std::array<int16_t, 8> moved{};
    ASSERT_TRUE(Shows([&] {
        return findGeometry(m_session->records(), kSecondId, &moved) && moved[2] == m_second[2] + dx;
    })) << m_session->serving().Describe();
    EXPECT_EQ(moved[3], m_second[3] + dy);
    EXPECT_EQ(moved[0], kChildWidth);
    // The child is drawn at its new place.
    const ClientPlace now = CornerOf(moved);
    EXPECT_TRUE(ShowsPixel(now.x + 100, now.y + moved[7] + 50, kChildBackRgb));
    m_display.screenshot("mdi-drag-done.png");

    // Dragged on to the client's right edge, the child reaches beyond it: the client shows its horizontal
    // scroll bar along its bottom, where the frame's colour was.
    const auto bottomRow = [&] { return m_display.capture(m_origin.x + 20, m_origin.y + kFrameHeight - 8, 200, 1); };
    const std::vector<int32_t> plainRow(200, kFrameBackRgb);
    ASSERT_EQ(bottomRow(), plainRow);
    const int grab2X = now.x + 60;
    const int grab2Y = now.y + moved[6] + 6;
    const size_t before2 = m_session->records().size();
    ASSERT_TRUE(m_display.press(grab2X, grab2Y));
    ASSERT_TRUE(m_display.moveTo(grab2X + 100, grab2Y));
    ASSERT_TRUE(m_display.moveTo(m_origin.x + kFrameWidth - 2, grab2Y));
    ASSERT_TRUE(Shows([&] { return true; }, 500));
    ASSERT_TRUE(m_display.release());
    ASSERT_TRUE(Shows([&] { return countEvents(m_session->records(), before2, kEventFormMove, kSecondId) == 1; }))
        << m_session->serving().Describe();
    EXPECT_TRUE(Shows([&] { return bottomRow() != plainRow; }, 5000)) << "no scroll bar";
    m_display.screenshot("mdi-scroll-bar.png");
}

} // namespace
