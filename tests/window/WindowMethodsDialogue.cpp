// The methods every window answers (request 65 with the method as option) and the server's other
// requests to a window: the whole reply, the window's state afterwards, and the geometry resynch that
// writes only within the server's buffer.
#include "support/WindowDialogueSupport.h"

#include "general/ResultCodes.h"

#include <cstring>

namespace {

// Sends scripted server requests to a registered window, compares the reply byte for byte, and
// then reads the window's fields to see what the request left behind. Call wraps request 65 for
// the method tests and Resynch wraps request 6 for the geometry tests; both go through Exchange,
// which hands back the client's answer. The fixtures place their windows first, because the
// expected geometry rests on those coordinates. ResynchTest extends the first fixture with a
// second registered window.
constexpr uint32_t kWindowId = 5101;
constexpr uint32_t kOtherId = 5102;

class WindowMethodsTest : public WindowDialogueTest {
protected:
    void SetUp() override
    {
        DialogueTest::SetUp();
        Register(window, kWindowId);
        window.Place(nullptr, 10, 20, 200, 100);
    }

    // The method number travels as the record's option, and the in value lies directly before the
    // out value. The default out is the single byte 0, an absent value, so a method without a
    // result needs no second argument. The target is fixed to kWindowId; a test for another target
    // builds its own record.
    Bytes Call(uint16_t method, const Bytes& in, const Bytes& out = {0})
    {
        return Exchange(ScriptedPeer::RequestRecord(65, int16_t(method), 0, kWindowId, Concat({in, out})));
    }

    // Declared first, so that it goes last: a window leaves its parent as it goes.
    ServerWindow parent;
    ServerWindow window;
};

TEST_F(WindowMethodsTest, MethodsAnswerTheirResultsAndOutValues)
{
    struct Case {
        const char* what;
        uint16_t method;
        Bytes in;
        Bytes out;
        Bytes reply;
    };
    // A value's first byte holds the type in its low six bits and the usage mode in the top two.
    // So 0xFF is 3 << 6 | 63, a small integer going out, and the byte after it is the answer 0.
    // The picture's 0xE1 is 3 << 6 | 33 with length 0, although the request names 1000.
    const Case cases[] = {
        {"GetWindowLong answers 0", 9, {0}, OutValue(4), ServerReply(0, 0, {0, 0xFF, 0})},
        {"savePropData does nothing", 43, {0}, {0}, ServerReply(0, 0, {0, 0})},
        {"SetWindowLong answers 0", 224, {0}, OutValue(4), ServerReply(0, 0, {0, 0xFF, 0})},
        {"drawSize without drawing answers 0", 94, {0}, OutValue(4), ServerReply(0, 0, {0, 0xFF, 0})},
        {"createPicture of a window that cannot paint is empty", 1,
         ListValue({BooleanValue(true), BooleanValue(true), IntegerValue(16)}), Concat({OutValue(33), Le32(1000)}),
         ServerReply(0, 0, Concat({{0}, {0xE1}, Le32(0)}))},
        {"method 0 is not a method", 0, {0}, {0}, ServerReply(0, VR_NOT_HANDLED, {})},
        {"showPropPage is not handled", 47, {0}, {0}, ServerReply(0, VR_NOT_HANDLED, {})},
        {"numbers above 315 are not methods", 316, {0}, {0}, ServerReply(0, VR_NOT_HANDLED, {})},
    };
    for (const Case& c : cases) {
        const Bytes reply = Call(c.method, c.in, c.out);
        EXPECT_EQ(reply, c.reply) << c.what << ": " << ToHex(reply);
    }
}

TEST_F(WindowMethodsTest, MoveTakesAbsoluteSizesAndSendsNoNotice)
{
    // The width goes in as -50 and must come out as 50, while the positive height 70 stays as it
    // is.
    const Bytes reply = Call(226, ListValue({IntegerValue(5), IntegerValue(6), Concat({{4}, Le32(uint32_t(-50))}),
                                             IntegerValue(70)}));
    EXPECT_EQ(reply, ServerReply(0, 0, {0, 0}));
    EXPECT_EQ(window.GetLeft(), 5);
    EXPECT_EQ(window.GetTop(), 6);
    EXPECT_EQ(window.GetWidthField(), 50);
    EXPECT_EQ(window.GetHeightField(), 70);
    EXPECT_FALSE(m_app->GetServerConnection().GetPendingBatch().HasBatch());
}

TEST_F(WindowMethodsTest, EventMappingSwitchesTheEventsBits)
{
    // The rows build on each other from an empty mask: the second can show that bit 4 is cleared
    // because the first has set it. Reordering them would weaken that check.
    window.SetEventMask(0);
    struct Case {
        const char* what;
        uint16_t method;
        Bytes in;
        uint32_t event;
        bool enabled;
    };
    const Case cases[] = {
        {"setEventMapping in other letter case", 229, ListValue({TextValue("CLICK")}), 4, true},
        {"enableEvent false clears the bit", 236, ListValue({TextValue("click"), BooleanValue(false)}), 4, false},
        {"enableEvent true sets it", 236, ListValue({TextValue("gotFocus"), BooleanValue(true)}), 12, true},
        {"an unknown name changes nothing", 229, ListValue({TextValue("noSuchEvent")}), 5, false},
        {"an event of 64 and above is ignored", 229, ListValue({TextValue("painter_DblClick")}), 63, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Call(c.method, c.in), ServerReply(0, 0, {0, 0})) << c.what;
        EXPECT_EQ(window.IsEventEnabled(c.event), c.enabled) << c.what;
    }
}

TEST_F(WindowMethodsTest, RegisterKeysKeepsTheCodesAndAnEmptyBinaryNone)
{
    // Three words and one stray byte make 13 bytes, which hold 13 / 4 = 3 keys. The last code is
    // wider than 16 bits, so a key cut to a short would show.
    Bytes codes = Concat({Le32(112), Le32(113), Le32(0x10074)});
    codes.push_back(9); // a part word at the end is no key
    EXPECT_EQ(Call(235, BinaryValue(codes)), ServerReply(0, 0, {0, 0}));
    uint16_t count = 0;
    const uint32_t* keys = window.GetRegisteredKeys(count);
    ASSERT_EQ(count, 3u);
    EXPECT_EQ(keys[0], 112u);
    EXPECT_EQ(keys[1], 113u);
    EXPECT_EQ(keys[2], 0x10074u);
    EXPECT_EQ(Call(235, BinaryValue({})), ServerReply(0, 0, {0, 0}));
    // Count still holds 3 from the first call, so the 0 below proves that the getter writes it
    // even when it returns null.
    EXPECT_EQ(window.GetRegisteredKeys(count), nullptr);
    EXPECT_EQ(count, 0u);
}

TEST_F(WindowMethodsTest, ZOrderMovesTheWindowAmongItsSiblings)
{
    parent.Place(nullptr, 0, 0, 300, 300);
    ServerWindow sibling;
    sibling.Place(&parent, 0, 0, 50, 50);
    window.Place(&parent, 100, 100, 50, 50); // on top, not overlapping the sibling
    EXPECT_EQ(Call(272, IntegerValue(0)), ServerReply(0, 0, {0, 0}));
    EXPECT_EQ(parent.GetTopChild(), &window) << "272 leaves a window no sibling covers";
    // Method 223 takes 0 for the bottom and 1 for the top. The bottom comes first because the
    // window already lies on top, where a call that did nothing would go unnoticed.
    EXPECT_EQ(Call(223, IntegerValue(0)), ServerReply(0, 0, {0, 0}));
    EXPECT_EQ(parent.GetBottomChild(), &window);
    EXPECT_EQ(Call(223, IntegerValue(1)), ServerReply(0, 0, {0, 0}));
    EXPECT_EQ(parent.GetTopChild(), &window);
}

TEST_F(WindowMethodsTest, AnUnknownRequestIsRefusedUnlessThePlaceholderOfAnUnbuiltTypeIgnoresIt)
{
    ServerWindow placeholder(33);
    placeholder.SetObjectId(kOtherId);
    placeholder.SetApplication(m_app);
    m_app->RegisterObject(&placeholder);
    struct Case {
        const char* what;
        uint32_t target;
        Bytes reply;
    };
    const Case cases[] = {
        {"a window of a type the client builds", kWindowId, ServerReply(0, VR_NOT_HANDLED, {})},
        {"the placeholder of a type it does not build", kOtherId, ServerReply(0, 0, {0, 0})},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Exchange(ScriptedPeer::RequestRecord(77, 0, 0, c.target, {0, 0})), c.reply) << c.what;
    // The placeholder is a local, so it is taken out of the application before it goes out of
    // scope.
    m_app->UnregisterObject(&placeholder);
}

TEST_F(WindowMethodsTest, DoWindowEventsRunsTheEventsOnceForZero)
{
    const Bytes reply = Exchange(ScriptedPeer::RequestRecord(10, 0, 0, kWindowId, Concat({IntegerValue(0), {0}})));
    EXPECT_EQ(reply, ServerReply(0, 0, {0, 0}));
}

class ResynchTest : public WindowMethodsTest {
protected:
    void SetUp() override
    {
        WindowMethodsTest::SetUp();
        Register(other, kOtherId);
        other.Place(nullptr, 1, 2, 30, 40);
        // The client area differs from the outer size in each number, so swapped fields in the
        // answer would show.
        other.SetClientArea(3, 4, 24, 30);
    }

    // Request 6 for the ids with an out buffer of the size: the bytes the client answered with.
    Bytes Resynch(const std::vector<uint32_t>& ids, uint32_t outSize)
    {
        Bytes idBytes;
        for (uint32_t id : ids) {
            const Bytes word = Le32(id); // native order, as the client reads it
            idBytes.insert(idBytes.end(), word.begin(), word.end());
        }
        // The filler 0xEE marks the bytes the client leaves alone; zeros would look like the
        // answer for an unknown id.
        const Bytes out(outSize, 0xEE);
        const Bytes reply = Exchange(
            ScriptedPeer::RequestRecord(6, 0, 0, kWindowId, Concat({BinaryValue(idBytes), BinaryValue(out, 2)})));
        // Byte 0, depth, result 0; no first out value; the binary as length and bytes.
        const Bytes head = Concat({ServerReply(0, 0, {0}), {0xA1}, Le32(outSize)});
        // The size is compared first, so that neither std::equal nor the cut below can run past a
        // short reply.
        if (reply.size() != head.size() + outSize || !std::equal(head.begin(), head.end(), reply.begin())) {
            // An ASSERT needs a function returning void, so the failure is recorded here and the
            // empty result makes the caller's comparison fail too.
            ADD_FAILURE() << "reply " << ToHex(reply);
            return {};
        }
        return Bytes(reply.begin() + long(head.size()), reply.end());
    }

    ServerWindow other;
};

Bytes geometry(std::initializer_list<int16_t> values)
{
    Bytes bytes;
    for (int16_t value : values) {
        const Bytes word = Le16(uint16_t(value));
        bytes.insert(bytes.end(), word.begin(), word.end());
    }
    return bytes;
}

TEST_F(ResynchTest, EachIdGetsItsGeometryWithinTheServersBuffer)
{
    // The order is client width and height, left, top, outer width and height, then client left
    // and top: eight 16-bit values, 16 bytes an entry.
    const Bytes first = geometry({200, 100, 10, 20, 200, 100, 0, 0});
    const Bytes second = geometry({24, 30, 1, 2, 30, 40, 3, 4});
    const Bytes unknown(16, 0);
    struct Case {
        const char* what;
        std::vector<uint32_t> ids;
        uint32_t outSize;
        Bytes answer;
    };
    // The answer keeps the length of the buffer sent. With 20 bytes, 20 / 16 = 1 entry is written
    // and 4 filler bytes remain; with 15 nothing is written.
    const Case cases[] = {
        {"two windows", {kWindowId, kOtherId}, 32, Concat({first, second})},
        {"an id that is not registered answers zeros", {kOtherId, 999}, 32, Concat({second, unknown})},
        {"only whole entries that fit", {kWindowId, kOtherId}, 20, Concat({first, Bytes(4, 0xEE)})},
        {"a buffer too small for one", {kWindowId}, 15, Bytes(15, 0xEE)},
        {"no ids", {}, 16, Bytes(16, 0xEE)},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Resynch(c.ids, c.outSize), c.answer) << c.what;
}

} // namespace
