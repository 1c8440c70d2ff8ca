// The mouse on a painter form as the server's designer hears it: a form made a painter form by property 113
// reports each press, release, move and double click on its peer as a painter event naming the control
// under the mouse, with the button, the shift state of the keys and the point; a left press and release
// is a painter click. A form that is no painter form sends its own mouse events instead. Every record
// checked whole as the server reads it.
#include "support/WindowDialogueSupport.h"

#include "FormTestSupport.h"

#include <cstring>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "cfont/CFont.h"
#include "applic/InternalEvents.h"
#include "drawkit/GuiEventRecord.h"
#include "form/CForm.h"
#include "vomos/XHeap.h"

namespace {

constexpr uint32_t kFormId = 6101;
constexpr uint32_t kBaseFrameId = 6102;
constexpr uint32_t kControlId = 6103;

constexpr int64_t kJavaShift = 64;
constexpr int64_t kJavaCtrl = 128;
constexpr int64_t kJavaLeftDown = 1024;
constexpr int64_t kJavaRightDown = 4096;
constexpr int64_t kJavaLeft = 1;
constexpr int64_t kJavaRight = 3;

const Bytes kFlush = ClientRecordBytes(31, 0, 0, {0, 0});

Bytes event(uint16_t number, uint32_t target, const Bytes& values)
{
    return ClientRecordBytes(2, number, target, values);
}

Bytes doubleValue(double value)
{
    Bytes bytes(9);
    bytes[0] = 21;
    std::memcpy(bytes.data() + 1, &value, 8);
    return bytes;
}

// The five values of a painter mouse event, then no second value.
Bytes painterValues(uint32_t id, uint32_t button, uint32_t shift, double x, double y)
{
    return Concat({{30, 5}, {62}, Le32(id), IntegerValue(button), IntegerValue(shift), doubleValue(x),
                   doubleValue(y), {0}});
}

// The object id alone, as a painter click and double click carry it.
Bytes idOnly(uint32_t id)
{
    return Concat({{0x40 | 62}, Le32(id), {0}});
}

// A left press tells the server first that the form was activated (property 116), in the same batch.
Bytes activated(const Bytes& record)
{
    return Concat({ClientRecordBytes(15, 116, kFormId, Concat({IntegerValue(0), {0}})), record});
}

// The controls of a design lie on a frame that takes no input of its own: the mouse over it goes to
// the form.
class BaseFrame : public ServerWindow {
public:
    BaseFrame() : ServerWindow(5) {}
    void Disable()
    {
        m_enabled = false;
        m_effectivelyEnabled = false;
    }
};

class PainterForm : public Marked<CForm> {
public:
    using Marked<CForm>::Marked;
};

class FormPainterTest : public WindowDialogueTest {
protected:
    void SetUp() override
    {
        DialogueTest::SetUp();
        // The mouse-down window is the calling thread's application's.
        CApplication::SetThreadApplication(m_app);
        form = new PainterForm(m_app);
        form->SetObjectId(kFormId);
        m_app->RegisterObject(form);
        form->Place(40, 30, 300, 200);
        form->SetLoadState(FORM_LOADED);
        Register(baseFrame, kBaseFrameId);
        baseFrame.Place(form, 0, 0, 200, 120);
        baseFrame.SetName("_baseFrame");
        baseFrame.Disable();
        Register(control, kControlId);
        control.Place(&baseFrame, 20, 30, 80, 25);
    }
    void TearDown() override
    {
        // The focus moves post window messages that no event queue takes here.
        for (const PostedEvent& posted : m_java->events()) {
            if (posted.id == IE_WINDOW_MESSAGE)
                vosPrivateHeap().free(reinterpret_cast<GuiEventRecord*>(static_cast<uintptr_t>(posted.data1)));
        }
        control.SetParent(nullptr, false);
        baseFrame.SetParent(nullptr, false);
        m_app->UnregisterObject(form);
        delete form;
        CApplication::SetThreadApplication(nullptr);
        WindowDialogueTest::TearDown();
        CFont::ClearCache();
    }

    // A mouse record of the form's peer at a point of its client area.
    void Mouse(uint32_t id, int64_t modifiers, int64_t button, int32_t x, int32_t y)
    {
        GuiEventRecord record{0, 0, 0, id, modifiers, button, x, y};
        form->HandleGuiEvent(record);
    }
    void MakePainterForm()
    {
        const Bytes reply = Exchange(ScriptedPeer::RequestRecord(64, 113, 0, kFormId, BooleanValue(true)));
        EXPECT_EQ(reply, ServerReply(0, 0, {0, 0}));
        EXPECT_EQ(form->GetPainterState(), uint32_t(PAINTER_BY_PROPERTY));
        // Whatever the form told the server on the way (its geometry) is not the mouse's.
        FlushBody();
    }

    PainterForm* form = nullptr;
    BaseFrame baseFrame;
    ServerWindow control{3};
};

TEST_F(FormPainterTest, IsPainterFormIsStoredAsThePainterStateAndReadBack)
{
    const Bytes readBack = Concat({{0xC0 | 7, 1}, {0}});
    EXPECT_EQ(Exchange(ScriptedPeer::RequestRecord(3, 113, 0, kFormId, Concat({OutValue(7), {0}}))),
              ServerReply(0, 0, Concat({{0xC0 | 7, 0}, {0}})));
    MakePainterForm();
    EXPECT_TRUE(form->UsesBaseFrame());
    // True again keeps the state the form has reached.
    form->SetPainterState(PAINTER_SHOWN);
    EXPECT_EQ(Exchange(ScriptedPeer::RequestRecord(64, 113, 0, kFormId, BooleanValue(true))), ServerReply(0, 0, {0, 0}));
    EXPECT_EQ(form->GetPainterState(), uint32_t(PAINTER_SHOWN));
    EXPECT_EQ(Exchange(ScriptedPeer::RequestRecord(3, 113, 0, kFormId, Concat({OutValue(7), {0}}))),
              ServerReply(0, 0, readBack));
    EXPECT_EQ(Exchange(ScriptedPeer::RequestRecord(64, 113, 0, kFormId, BooleanValue(false))), ServerReply(0, 0, {0, 0}));
    EXPECT_EQ(form->GetPainterState(), uint32_t(PAINTER_NONE));
}

TEST_F(FormPainterTest, AClickOnAControlSendsDownUpAndClickWithTheControlsId)
{
    MakePainterForm();
    // The control's client point (5, 6) is the form's (25, 36).
    std::vector<Bytes> sent = Serve(1, [&] { Mouse(501, kJavaLeftDown, kJavaLeft, 25, 36); });
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0], activated(event(65, kFormId, painterValues(kControlId, 1, 0, 25, 36))));
    EXPECT_TRUE(form->IsPressed());
    sent = Serve(2, [&] { Mouse(502, 0, kJavaLeft, 25, 36); });
    EXPECT_EQ(sent, (std::vector<Bytes>{event(67, kFormId, painterValues(kControlId, 1, 0, 25, 36)),
                                        event(68, kFormId, idOnly(kControlId))}));
    EXPECT_FALSE(form->IsPressed());
    // The control itself heard nothing.
    EXPECT_EQ(FlushBody(), Bytes{});
}

TEST_F(FormPainterTest, EachMouseMessageIsItsPainterEventWithButtonShiftAndPoint)
{
    MakePainterForm();
    struct Case {
        const char* what;
        uint32_t id;
        int64_t modifiers;
        int64_t button;
        int32_t x, y;
        std::vector<Bytes> records;
    };
    const Case cases[] = {
        {"a double click names only the control", 508, kJavaLeftDown, kJavaLeft, 25, 36,
         {event(64, kFormId, idOnly(kControlId))}},
        {"a right press with Shift", 501, kJavaRightDown | kJavaShift, kJavaRight, 25, 36,
         {event(65, kFormId, painterValues(kControlId, 2, 1, 25, 36))}},
        {"a right release with Ctrl: no click", 502, kJavaCtrl, kJavaRight, 25, 36,
         {event(67, kFormId, painterValues(kControlId, 2, 2, 25, 36))}},
        {"a double click beside the control names the frame under it", 508, kJavaLeftDown, kJavaLeft, 150, 100,
         {event(64, kFormId, idOnly(kBaseFrameId))}},
        {"a left press with Shift and Ctrl outside the frame names the form", 501,
         kJavaLeftDown | kJavaShift | kJavaCtrl, kJavaLeft, 250, 150,
         {activated(event(65, kFormId, painterValues(kFormId, 1, 3, 250, 150)))}},
        {"its release clicks the form", 502, 0, kJavaLeft, 250, 150,
         {event(67, kFormId, painterValues(kFormId, 1, 0, 250, 150)), event(68, kFormId, idOnly(kFormId))}},
    };
    for (const Case& c : cases) {
        const std::vector<Bytes> sent = Serve(c.records.size(), [&] { Mouse(c.id, c.modifiers, c.button, c.x, c.y); });
        EXPECT_EQ(sent, c.records) << c.what;
    }
    // A move waits in the batch, naming the button held.
    Mouse(503, kJavaLeftDown, 0, 30, 40);
    EXPECT_EQ(FlushBody(), Concat({event(66, kFormId, painterValues(kControlId, 1, 0, 30, 40)), kFlush}));
}

TEST_F(FormPainterTest, AFormThatIsNoPainterFormSendsItsOwnMouseEvents)
{
    const std::vector<Bytes> sent = Serve(4, [&] {
        Mouse(501, kJavaLeftDown, kJavaLeft, 25, 36);
        Mouse(502, 0, kJavaLeft, 25, 36);
        Mouse(508, kJavaLeftDown, kJavaLeft, 25, 36);
    });
    // Each record: command, option, flags, target, depth, then its whole length.
    std::vector<std::pair<uint8_t, uint16_t>> records;
    for (const Bytes& body : sent) {
        for (std::size_t at = 0; at + 13 <= body.size();) {
            records.emplace_back(body[at], uint16_t(body[at + 1] | body[at + 2] << 8));
            const uint32_t length = body[at + 9] | body[at + 10] << 8 | body[at + 11] << 16 | uint32_t(body[at + 12]) << 24;
            ASSERT_GE(length, 13u);
            at += length;
        }
    }
    // The form's activation, then its mouseDown, mouseUp, click and dblClick: no painter event.
    EXPECT_EQ(records, (std::vector<std::pair<uint8_t, uint16_t>>{{15, 116}, {2, 18}, {2, 22}, {2, 4}, {2, 7}}));
}

} // namespace
