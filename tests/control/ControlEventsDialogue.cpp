// A control's dialogue with the server: its events with its id first, the focus events raised after the
// handler through its own message, the ratio notices, and request 52, which takes the control's queued
// notices out of the batch before it goes. Every record checked whole as the server reads it.
#include "support/FormDialogueTest.h"

#include <cstring>
#include <functional>
#include <thread>
#include <memory>
#include <utility>
#include <vector>

#include "applic/InternalEvents.h"
#include "applic/ThreadRequests.h"
#include "controlbase/CControl.h"
#include "control/ControlRegistration.h"
#include "drawkit/GuiEventRecord.h"
#include "form/CForm.h"
#include "general/DskParamOps.h"
#include "vomos/XHeap.h"
#include "window/WindowMessages.h"

namespace {

// Drives a small control class through its dialogue with a scripted server and compares whole
// records. Events go out at once and wait for a reply, so those tests run inside Serve or
// ServeOneReply with the answers prepared; property notices collect in a batch that FlushBody or
// the reply to a request carries away. Focus changes send nothing themselves: they post a message,
// or a request to the application's thread, that raises the event later. The controls share one
// form, and one of them is nested in another so that a deletion can be seen to take its child
// along.
constexpr uint32_t kFormId = 7001;
constexpr uint32_t kControlId = 7002;
constexpr uint32_t kChildId = 7003;
constexpr uint32_t kOtherId = 7004;

const Bytes kNoValues = {0, 0};
// Closes a flushed batch that held notices; with nothing queued FlushBody gives no bytes at all,
// not this record alone.
const Bytes kFlush = ClientRecordBytes(31, 0, 0, {0, 0});

Bytes event(uint16_t number, uint32_t target, const Bytes& values = kNoValues)
{
    return ClientRecordBytes(2, number, target, values);
}

// A tag byte, then the id in four little-endian bytes: 7002 is 0x1B5A, so it reads 7E 5A 1B 00 00.
Bytes controlRef(uint32_t id)
{
    return Concat({{0x40 | 62}, Le32(id)});
}

Bytes notice(uint16_t property, const Bytes& value, uint32_t target)
{
    return ClientRecordBytes(15, property, target, Concat({value, {0}}));
}

// Nine bytes: the tag 21, then the double as it lies in memory, so the expected bytes follow the
// byte order of the machine running the test.
Bytes doubleValue(double value)
{
    Bytes bytes(9);
    bytes[0] = 21;
    std::memcpy(bytes.data() + 1, &value, 8);
    return bytes;
}

// Accepts focus so that the focus tests have a control to work on, and opens the loading flag so
// that a test can act as if its record were still being read.
class DialogueControl : public CControl {
public:
    uint32_t GetType() const override { return 1; }
    uint32_t GetDefinitionSize() override { return 90; }
    bool CanHaveFocus() override { return true; }
    void SetLoadingFlag(bool on) { m_loading = on; }
};

class ControlDialogueTest : public FormDialogueTest {
protected:
    void SetUp() override
    {
        SetUpForm(kFormId);
        control = make(kControlId, form);
        child = make(kChildId, control);
        other = make(kOtherId, form);
    }
    // Destroys here just the controls already marked for deletion or cut off from a parent; the
    // others are left to the form's teardown. This has to come before TearDownForm, while the form
    // they belong to still exists. A test that has already had a control destroyed must set its
    // pointer to null, since the loop reads through it.
    void TearDown() override
    {
        // A deleted control waits for its destruction, which the test does in its place.
        for (DialogueControl* made : {child, control, other}) {
            if (made && (made->IsDeleting() || made->GetParent() == nullptr))
                made->Destroy();
        }
        TearDownForm();
        WindowDialogueTest::TearDown();
    }
    // The owner form, the id and the place in the form's list are set before Create, so the window
    // is made for a control the form already knows.
    DialogueControl* make(uint32_t id, CWindow* parent)
    {
        auto* made = new DialogueControl();
        made->SetOwnerForm(form);
        made->SetObjectId(id);
        made->LinkInFormList();
        EXPECT_EQ(made->Create(0, "", WS_VISIBLE | 0x44000000, 10, 10, 80, 20, parent), 0u);
        return made;
    }
    DialogueControl* control = nullptr;
    DialogueControl* child = nullptr;
    DialogueControl* other = nullptr;
};

// The id goes in front of the event's own values. With none it stands alone; a single 7 makes a
// list of two, id and 7; a list of 5 and 2 becomes one flat list of three, not a list inside a
// list.
TEST_F(ControlDialogueTest, AnEventCarriesTheControlsIdBeforeItsOwnValues)
{
    DskParam seven;
    MakeParamInteger(&seven, 7);
    DskParam five;
    MakeParamInteger(&five, 5);
    DskParam two;
    MakeParamInteger(&two, 2);
    DskParam list;
    MakeParamList2(&list, &five, &two);

    std::vector<Bytes> sent = Serve({ServerReply(1)}, [&] { EXPECT_EQ(control->FireEvent(4), 0u); });
    EXPECT_EQ(sent, (std::vector<Bytes>{event(4, kControlId, Concat({controlRef(kControlId), {0}}))}));

    sent = Serve({ServerReply(1)}, [&] { EXPECT_EQ(control->FireEvent(6, &seven), 0u); });
    EXPECT_EQ(sent, (std::vector<Bytes>{event(
                        6, kControlId, Concat({{30, 2}, controlRef(kControlId), IntegerValue(7), {0}}))}));

    sent = Serve({ServerReply(1)}, [&] { EXPECT_EQ(control->FireEvent(53, &list), 0u); });
    EXPECT_EQ(sent, (std::vector<Bytes>{event(53, kControlId,
                                              Concat({{30, 3}, controlRef(kControlId), IntegerValue(5),
                                                      IntegerValue(2), {0}}))}));
    // The caller's list is as it was.
    ASSERT_EQ(list.body.list.count, 2);
    // Putting the id in front must not touch the list passed in, which still holds the caller's
    // own two items in their order.
    EXPECT_EQ(list.body.list.items[0], &five);
    EXPECT_EQ(list.body.list.items[1], &two);
}

TEST_F(ControlDialogueTest, TheFocusEventsAreRaisedAfterTheHandlerThroughTheControlsOwnMessage)
{
    std::size_t before = m_java->events().size();
    control->TakeFocus(nullptr);
    EXPECT_EQ(TakePosted(before), (std::vector<std::pair<uint32_t, int64_t>>{{WM_DEFERRED_EVENT, 12}}));
    // Already focused: nothing more.
    before = m_java->events().size();
    control->TakeFocus(nullptr);
    EXPECT_TRUE(TakePosted(before).empty());

    before = m_java->events().size();
    control->LoseFocus(other);
    EXPECT_EQ(TakePosted(before), (std::vector<std::pair<uint32_t, int64_t>>{{WM_DEFERRED_EVENT, 17}}));
    EXPECT_FALSE(control->HasFocusFlag());

    // A control whose events are held raises none.
    DskParam held;
    MakeParamBoolean(&held, true);
    // With property 7 on, the focus change still happens but posts no message. It is switched off
    // again below, before the message is delivered by hand.
    control->SetProperty(7, &held);
    before = m_java->events().size();
    control->TakeFocus(nullptr);
    EXPECT_TRUE(TakePosted(before).empty());
    FlushBody();

    // The message raises gotFocus: the form names the control first.
    MakeParamBoolean(&held, false);
    control->SetProperty(7, &held);
    // Two replies are scripted because one message raises two events, first on the form and then
    // on the control, both carrying the control's id.
    const std::vector<Bytes> sent =
        Serve({ServerReply(1), ServerReply(1)}, [&] { control->WindowProc(WM_DEFERRED_EVENT, 12, 0); });
    EXPECT_EQ(sent, (std::vector<Bytes>{event(12, kFormId, Concat({controlRef(kControlId), {0}})),
                                        event(12, kControlId, Concat({controlRef(kControlId), {0}}))}));
}

TEST_F(ControlDialogueTest, AFocusGainedOnAnotherThreadIsRaisedThroughTheApplicationsThread)
{
    const std::size_t before = m_java->events().size();
    std::thread other([this] { control->TakeFocus(nullptr); });
    // Joined before the posted events are read, so the check cannot run ahead of the other thread.
    other.join();
    const std::vector<PostedEvent> events = m_java->events();
    ASSERT_EQ(events.size(), before + 1);
    const PostedEvent& posted = events.back();
    EXPECT_EQ(posted.id, IE_APP_THREAD_REQUEST);
    EXPECT_EQ(posted.data1, 14);
    // The request carries the address of a heap block naming the window and the event. Nothing
    // handles the request in this test, so the test frees the block itself.
    auto* block = reinterpret_cast<FireWindowEventBlock*>(static_cast<uintptr_t>(posted.data2));
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(block->windowId, control->GetWindowId());
    EXPECT_EQ(block->event, 12u);
    vosPrivateHeap().free(block);
}

TEST_F(ControlDialogueTest, TheServerMayChangeOrTakeAKey)
{
    struct Case {
        const char* what;
        uint32_t event;
        uint8_t answer;
        uint64_t key;
    } cases[] = {
        {"keyDown changed", 13, 66, 66},
        {"keyDown taken", 13, 0, 0},
        {"keyUp taken", 15, 0, 0},
        {"keyPress changed", 14, 97, 97},
        {"keyPress taken", 14, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Bytes sent;
        // The first out value is the list of the control's id and the key the server left.
        ServeOneReply(&sent, ServerReply(1, 0, Concat({{30, 2}, controlRef(kControlId), {0xBF, c.answer}, {0}})));
        // The handler gets the key by address and overwrites it with the server's answer: 65 goes
        // in, and an answer of 66 leaves 66, while 0 means the key was taken.
        uint64_t key = 65;
        if (c.event == 13)
            control->OnKeyDown(&key);
        else if (c.event == 15)
            control->OnKeyUp(&key);
        else
            control->OnChar(&key);
        EXPECT_TRUE(ScriptPassed());
        // keyPress sends the id and the key; keyDown and keyUp add a third value, 0 here, so their
        // list counts three.
        const Bytes values = c.event == 14 ? Concat({{30, 2}, controlRef(kControlId), {0xBF, 65}, {0}})
                                           : Concat({{30, 3}, controlRef(kControlId), {0xBF, 65}, IntegerValue(0), {0}});
        EXPECT_EQ(sent, event(uint16_t(c.event), kControlId, values)) << ToHex(sent);
        EXPECT_EQ(key, c.key);
    }
}

TEST_F(ControlDialogueTest, ARatioIsToldOnlyOnceTheFormAndTheControlHaveLoaded)
{
    control->SetWidthRatio(0.25);
    control->SetHeightRatio(0.5);
    EXPECT_EQ(FlushBody(), Concat({notice(78, doubleValue(0.25), kControlId), notice(77, doubleValue(0.5), kControlId),
                                   kFlush}));
    // The same ratio again tells nothing.
    control->SetWidthRatio(0.25);
    EXPECT_EQ(FlushBody(), Bytes{});

    // The form's loading and the control's own loading are tried one at a time, since either is
    // enough to silence the notice. The flush comes after both have ended and is still empty, so
    // the notices are dropped, not put off, though the new ratios are kept.
    form->SetLoadingControls(true);
    control->SetWidthRatio(0.75);
    form->SetLoadingControls(false);
    control->SetLoadingFlag(true);
    control->SetHeightRatio(0.125);
    control->SetLoadingFlag(false);
    EXPECT_EQ(FlushBody(), Bytes{});
    EXPECT_EQ(control->GetWidthRatio(), 0.75);
    EXPECT_EQ(control->GetHeightRatio(), 0.125);
}

TEST_F(ControlDialogueTest, RequestFiftyTwoTakesTheControlsQueuedNoticesOutBeforeItGoes)
{
    control->NotifyPropertyChangeInteger(1816, 5);
    child->NotifyPropertyChangeInteger(1816, 6);
    other->NotifyPropertyChangeInteger(1816, 7);
    // Without a waiting batch the missing notices below would prove nothing.
    ASSERT_TRUE(m_app->GetServerConnection().GetPendingBatch().HasBatch());

    // Of the queued values 5, 6 and 7, the first two belong to the control and its child and are
    // withdrawn; 7 belongs to the sibling and travels ahead of the reply.
    const Bytes reply = Exchange(ScriptedPeer::RequestRecord(52, 0, 0, kControlId, kNoValues));
    // Only the other control's notice goes, with the reply.
    EXPECT_EQ(reply, Concat({notice(1816, {63, 7}, kOtherId), ServerReply(0, 0, {0, 0})})) << ToHex(reply);
    // The control and the window inside it are destroyed once the request's handler has returned.
    m_app->RunDeferredDeletes(nullptr);
    EXPECT_FALSE(m_app->IsDeferred(control));
    EXPECT_FALSE(m_app->IsDeferred(child));
    EXPECT_FALSE(other->IsDeleting());
    for (CWindow* w = form->GetFirstControl(); w; w = static_cast<CControl*>(w)->GetNextControl())
        EXPECT_TRUE(w != control && w != child);
    // Both objects are gone by now, and TearDown would otherwise call into them.
    control = child = nullptr;
}

} // namespace
