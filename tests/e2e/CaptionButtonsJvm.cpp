// The real vornpg shows an MDI frame with a child that draws its own frame, and a form drawn with the
// server's form skin: a user clicks their caption buttons (maximise, restore, close, each acting on the
// release over the button it was pressed on, a close asking the server first), and opens the system menu
// from the icon and from the keyboard (Alt+- the child's, Alt+Space the form's), where Escape closes it
// without a command and a mnemonic runs one; a window menu's standard commands tile and cascade the
// children in the client.
#include "FormScreen.h"
#include "ScreenSkins.h"

#include <algorithm>
#include <array>

namespace {

using namespace formscreen;

constexpr uint32_t kFrameId = 7201;
constexpr uint32_t kChildId = 7202;
constexpr uint32_t kSecondChildId = 7203;
constexpr int16_t kFrameWidth = 480;
constexpr int16_t kFrameHeight = 340;
constexpr int16_t kChildWidth = 240;
constexpr int16_t kChildHeight = 140;
constexpr uint32_t kFrameBack = 0x00C0C0C0;
constexpr int32_t kFrameBackRgb = 0xC0C0C0;
constexpr uint32_t kChildBack = 0x0060D090;  // 0x00BBGGRR
constexpr int32_t kChildBackRgb = 0x90D060;
constexpr uint8_t kUnloadQuestion = 51;
// The small icon's width and the room the plain frame leaves before it.
constexpr int kIconRoom = 16 + 7;

FormSpec frameForm(const Bytes& menu = {})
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
    form.menu = menu;
    return form;
}

FormSpec childForm(uint32_t id = kChildId)
{
    FormSpec form;
    form.objectId = id;
    form.clientWidth = kChildWidth;
    form.clientHeight = kChildHeight;
    form.backColor = kChildBack;
    form.borderStyle = 2;
    // A control box, enabled, a maximise box, an MDI child, a minimise box; of the frame.
    form.flags = 0x0002 | 0x0004 | 0x0010 | 0x0020 | 0x0040;
    form.header = {{20, 4, kFrameId}};
    form.caption = "Customer";
    return form;
}

class CaptionButtonsOnScreen : public FormOnScreen {
protected:
    void ShowFrameAndChild(const Bytes& menu = {}, bool second = false)
    {
        ASSERT_TRUE(m_session->Start());
        ClientServing& serving = m_session->serving();
        const auto send = [&](const Bytes& body) {
            ASSERT_TRUE(m_session->Send(body, 1));
            ASSERT_EQ(serving.Last(), ServerReply(1, 0)) << serving.Describe() << m_session->output();
        };
        send(CreateFormRequest(1, FormSession::kApplicationId, FormRecord(frameForm(menu))));
        send(SetPropertyRequest(1, kFrameId, 62, BooleanValue(true)));
        send(CreateFormRequest(1, FormSession::kApplicationId, FormRecord(childForm())));
        send(ShowFormRequest(1, kChildId, false));
        if (second) {
            send(CreateFormRequest(1, FormSession::kApplicationId, FormRecord(childForm(kSecondChildId))));
            send(ShowFormRequest(1, kSecondChildId, false));
        }
        ASSERT_TRUE(m_session->peer().SendBody(ServerReply(1, 0)));
        std::array<int16_t, 8> frame{};
        ASSERT_TRUE(Shows([&] { return findGeometry(m_session->records(), kFrameId, &frame); }));
        ASSERT_TRUE(Shows([&] { return findGeometry(m_session->records(), kChildId, &m_child); }));
        m_origin = ClientPlace{frame[2] + frame[6], frame[3] + frame[7]};
        ASSERT_TRUE(ShowsPixel(m_origin.x + kFrameWidth - 3, m_origin.y + kFrameHeight - 3, kFrameBackRgb));
        ASSERT_TRUE(ShowsPixel(childLeft() + m_child[6] + kChildWidth / 2, childTop() + m_child[7] + kChildHeight / 2,
                               kChildBackRgb));
    }
    int childLeft() const { return m_origin.x + m_child[2]; }
    int childTop() const { return m_origin.y + m_child[3]; }
    int childRight() const { return childLeft() + m_child[4]; }
    // The caption bar: below the border, as high as the client origin leaves it.
    int captionMiddle() const { return childTop() + (m_child[6] + m_child[7]) / 2; }
    int captionHeight() const { return m_child[7] - m_child[6]; }
    // The caption buttons from the right: close as wide as the caption, maximise and minimise six less.
    int closeX() const { return childRight() - captionHeight() / 2; }
    int maximiseX() const { return childRight() - captionHeight() - (captionHeight() - 6) / 2; }
    int iconX() const { return childLeft() + kIconRoom / 2; }

    // The child maximised covers the frame's client to its far corner.
    bool Maximised() const
    {
        return m_display.pixel(m_origin.x + kFrameWidth - 20, m_origin.y + kFrameHeight - 20) == kChildBackRgb;
    }
    bool Normal() const
    {
        return m_display.pixel(m_origin.x + kFrameWidth - 20, m_origin.y + kFrameHeight - 20) == kFrameBackRgb;
    }
    // The client served for a while, so that a wrong reaction would have shown.
    void Settle() { Shows([] { return false; }, 600); }
    int UnloadQuestions(size_t from, uint32_t form = kChildId) const
    {
        int count = 0;
        const std::vector<Bytes> records = m_session->records();
        for (size_t i = from; i < records.size(); ++i) {
            const Bytes& r = records[i];
            count += r.size() >= 8 && r[0] == kUnloadQuestion &&
                     uint32_t(r[4] | r[5] << 8 | r[6] << 16 | uint32_t(r[7]) << 24) == form;
        }
        return count;
    }
    // How many pixels of the rectangle show the colour.
    int Count(int x, int y, int width, int height, int32_t rgb) const
    {
        const std::vector<int32_t> pixels = m_display.capture(x, y, width, height);
        return int(std::count(pixels.begin(), pixels.end(), rgb));
    }
    // The area below the child's icon, where its system menu opens, covered by something else than the
    // child's client.
    bool MenuBelowIcon() const
    {
        return Count(childLeft() + m_child[6] + 6, childTop() + m_child[7] + 4, 60, 30, kChildBackRgb) == 0;
    }

    std::array<int16_t, 8> m_child{};
    ClientPlace m_origin;
};

TEST_F(CaptionButtonsOnScreen, MaximiseAndRestoreFollowTheButtonsAndCloseAsksTheServer)
{
    ShowFrameAndChild();
    if (HasFatalFailure())
        return;
    m_display.screenshot("caption-buttons.png");
    ASSERT_TRUE(Normal());
    // A press on maximise that is released elsewhere does nothing.
    ASSERT_TRUE(m_display.press(maximiseX(), captionMiddle()));
    ASSERT_TRUE(m_display.moveTo(maximiseX(), captionMiddle() + 40));
    ASSERT_TRUE(m_display.release());
    Settle();
    EXPECT_TRUE(Normal());
    // Clicked, it maximises the child over the frame's client.
    ASSERT_TRUE(m_display.click(maximiseX(), captionMiddle()));
    ASSERT_TRUE(Shows([&] { return Maximised(); })) << m_session->serving().Describe();
    m_display.screenshot("caption-buttons-maximised.png");
    // Its restore button now sits at the right of the menu bar the frame gains above its client, left of
    // its close button.
    const int barMiddle = m_origin.y + 8;
    ASSERT_TRUE(m_display.click(m_origin.x + kFrameWidth - 2 - 16 - 8, barMiddle));
    ASSERT_TRUE(Shows([&] { return Normal(); })) << "the restore button did nothing";
    const size_t from = m_session->records().size();
    ASSERT_TRUE(m_display.click(closeX(), captionMiddle()));
    EXPECT_TRUE(Shows([&] { return UnloadQuestions(from) == 1; })) << m_session->serving().Describe();
}

TEST_F(CaptionButtonsOnScreen, TheIconOpensTheSystemMenuEscapeClosesItAndAMnemonicRunsACommand)
{
    ShowFrameAndChild();
    if (HasFatalFailure())
        return;
    ASSERT_FALSE(MenuBelowIcon());
    const size_t from = m_session->records().size();
    ASSERT_TRUE(m_display.click(iconX(), captionMiddle()));
    ASSERT_TRUE(Shows([&] { return MenuBelowIcon(); })) << "no system menu";
    m_display.screenshot("system-menu-icon.png");
    ASSERT_TRUE(m_display.key("Escape"));
    ASSERT_TRUE(Shows([&] { return !MenuBelowIcon(); })) << "Escape left the menu open";
    Settle();
    EXPECT_TRUE(Normal());
    EXPECT_EQ(UnloadQuestions(from), 0);
    // Open again, "Ma&ximize" by its letter.
    ASSERT_TRUE(m_display.click(iconX(), captionMiddle()));
    ASSERT_TRUE(Shows([&] { return MenuBelowIcon(); })) << "the second press opened nothing";
    ASSERT_TRUE(m_display.key("x"));
    EXPECT_TRUE(Shows([&] { return Maximised(); })) << m_session->serving().Describe();
    m_display.screenshot("system-menu-maximised.png");
}

TEST_F(CaptionButtonsOnScreen, AltSpaceOpensTheFramesSystemMenuAndAltMinusTheChildsWhoseCloseAsksTheServer)
{
    ShowFrameAndChild();
    if (HasFatalFailure())
        return;
    // The child takes the keys.
    ASSERT_TRUE(m_display.click(childLeft() + m_child[6] + kChildWidth - 10, childTop() + m_child[7] + kChildHeight - 10));
    const size_t from = m_session->records().size();
    Settle();
    // The frame's menu opens at the top-left corner of its client, over the child.
    ASSERT_TRUE(m_display.key("alt+space"));
    ASSERT_TRUE(Shows([&] { return MenuBelowIcon(); })) << "Alt+Space opened nothing";
    m_display.screenshot("system-menu-frame.png");
    ASSERT_TRUE(m_display.key("Escape"));
    ASSERT_TRUE(Shows([&] { return !MenuBelowIcon(); })) << "Escape left the menu open";
    ASSERT_TRUE(m_display.key("alt+minus"));
    ASSERT_TRUE(Shows([&] { return MenuBelowIcon(); })) << "Alt+- opened nothing";
    m_display.screenshot("system-menu-keys.png");
    ASSERT_TRUE(m_display.key("c"));
    EXPECT_TRUE(Shows([&] { return UnloadQuestions(from) == 1; })) << m_session->serving().Describe();
}

TEST_F(CaptionButtonsOnScreen, ASkinnedFormsIconAndAltSpaceOpenItsSystemMenuAndItsCloseButtonAsksTheServer)
{
    using namespace screenskins;
    FormSpec spec = ordersForm();
    // A control box, enabled, a maximise and a minimise box, a sizable border.
    spec.flags = 0x0002 | 0x0004 | 0x0010 | 0x0040;
    spec.borderStyle = 2;
    ShowOrdersForm(false, spec);
    if (HasFatalFailure())
        return;
    const Bytes request = ScriptedPeer::RequestRecord(21, 0, 0, kFormId, Concat({BinaryValue(FrameSkinBlock()), {0}}));
    ASSERT_TRUE(m_session->Send(request, 0));
    std::array<int16_t, 8> g{};
    ASSERT_TRUE(Shows([&] { return findGeometry(m_session->records(), kFormId, &g) && g[7] == kCaption; }));
    const int left = g[2], top = g[3], right = g[2] + g[4];
    const int caption = top + kCaption / 2;
    ASSERT_TRUE(ShowsPixel(left + g[4] / 2, top + 2, int32_t(kTopRgb)));
    // The icon (the skin's top-left picture, right of the sizing edge) opens the system menu below the
    // caption, over the client; so does Alt+Space.
    const auto menuShown = [&] { return Count(left + 10, top + kCaption + 4, 60, 30, kBackRgb) == 0; };
    ASSERT_FALSE(menuShown());
    ASSERT_TRUE(m_display.click(left + 7, caption));
    ASSERT_TRUE(Shows(menuShown)) << "the icon opened nothing";
    m_display.screenshot("system-menu-skinned.png");
    ASSERT_TRUE(m_display.key("Escape"));
    ASSERT_TRUE(Shows([&] { return !menuShown(); })) << "Escape left the menu open";
    ASSERT_TRUE(m_display.key("alt+space"));
    ASSERT_TRUE(Shows(menuShown)) << "Alt+Space opened nothing";
    ASSERT_TRUE(m_display.key("Escape"));
    ASSERT_TRUE(Shows([&] { return !menuShown(); })) << "Escape left the menu open";

    // The close button asks the server. (Maximising a top-level form is the window manager's, which
    // these displays do not run.)
    const size_t from = m_session->records().size();
    ASSERT_TRUE(m_display.click(right - kButton / 2, caption));
    EXPECT_TRUE(Shows([&] { return UnloadQuestions(from, kFormId) == 1; })) << m_session->serving().Describe();
}

TEST_F(CaptionButtonsOnScreen, TheWindowMenusStandardCommandsTileAndCascadeTheChildrenWithoutAskingTheServer)
{
    const Bytes menu = MenuSection({
        {.level = 1, .events = 1, .hasSubItems = true, .name = "mnuWindow", .caption = "&Window"},
        {.level = 2, .standardCommand = 2, .events = 1, .name = "mnuCascade", .caption = "&Cascade"},
        {.level = 2, .standardCommand = 5, .events = 1, .name = "mnuTile", .caption = "Tile &Vertically"},
    });
    ShowFrameAndChild(menu, true);
    if (HasFatalFailure())
        return;
    std::array<int16_t, 8> second{};
    ASSERT_TRUE(findGeometry(m_session->records(), kSecondChildId, &second));
    // The bar sits above the client now: the children's places are measured from the client's corner.
    ASSERT_TRUE(m_display.click(childLeft() + m_child[6] + kChildWidth - 10, childTop() + m_child[7] + kChildHeight - 10));
    Settle();
    const size_t from = m_session->records().size();
    ASSERT_TRUE(m_display.key("alt+w"));
    Settle();
    m_display.screenshot("window-menu.png");
    ASSERT_TRUE(m_display.key("v"));
    // Down the client: the active (second) child on the left half, the first on the right half.
    std::array<int16_t, 8> first{};
    ASSERT_TRUE(Shows([&] {
        return findGeometry(m_session->records(), kSecondChildId, &second) &&
               findGeometry(m_session->records(), kChildId, &first) && second[2] == 0 && first[2] > 0;
    })) << m_session->serving().Describe();
    EXPECT_EQ(first[2], second[4]);
    EXPECT_EQ(first[3], 0);
    EXPECT_EQ(second[3], 0);
    EXPECT_EQ(first[5], second[5]);
    m_display.screenshot("window-menu-tiled.png");
    // Cascade: the first child (bottom of the order) at the corner, the second one step further.
    ASSERT_TRUE(m_display.key("alt+w"));
    Settle();
    ASSERT_TRUE(m_display.key("c"));
    ASSERT_TRUE(Shows([&] {
        return findGeometry(m_session->records(), kSecondChildId, &second) &&
               findGeometry(m_session->records(), kChildId, &first) && first[2] == 0 && second[2] > 0;
    })) << m_session->serving().Describe();
    EXPECT_EQ(second[2], second[3]);
    EXPECT_EQ(first[3], 0);
    // The commands are the client's: the server, which hears every click of these items, heard only the
    // two openings of the menu.
    EXPECT_EQ(countEvents(m_session->records(), from, 33, kFrameId), 2);
    m_display.screenshot("window-menu-cascaded.png");
}

} // namespace
