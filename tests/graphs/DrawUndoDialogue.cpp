// drawUndo tells the server every draw property's value after the cut, in the order and forms the server
// reads them, each notice checked whole as it lies in the batch.
#include "support/WindowDialogueSupport.h"

#include <cstring>

#include "cfont/CFont.h"
#include "general/DskParamOps.h"
#include "general/ResultCodes.h"
#include "graphs/CGraphicsContext.h"

namespace {

constexpr uint32_t kWindowId = 5301;

Bytes notice(uint16_t property, const Bytes& value)
{
    return ClientRecordBytes(15, property, kWindowId, Concat({value, {0}}));
}

Bytes smallInteger(uint8_t value)
{
    return {63, value};
}

Bytes realValue(double value)
{
    Bytes bytes(9, 21);
    std::memcpy(bytes.data() + 1, &value, 8);
    return bytes;
}

const Bytes kFlush = ClientRecordBytes(31, 0, 0, {0, 0});

// The contexts take the application's default font, which stays in the font table: freed once the
// windows and applications of every test have gone.
class FontTableCleanup : public ::testing::Environment {
public:
    void TearDown() override { CFont::ClearCache(); }
};
const ::testing::Environment* const g_fontTableCleanup = ::testing::AddGlobalTestEnvironment(new FontTableCleanup);

class DrawUndoTest : public WindowDialogueTest {
protected:
    void SetUp() override
    {
        DialogueTest::SetUp();
        RegisterGraphicsContext();
        Register(window, kWindowId);
        window.Place(nullptr, 10, 20, 200, 100);
    }

    uint32_t integer(uint32_t number, uint32_t value)
    {
        DskParam p;
        MakeParamInteger(&p, value);
        return window.RunDrawingMethod(number, &p, nullptr);
    }
    uint32_t line(float x)
    {
        DskParam list;
        DskParam values[5];
        for (int k = 0; k < 4; ++k) {
            values[k].header = {DSK_FMT_FLOAT, DSK_MODE_INPUT, 0};
            values[k].body.floatValue = x + static_cast<float>(k);
        }
        MakeParamInteger(&values[4], 0);
        MakeParamListElement(&list, 0, nullptr);
        for (int k = 0; k < 5; ++k)
            list.body.list.items[k] = &values[k];
        list.body.list.count = 5;
        return window.RunDrawingMethod(GC_DRAW_LINE, &list, nullptr);
    }

    ServerWindow window;
};

TEST_F(DrawUndoTest, UndoToNothingRestoresTheInitialStateAndReportsIt)
{
    DskParam on;
    MakeParamBoolean(&on, true);
    ASSERT_EQ(window.RunDrawingMethod(GC_PROP_AUTO_REDRAW, &on, nullptr), VR_OK);
    integer(GC_PROP_DRAW_WIDTH, 3);
    ASSERT_EQ(line(1), VR_OK);  // the list starts here, with width 3
    integer(GC_PROP_DRAW_WIDTH, 7);
    integer(GC_PROP_FILL_COLOR, 0x123456);
    integer(GC_PROP_DRAW_MODE, 7);
    ASSERT_EQ(line(20), VR_OK);
    FlushBody();

    DskParam none;
    MakeParamInteger(&none, 0);
    EXPECT_EQ(window.RunDrawingMethod(GC_DRAW_UNDO, &none, nullptr), VR_OK);
    const Bytes expected = Concat({
        notice(10, smallInteger(0)), notice(11, smallInteger(0)), notice(12, {7, 0}), notice(13, {7, 0}),
        notice(14, TextValue("Arial")), notice(15, realValue(8.25)), notice(16, {7, 0}), notice(17, {7, 0}),
        notice(21, realValue(0)), notice(22, realValue(0)), notice(18, smallInteger(13)),
        notice(19, smallInteger(0)), notice(20, smallInteger(0)), notice(23, smallInteger(3)),
        notice(24, smallInteger(0)), kFlush});
    EXPECT_EQ(FlushBody(), expected);
}

// A count at or above the entries drops nothing, but the window is still told the state.
TEST_F(DrawUndoTest, UndoBeyondTheEntriesKeepsThemAndStillReports)
{
    DskParam on;
    MakeParamBoolean(&on, true);
    window.RunDrawingMethod(GC_PROP_AUTO_REDRAW, &on, nullptr);
    line(1);
    integer(GC_PROP_DRAW_WIDTH, 5);
    FlushBody();
    DskParam many;
    MakeParamInteger(&many, 9);
    EXPECT_EQ(window.RunDrawingMethod(GC_DRAW_UNDO, &many, nullptr), VR_OK);
    const Bytes body = FlushBody();
    EXPECT_NE(body.size(), kFlush.size()) << "no notices";
    const Bytes width = notice(23, smallInteger(5));
    EXPECT_NE(std::search(body.begin(), body.end(), width.begin(), width.end()), body.end());
    DskParam out;
    window.RunDrawingMethod(GC_DRAW_SIZE, nullptr, &out);
    EXPECT_EQ(out.body.integer, 2u);
}

} // namespace
