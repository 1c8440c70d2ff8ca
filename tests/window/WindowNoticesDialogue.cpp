// What a window tells the server by itself: property-change notices of each value type, the scroll
// notices 52 and 53 with event 27, key events, and the geometry notice 33 only when the geometry changed
// and never for a change the server made; every record checked whole as the server reads it.
#include "support/WindowDialogueSupport.h"

#include "RecordingFormServices.h"

#include "datastrm/CWriteDataStream.h"
#include "general/KeyState.h"
#include "applic/AppModalState.h"
#include "applic/InternalEvents.h"
#include "drawkit/GuiEventRecord.h"
#include "general/ResultCodes.h"
#include "vomos/XHeap.h"
#include "vomutil/DskParam.h"
#include "window/CWindowScrollBar.h"
#include "window/WindowPeers.h"

#include <cstring>

namespace {

// Makes a window act on its own and compares the bytes it sends with records built by hand.
// Notices that need no answer gather in the connection's pending batch, which a test reads with
// FlushBody or finds empty with HasBatch. Events that wait for the server need ServeOneReply set
// up before the call, and its buffer then holds everything sent in that exchange. The derived
// fixtures add scroll bars, a reset of the modifier keys and a builder for geometry notices. Tests
// with several rows share one window, so some rows start from what the row before left.
constexpr uint32_t kWindowId = 5201;
constexpr uint32_t kOtherId = 5202;

// Copies the value's eight bytes in the machine's own order and without a type byte; the callers
// put 21 in front.
Bytes doubleBytes(double value)
{
    Bytes bytes(8);
    std::memcpy(bytes.data(), &value, 8);
    return bytes;
}

// A property change is request 15 with the property as its option. The closing 0 is the absent
// second value, so callers pass the first value alone, with its type byte.
Bytes notice(uint16_t property, const Bytes& value, uint32_t target = kWindowId)
{
    return ClientRecordBytes(15, property, target, Concat({value, {0}}));
}

// The batch's request 31 that the flush appends, at the end of every flushed body.
const Bytes kFlush = ClientRecordBytes(31, 0, 0, {0, 0});

// Two registered windows, of which the first is placed at 10, 20 with size 200 by 100. Placing it
// must leave no notice waiting, because the tests compare the complete flushed body or expect an
// empty batch. The parent is neither registered nor placed here; tests that need a parent or a
// form set it up themselves.
class WindowNoticesTest : public WindowDialogueTest {
protected:
    void SetUp() override
    {
        DialogueTest::SetUp();
        Register(window, kWindowId);
        window.Place(nullptr, 10, 20, 200, 100);
        Register(other, kOtherId);
    }

    // Declared first, so that it goes last: a window leaves its parent as it goes.
    ServerWindow parent;
    ServerWindow window;
    ServerWindow other;
};

TEST_F(WindowNoticesTest, EachNoticeCarriesOneValueOfItsType)
{
    struct Case {
        const char* what;
        // A plain function pointer is enough because the lambdas capture nothing; the windows
        // reach them as arguments.
        void (*send)(ServerWindow& window, const CWindow* other);
        Bytes record;
    };
    // An integer takes the shortest form: 7 fits type 63 with one byte, while 70000 needs type 4
    // with four bytes. A boolean is reduced to 0 or 1, so 5 goes as 1. A missing window is still
    // sent, with id 0. The handle goes as type 42 with eight bytes, lowest first, and the 50
    // passed in is ignored for property 36.
    const Case cases[] = {
        {"integer", [](ServerWindow& w, const CWindow*) { w.NotifyPropertyChangeInteger(1816, 70000); },
         notice(1816, Concat({{4}, Le32(70000)}))},
        {"small integer", [](ServerWindow& w, const CWindow*) { w.NotifyPropertyChangeInteger(1816, 7); },
         notice(1816, {63, 7})},
        {"boolean of a non-zero value", [](ServerWindow& w, const CWindow*) { w.NotifyPropertyChangeBoolean(1818, 5); },
         notice(1818, {7, 1})},
        {"string", [](ServerWindow& w, const CWindow*) { w.NotifyPropertyChangeString(1822, "Oslo"); },
         notice(1822, TextValue("Oslo"))},
        {"real", [](ServerWindow& w, const CWindow*) { w.NotifyPropertyChangeReal(1825, 12.5); },
         notice(1825, Concat({{21}, doubleBytes(12.5)}))},
        {"another window", [](ServerWindow& w, const CWindow* o) { w.NotifyPropertyChangeObject(67, o); },
         notice(67, Concat({{uint8_t(1 << 6 | 62)}, Le32(kOtherId)}))},
        {"no window", [](ServerWindow& w, const CWindow*) { w.NotifyPropertyChangeObject(67, nullptr); },
         notice(67, Concat({{uint8_t(1 << 6 | 62)}, Le32(0)}))},
        {"hwnd goes as property 36 whatever is asked", [](ServerWindow& w, const CWindow*) { w.NotifyHwndChange(50, 0x1122334455667788); },
         notice(36, {42, 0x88, 0x77, 0x66, 0x55, 0x44, 0x33, 0x22, 0x11})},
    };
    // The flush empties the batch, so each row is compared with its own record and the closing
    // request 31 alone.
    for (const Case& c : cases) {
        c.send(window, &other);
        EXPECT_EQ(FlushBody(), Concat({c.record, kFlush})) << c.what;
    }
}

TEST_F(WindowNoticesTest, NoNoticeWithoutServerIdFormOrWhileDestroyed)
{
    struct Case {
        const char* what;
        void (*prepare)(ServerWindow& window);
    };
    const Case cases[] = {
        {"no server object id", [](ServerWindow& w) { w.SetObjectId(0); }},
        {"no form", [](ServerWindow& w) { w.hasForm = false; }},
        {"being destroyed", [](ServerWindow& w) { w.SetDestroyingFlag(true); }},
    };
    for (const Case& c : cases) {
        // A fresh window for each row, hiding the fixture's, so one row's obstacle cannot be what
        // silences the next.
        ServerWindow window;
        window.SetApplication(m_app);
        window.SetObjectId(kWindowId + 50);
        c.prepare(window);
        window.NotifyPropertyChangeInteger(1816, 1);
        window.SetDestroyingFlag(false);
        EXPECT_FALSE(m_app->GetServerConnection().GetPendingBatch().HasBatch()) << c.what;
    }
    // A form being unloaded tells nothing more of itself or its windows.
    RecordingFormServices forms;
    // The fixture's window has an id and a form and would send this notice otherwise, so the
    // unloading flag is the one thing that holds it back.
    forms.unloading = true;
    window.NotifyPropertyChangeInteger(1816, 1);
    EXPECT_FALSE(m_app->GetServerConnection().GetPendingBatch().HasBatch());
}

TEST_F(WindowNoticesTest, AnMdiChildGoingWithoutASiblingToTakeOverActivatesItsFrame)
{
    RecordingFormServices forms;
    forms.mdiChild = &other;
    forms.mdiFrame = &window;
    // The list holds just the form that is going, so there is no sibling to activate and the frame
    // is the answer.
    forms.forms = {&other};
    EXPECT_EQ(ActivateNextForm(&other, false), &window);
    const Bytes body = FlushBody();
    const Bytes activated = notice(116, {63, 1});
    // Guards the slice below. Only the start of the body is compared, since at least the flush
    // record follows the notice.
    ASSERT_GE(body.size(), activated.size());
    EXPECT_EQ(Bytes(body.begin(), body.begin() + static_cast<std::ptrdiff_t>(activated.size())), activated);
}

TEST_F(WindowNoticesTest, DragEventsNameTheDraggedWindowAndThePoint)
{
    // The point's whole numbers travel as doubles, type 21.
    const Bytes x = Concat({{21}, doubleBytes(3)});
    const Bytes y = Concat({{21}, doubleBytes(4)});
    const Bytes dragged = Concat({{62}, Le32(kOtherId)});
    // A drag-over whose state is 1 waits in the batch.
    window.FireDragOver(&other, Java::Point{3, 4}, 1);
    // Type 30 opens a list and the next byte counts its values: four here with the drag state,
    // three for the drop, which has no state.
    EXPECT_EQ(FlushBody(), Concat({ClientRecordBytes(2, 9, kWindowId, Concat({{30, 4}, dragged, x, y, {63, 1}, {0}})),
                                   kFlush}));
    // The drop waits for the server's answer.
    Bytes sent;
    // The reply has to be ready before the drop is fired, because that call does not return until
    // it has been answered.
    ServeOneReply(&sent);
    window.FireDragDrop(&other, Java::Point{3, 4});
    EXPECT_TRUE(ScriptPassed());
    EXPECT_EQ(sent, ClientRecordBytes(2, 36, kWindowId, Concat({{30, 3}, dragged, x, y, {0}}))) << ToHex(sent, 100);
    // A dragged window the server does not know raises nothing.
    ServerWindow unknown;
    window.FireDragOver(&unknown, Java::Point{3, 4}, 1);
    window.FireDragDrop(&unknown, Java::Point{3, 4});
    EXPECT_FALSE(m_app->GetServerConnection().GetPendingBatch().HasBatch());
}

TEST_F(WindowNoticesTest, DeferredEventsArePostedUnlessARequestOrTheWindowHoldsThem)
{
    // PostDeferredEvent runs here without a dispatch around it, so the test names the thread's
    // application itself and takes it back at the end.
    CApplication::SetThreadApplication(m_app);
    struct Case {
        const char* what;
        uint32_t event;
        uint32_t countedRequests;
        bool eventsDisabled;
        bool formEventsDisabled;
        bool formModalDisabled;
        bool posted;
    };
    // A running request holds back a click but lets events 12 and 17 through. Disabled events of
    // the window or its form hold back a click, and a form disabled by a modal run stops even
    // event 12.
    const Case cases[] = {
        {"a click", 4, 0, false, false, false, true},
        {"a click while a request runs", 4, 1, false, false, false, false},
        {"gotFocus while a request runs", 12, 1, false, false, false, true},
        {"lostFocus while a request runs", 17, 1, false, false, false, true},
        {"a click of a window whose events are disabled", 4, 0, true, false, false, false},
        {"a click in a form whose events are disabled", 4, 0, false, true, false, false},
        {"gotFocus in a form a modal run disabled", 12, 0, false, false, true, false},
    };
    window.formOf = &parent;
    // The modal state knows a form by its window id, so the parent needs one of its own before
    // AddModalDisabled can name it.
    parent.SetWindowId(kWindowId + 100);
    // Property 7 true means that events are disabled. Each row sets it on both windows, on or off,
    // so nothing carries over from the row before.
    const auto setEventsDisabled = [](ServerWindow& w, bool on) {
        DskParam disabled;
        disabled.header = {DSK_FMT_BOOLEAN, 0, 0};
        disabled.body.boolean = on ? 1 : 0;
        w.SetProperty(7, &disabled);
    };
    for (const Case& c : cases) {
        m_app->SetCountedRequestDepth(c.countedRequests);
        setEventsDisabled(window, c.eventsDisabled);
        setEventsDisabled(parent, c.formEventsDisabled);
        uint32_t cleared = 0;
        // Drains what an earlier row disabled; the call returns false once no entry is left.
        while (m_app->GetModalState().TakeDisabledAtDepth(&cleared)) {
        }
        if (c.formModalDisabled)
            m_app->GetModalState().AddModalDisabled(parent.GetWindowId());
        // The recorder keeps earlier events, so a row is judged by growth: one more event if it
        // posts, none if it does not.
        const std::size_t before = m_java->events().size();
        window.PostDeferredEvent(c.event);
        const std::vector<PostedEvent> events = m_java->events();
        ASSERT_EQ(events.size(), before + (c.posted ? 1 : 0)) << c.what;
        if (!c.posted)
            continue;
        const PostedEvent& posted = events.back();
        EXPECT_EQ(posted.id, IE_WINDOW_MESSAGE) << c.what;
        // The event carries the record's address as a number. Nothing dispatches it here, so the
        // test owns the record and gives it back to the private heap below.
        auto* record = reinterpret_cast<GuiEventRecord*>(static_cast<uintptr_t>(posted.data1));
        ASSERT_NE(record, nullptr);
        // The window's own message raises the event when it arrives.
        EXPECT_EQ(record->id, 8026u) << c.what;
        EXPECT_EQ(record->param1, int64_t(c.event)) << c.what;
        vosPrivateHeap().free(record);
    }
    m_app->SetCountedRequestDepth(0);
    // The last row left the form in the modal state, so it is drained once more after the loop.
    uint32_t cleared = 0;
    while (m_app->GetModalState().TakeDisabledAtDepth(&cleared)) {
    }
    window.formOf = nullptr;
    CApplication::SetThreadApplication(nullptr);
}

// Setting 3 gives the window both bars, but they appear only with UpdateScrollBars. The asserts
// stop a test before its body runs, since the bodies use the bars' records without a null check.
class WindowScrollTest : public WindowNoticesTest {
protected:
    void SetUp() override
    {
        WindowNoticesTest::SetUp();
        window.SetScrollBarSetting(3);
        window.UpdateScrollBars();
        ASSERT_TRUE(window.HasVertScrollBar());
        ASSERT_TRUE(window.HasHorzScrollBar());
    }
};

TEST_F(WindowScrollTest, AScrollNotifiesThePositionAndRaisesScrolled)
{
    struct Case {
        const char* what;
        int32_t bar;
        int32_t code;
        int32_t position;
        int32_t lines;
        int32_t expected;
    };
    // The positions run on from row to row. Vertically, ten lines of 20 would be 200 but are held
    // to the large change, so 0 becomes 100; then 100 - 20 = 80, 80 + 100 = 180, 4000 is cut to
    // the maximum 1000, and the top gives 0. Horizontally, the bottom gives 1000 and a page up
    // 900.
    const Case cases[] = {
        {"ten lines down move by the large change, not 200", 1, 1, 0, 10, 100},
        {"one line up", 1, 0, 0, 1, 80},
        {"page down", 1, 3, 0, 1, 180},
        {"thumb track beyond the maximum", 1, 5, 4000, 1, 1000},
        {"top", 1, 6, 0, 1, 0},
        {"horizontal bottom", 0, 7, 0, 1, 1000},
        {"horizontal page up", 0, 2, 0, 1, 900},
    };
    for (const Case& c : cases) {
        Bytes sent;
        ServeOneReply(&sent);
        window.HandleScroll(c.bar, c.code, c.position, c.lines);
        EXPECT_TRUE(ScriptPassed()) << c.what;
        const uint16_t property = c.bar == 0 ? 52 : 53;
        // The position notice needs no answer of its own and travels ahead of event 27 in the same
        // message, so one scripted reply serves both. Bar 0 pairs property 52 with event value 1,
        // bar 1 pairs 53 with 2.
        const Bytes expected = Concat({notice(property, IntegerValue(uint32_t(c.expected))),
                                       ClientRecordBytes(2, 27, kWindowId, Concat({IntegerValue(c.bar == 0 ? 1 : 2), {0}}))});
        EXPECT_EQ(sent, expected) << c.what << ": " << ToHex(sent, 200);
        EXPECT_EQ(window.GetScrollBar(c.bar)->m_pos, c.expected) << c.what;
    }
}

TEST_F(WindowScrollTest, ScrollsThatChangeNothingSendNothing)
{
    struct Case {
        const char* what;
        int32_t code;
    };
    const Case cases[] = {
        {"thumb position (4)", 4},
        {"line up at the minimum", 0},
        {"an unknown code", 8},
    };
    for (const Case& c : cases) {
        // Position 500 is passed with each code, so a bar that wrongly took it over would stand at
        // 500 instead of 0.
        window.HandleScroll(1, c.code, 500, 1);
        EXPECT_FALSE(m_app->GetServerConnection().GetPendingBatch().HasBatch()) << c.what;
        EXPECT_EQ(window.GetScrollBar(1)->m_pos, 0) << c.what;
    }
}

TEST_F(WindowScrollTest, TakingABarAwayScrollsTheContentBackAndKeepsTheRecord)
{
    ServerWindow docked;
    docked.alignment = 1;
    docked.Place(&window, 0, 0, 200, 20);
    Bytes sent;
    ServeOneReply(&sent);
    // One page down moves the bar from 0 to 100, and the top of the aligned child follows to 100.
    window.HandleScroll(1, 3, 0, 1);
    EXPECT_TRUE(ScriptPassed());
    EXPECT_EQ(docked.GetTop(), 100);
    // Setting 1 keeps the horizontal bar alone. The vertical bar's record stays, set back to 0, so
    // a non-null GetScrollBar does not mean that the bar is shown; HasVertScrollBar tells that.
    window.SetScrollBarSetting(1);
    window.UpdateScrollBars();
    EXPECT_FALSE(window.HasVertScrollBar());
    ASSERT_NE(window.GetScrollBar(1), nullptr);
    EXPECT_EQ(window.GetScrollBar(1)->m_pos, 0);
    EXPECT_EQ(docked.GetTop(), 0);
}

// The modifier mask is set through a free function and lives outside the fixture, so it is cleared
// here or it would reach the next test.
class WindowKeysTest : public WindowNoticesTest {
protected:
    void TearDown() override
    {
        SetJavaModifierMask(0);
        WindowNoticesTest::TearDown();
    }
};

TEST_F(WindowKeysTest, KeyEventsCarryTheKeyAndTheShiftState)
{
    SetJavaModifierMask(JAVA_SHIFT_DOWN_MASK | JAVA_CTRL_DOWN_MASK);
    struct Case {
        const char* what;
        uint32_t event;
        Bytes values;
    };
    // The key travels as an in-out value (usage mode 2).
    const Case cases[] = {
        {"keyDown with Shift and Ctrl", 13, Concat({{30, 2, 0xBF, 65}, IntegerValue(3), {0}})},
        {"keyPress is the key alone", 14, Concat({{0xBF, 65}, {0}})},
        {"keyUp", 15, Concat({{30, 2, 0xBF, 65}, IntegerValue(3), {0}})},
    };
    // The plain reply carries no new key, so the variable must still hold 65 after the call. 0xBF
    // is 2 << 6 | 63, a small integer that may come back changed, and the shift state 3 stands for
    // Shift and Ctrl together.
    for (const Case& c : cases) {
        Bytes sent;
        ServeOneReply(&sent);
        uint64_t key = 65;
        EXPECT_EQ(window.FireKeyEvent(c.event, &key), 0u) << c.what;
        EXPECT_TRUE(ScriptPassed()) << c.what;
        EXPECT_EQ(sent, ClientRecordBytes(2, uint16_t(c.event), kWindowId, c.values)) << c.what << ": " << ToHex(sent);
        EXPECT_EQ(key, 65u) << c.what;
    }
}

TEST_F(WindowKeysTest, TheServerMayClearTheKey)
{
    Bytes sent;
    // The reply's first out value is the key, set to 0; no second.
    ServeOneReply(&sent, ServerReply(1, 0, {0xBF, 0, 0}));
    // Starts at 65, so the 0 checked below can only have come from the reply.
    uint64_t key = 65;
    window.FireKeyEvent(14, &key);
    EXPECT_TRUE(ScriptPassed());
    EXPECT_EQ(key, 0u);
}

class WindowGeometryTest : public WindowNoticesTest {
protected:
    // Builds request 33 with the window's eight 16-bit values as type 34. The words 16, 0 and 16
    // precede the data, 16 being the eight values at two bytes each. The order is client width and
    // height, left, top, outer width and height, client left and top.
    Bytes geometryNotice(std::initializer_list<int16_t> values)
    {
        Bytes bytes;
        for (int16_t value : values) {
            const Bytes word = Le16(uint16_t(value));
            bytes.insert(bytes.end(), word.begin(), word.end());
        }
        return ClientRecordBytes(33, 0, kWindowId, Concat({{34}, Le32(16), Le32(0), Le32(16), bytes, {0}}));
    }
};

TEST_F(WindowGeometryTest, AMoveOfTheClientsOwnIsReportedOnceWithTheWholeRecord)
{
    // SWP_NOSIZE makes the two zero sizes meaningless, so the record still says 200 by 100. The
    // second call repeats the position with a frame change and must not add a second record.
    window.SetWindowPos(30, 40, 0, 0, SWP_NOSIZE, 0);
    window.SetWindowPos(30, 40, 0, 0, SWP_NOSIZE | SWP_FRAMECHANGED, 0);
    EXPECT_EQ(FlushBody(), Concat({geometryNotice({200, 100, 30, 40, 200, 100, 0, 0}), kFlush}));
    // Unchanged since the report: nothing.
    window.SendGeometryChange(false);
    EXPECT_FALSE(m_app->GetServerConnection().GetPendingBatch().HasBatch());
}

TEST_F(WindowGeometryTest, AWaitingNoticeMovesToTheEndOfTheBatch)
{
    // Puts the geometry notice into the batch first, so that its place behind the property notice
    // can only come from the later call.
    window.SetWindowPos(30, 40, 0, 0, SWP_NOSIZE | SWP_FRAMECHANGED, 0);
    window.NotifyPropertyChangeInteger(1816, 2);
    // Unchanged since the notice, which still waits: it goes to the end.
    window.SendGeometryChange(false);
    EXPECT_EQ(FlushBody(), Concat({notice(1816, IntegerValue(2)), geometryNotice({200, 100, 30, 40, 200, 100, 0, 0}),
                                   kFlush}));
}

TEST_F(WindowGeometryTest, ChangesTheServerMadeAreNotReported)
{
    // While the server's request moves the window no notice goes, and none is left for afterwards.
    Exchange(ScriptedPeer::RequestRecord(64, 37, 0, kWindowId, IntegerValue(77)));
    // Request 64 sets property 37, the left edge, so the move did happen and the empty batch is
    // not due to a request that failed.
    EXPECT_EQ(window.GetLeft(), 77);
    EXPECT_FALSE(m_app->GetServerConnection().GetPendingBatch().HasBatch());
    window.SendGeometryChange(false);
    EXPECT_FALSE(m_app->GetServerConnection().GetPendingBatch().HasBatch());
}

TEST_F(WindowGeometryTest, AServerMoveReplacesANoticeStillWaiting)
{
    parent.Place(nullptr, 0, 0, 400, 400);
    window.Place(&parent, 10, 20, 200, 100);
    // Leaves a notice with top 40 waiting. The server's request then sets property 60, the top, to
    // 90, and the one geometry record sent must hold 90 beside the client's own left 30.
    window.SetWindowPos(30, 40, 0, 0, SWP_NOSIZE, 0);
    const Bytes body = Exchange(ScriptedPeer::RequestRecord(64, 60, 0, kWindowId, IntegerValue(90)));
    // The waiting notice gave way to a fresh one, which goes ahead of the reply in the same message.
    EXPECT_EQ(body, Concat({geometryNotice({200, 100, 30, 90, 200, 100, 0, 0}), ServerReply(0, 0, {0, 0})}))
        << ToHex(body, 200);
    // The fresh notice left with the reply, so none stays behind to be sent a second time.
    EXPECT_FALSE(m_app->GetServerConnection().GetPendingBatch().HasBatch());
}

TEST_F(WindowGeometryTest, AWindowThatAlwaysReportsSendsEvenUnchanged)
{
    // Without this flag the same call sends nothing for an unchanged window.
    window.alwaysReports = true;
    window.SendGeometryChange(false);
    EXPECT_EQ(FlushBody(), Concat({geometryNotice({200, 100, 10, 20, 200, 100, 0, 0}), kFlush}));
}

TEST_F(WindowGeometryTest, NegativeClientSizesAreReportedAsZero)
{
    // The negative client sizes -5 and -7 go out as 0, while the outer size stays 200 by 100.
    window.SetClientArea(0, 0, -5, -7);
    window.SendGeometryChange(true);
    EXPECT_EQ(FlushBody(), Concat({geometryNotice({0, 0, 10, 20, 200, 100, 0, 0}), kFlush}));
}

TEST_F(WindowGeometryTest, ABrokenRecordLengthInTheBatchStopsTheScan)
{
    struct Case {
        const char* what;
        uint32_t length;
    };
    // The search for a waiting geometry notice steps from record to record by these lengths. A
    // length of 0 would never advance, 5 would land inside the record's own header, and the large
    // one would lead beyond the batch.
    const Case cases[] = {
        {"zero", 0},
        {"shorter than a header", 5},
        {"past the end of the batch", 0x7FFFFFF0},
    };
    for (const Case& c : cases) {
        window.NotifyPropertyChangeInteger(1816, 2);
        CWriteDataReceiver* batch = m_app->GetServerConnection().GetPendingBatch().Get();
        ASSERT_NE(batch, nullptr);
        const uint32_t before = batch->GetDataLength();
        // The notice's length field, behind the message header.
        const Bytes length = Le32(c.length);
        std::memcpy(batch->Data() + 4 + 9, length.data(), 4);
        // The geometry is unchanged and no notice of it waits, so the call has nothing to add; an
        // equal length shows that the scan ended without cutting or moving anything.
        window.SendGeometryChange(false);
        EXPECT_EQ(batch->GetDataLength(), before) << c.what;
        // The batch is dropped rather than flushed because its record is damaged, and the next row
        // needs an empty one.
        m_app->GetServerConnection().GetPendingBatch().Clear();
    }
}

} // namespace
