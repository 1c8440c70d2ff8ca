// The common properties as the server sets them (request 64) and reads them (request 3): the values kept,
// values out of range refused with their codes and the old value kept, and the client's whole reply.
#include "support/WindowDialogueSupport.h"

#include "general/ResultCodes.h"
#include "window/CWindowScrollBar.h"

namespace {

// Sends property requests as a scripted peer would and checks both the reply bytes and the state
// the window then holds. SetProperty carries the set requests: it compares the reply as a whole
// and hands back only the result code, so the tests can concentrate on codes and kept values. The
// window is registered under one id and placed anew for each test, and within a test the cases
// build on each other. Their order in the tables therefore matters.
constexpr uint32_t kWindowId = 5001;

class WindowPropertiesTest : public WindowDialogueTest {
protected:
    void SetUp() override
    {
        DialogueTest::SetUp();
        Register(window, kWindowId);
        // The numbers are left, top, width and height, so the right edge starts at 210 and the
        // bottom at 120.
        window.Place(nullptr, 10, 20, 200, 100);
    }

    // Request 64 for the window: the reply's result, the reply checked whole.
    uint32_t SetProperty(uint16_t property, const Bytes& value)
    {
        const Bytes reply = Exchange(ScriptedPeer::RequestRecord(64, int16_t(property), 0, kWindowId, value));
        // The size is tested first, because the result is read from bytes 2 to 5 below.
        if (reply.size() < 6 || reply[0] != 0 || reply[1] != 0) {
            ADD_FAILURE() << "not a reply at depth 0: " << ToHex(reply);
            // Recording the failure does not end the test, so a value is returned that none of the
            // tests expects.
            return 0xFFFFFFFF;
        }
        // The lowest byte comes first. The last byte is widened to unsigned before its shift,
        // since a byte of 0x80 or more shifted by 24 would not fit a signed int.
        const uint32_t result = reply[2] | reply[3] << 8 | reply[4] << 16 | uint32_t(reply[5]) << 24;
        // A failure carries no values; a success its two out values, none of them an out value here.
        EXPECT_EQ(reply, result != 0 ? ServerReply(0, result, {}) : ServerReply(0, 0, {0, 0})) << ToHex(reply);
        return result;
    }

    ServerWindow window;
};

TEST_F(WindowPropertiesTest, SetValuesAreKeptAndReadBack)
{
    struct Case {
        const char* what;
        uint16_t property;
        Bytes value;
        Bytes read; // the reply to request 3 with an out value of the property's format
    };
    const Case cases[] = {
        {"clipControls on", 5, BooleanValue(true), ServerReply(0, 0, {0, 0xC7, 1})},
        {"clipControls off", 5, BooleanValue(false), ServerReply(0, 0, {0, 0xC7, 0})},
        {"enabled on", 25, BooleanValue(true), ServerReply(0, 0, {0, 0xC7, 1})},
        {"enabled off", 25, BooleanValue(false), ServerReply(0, 0, {0, 0xC7, 0})},
        {"mousePointer 4", 39, IntegerValue(4), ServerReply(0, 0, {0, 0xFF, 4})},
        {"mousePointer 16, the highest", 39, IntegerValue(16), ServerReply(0, 0, {0, 0xFF, 16})},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SetProperty(c.property, c.value), 0u) << c.what;
        // The out value must name the property's own format: 4 for the mouse pointer, 7 for the
        // boolean properties.
        const uint16_t format = c.property == 39 ? 4 : 7;
        const Bytes reply =
            Exchange(ScriptedPeer::RequestRecord(3, int16_t(c.property), 0, kWindowId, Concat({{0}, OutValue(format)})));
        EXPECT_EQ(reply, c.read) << c.what << ": " << ToHex(reply);
    }
    // The last write to property 25 was false, and the mouse pointer cases after it must not have
    // changed it.
    EXPECT_FALSE(window.IsEnabledProperty());
}

TEST_F(WindowPropertiesTest, ValuesOutOfRangeAreRefusedAndTheOldValueStays)
{
    // These two accepted values are the ones that must survive the refusals, and both are checked
    // at the end.
    EXPECT_EQ(SetProperty(39, IntegerValue(4)), 0u);
    EXPECT_EQ(SetProperty(2, Concat({{4}, Le32(0x00FF00)})), 0u);
    struct Case {
        const char* what;
        uint16_t property;
        Bytes value;
        uint32_t result;
    };
    // Three kinds of refusal are covered: a value beyond the range, such as 17 where 16 is the
    // highest, a value that does not fit the present state, and a value of the wrong type. The
    // text "4" is refused even though the number 4 is valid, so texts are not converted.
    const Case cases[] = {
        {"mousePointer 17", 39, IntegerValue(17), VR_VALUE_OUT_OF_RANGE},
        {"backColor inherited without a parent", 2, Concat({{4}, Le32(0x80000000)}), VR_VALUE_OUT_OF_RANGE},
        {"dragMode 3", 9, IntegerValue(3), VR_VALUE_OUT_OF_RANGE},
        {"dragMode 2 while the window is not dragged", 9, IntegerValue(2), VR_NOT_DRAGGING},
        {"bubbleHelp without a text", 4, IntegerValue(1), VR_WRONG_PARAM_TYPE},
        {"mouseCursor without a picture", 38, IntegerValue(1), VR_WRONG_PARAM_TYPE},
        {"backBrush from an empty list", 68, ListValue({}), VR_WRONG_PARAM_TYPE},
        {"mousePointer as a text", 39, TextValue("4"), VR_WRONG_PARAM_TYPE},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SetProperty(c.property, c.value), c.result) << c.what;
    // Checked after all the cases, so neither the refused 17 nor the refused text has touched the
    // 4.
    EXPECT_EQ(window.GetMousePointerProperty(), 4u);
    EXPECT_EQ(window.GetBackColor(), 0x00FF00u);
}

TEST_F(WindowPropertiesTest, AWindowNotYetCreatedIgnoresTheMousePointer)
{
    EXPECT_EQ(SetProperty(39, IntegerValue(4)), 0u);
    window.SetCreatedFlag(false);
    // The value 9 is within the range and the answer is 0, as on success, so only the kept 4 shows
    // that it was ignored.
    EXPECT_EQ(SetProperty(39, IntegerValue(9)), 0u);
    EXPECT_EQ(window.GetMousePointerProperty(), 4u);
}

TEST_F(WindowPropertiesTest, TheGeometryPropertiesMoveAndSizeTheWindow)
{
    struct Case {
        const char* what;
        uint16_t property;
        Bytes value;
        Rect rect; // left, top, right, bottom afterwards
    };
    // Each rectangle starts from the one before. Height 120 puts the bottom at 20 + 120 = 140, and
    // width 50 the right edge at 60. Moving keeps the size: left 30 gives right 80, and top 40
    // gives bottom 160.
    const Case cases[] = {
        {"height -120 is 120", 33, Concat({{4}, Le32(uint32_t(-120))}), {10, 20, 210, 140}},
        {"width", 63, IntegerValue(50), {10, 20, 60, 140}},
        {"left", 37, IntegerValue(30), {30, 20, 80, 140}},
        {"top", 60, IntegerValue(40), {30, 40, 80, 160}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SetProperty(c.property, c.value), 0u) << c.what;
        const Rect now{window.GetLeft(), window.GetTop(), window.GetLeft() + window.GetWidthField(),
                       window.GetTop() + window.GetHeightField()};
        EXPECT_TRUE(now.left == c.rect.left && now.top == c.rect.top && now.right == c.rect.right &&
                    now.bottom == c.rect.bottom)
            << c.what;
    }
    // The server moved the window itself: no geometry notice waits for it.
    EXPECT_FALSE(m_app->GetServerConnection().GetPendingBatch().HasBatch());
}

TEST_F(WindowPropertiesTest, BubbleHelpIsKeptAndAnEmptyTextRemovesIt)
{
    EXPECT_EQ(SetProperty(4, TextValue("Saves the order")), 0u);
    ASSERT_NE(window.GetBubbleHelp(), nullptr);
    EXPECT_STREQ(window.GetBubbleHelp(), "Saves the order");
    EXPECT_EQ(SetProperty(4, TextValue("")), 0u);
    // An empty text leaves a null pointer, not an empty string, so callers must test for null.
    EXPECT_EQ(window.GetBubbleHelp(), nullptr);
}

TEST_F(WindowPropertiesTest, AnUnhandledPropertyIsLoggedAndAnswersZero)
{
    // The capture has to exist before the request, because the answer 0 does not tell an unhandled
    // property from a stored one.
    LogCapture log;
    window.SetName("okButton");
    EXPECT_EQ(SetProperty(6, IntegerValue(1)), 0u);
    EXPECT_TRUE(log.contains("Unhandled property in Window SetProperty 6 for okButton"));
}

TEST_F(WindowPropertiesTest, DisableEventsAndTransparentAreStored)
{
    EXPECT_EQ(SetProperty(7, BooleanValue(true)), 0u);
    EXPECT_TRUE(window.AreEventsDisabled());
    EXPECT_EQ(SetProperty(61, BooleanValue(true)), 0u);
    EXPECT_TRUE(window.IsTransparent());
    EXPECT_EQ(SetProperty(61, BooleanValue(false)), 0u);
    EXPECT_FALSE(window.IsTransparent());
    // Switching transparency must leave the window's position alone.
    EXPECT_EQ(window.GetLeft(), 10);
}

TEST_F(WindowPropertiesTest, ScrollPositionsClampToTheBarAndMoveTheAlignedChildren)
{
    window.SetScrollBarSetting(2);
    window.UpdateScrollBars();
    ServerWindow docked;
    // With an alignment other than 0 the child counts as docked and is carried along by the
    // scrolling.
    docked.alignment = 1;
    docked.Place(&window, 0, 0, 200, 20);
    struct Case {
        const char* what;
        uint32_t position;
        int32_t bar;
        int32_t dockedTop;
    };
    // The child starts at top 0, so its top should equal the bar's position. The request for 5000
    // is cut to 1000, and repeating it must not move the child on to 2000. Going back to 300 moves
    // it by the difference, 700.
    const Case cases[] = {
        {"beyond the maximum", 5000, 1000, 1000},
        {"the same again", 5000, 1000, 1000},
        {"back to 300", 300, 300, 300},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SetProperty(53, Concat({{4}, Le32(c.position)})), 0u) << c.what;
        EXPECT_EQ(window.GetScrollBar(1)->m_pos, c.bar) << c.what;
        // A docked child stays where it shows while the content scrolls.
        EXPECT_EQ(docked.GetTop(), c.dockedTop) << c.what;
    }
    // The server set the position itself: no notice of it goes back.
    const std::vector<ClientRecord> records = ClientRecords(FlushBody());
    // Other records may be in the flushed batch without failing the test; only command 15 is ruled
    // out.
    for (const ClientRecord& record : records)
        EXPECT_NE(record.command, 15u);
}

} // namespace
