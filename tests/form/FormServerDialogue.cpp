// The form's dialogue with the server: its events with the load event first, a load event the server no
// longer takes, firstChange once, the screen position of a floating form; its properties set by request
// 64 and read back by request 3, the refusals with their codes; the design client size of method 46.
// Every record checked whole as the server reads it.
#include "support/WindowDialogueSupport.h"

#include "FormTestSupport.h"

#include <algorithm>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "cfont/CFont.h"
#include "control/ControlRegistration.h"
#include "form/CForm.h"
#include "form/CFormDock.h"
#include "form/CMdiClient.h"
#include "controlbase/ControlMakers.h"
#include "form/FormRegistration.h"
#include "applic/InternalEvents.h"
#include "drawkit/GuiEventRecord.h"
#include "form/MenuItem.h"
#include "general/ResultCodes.h"
#include "peer/FormRecords.h"
#include "vomos/XHeap.h"
#include "window/CWindowScrollBar.h"
#include "window/FormServices.h"
#include "window/WindowMessages.h"
#include "window/WindowPeers.h"

namespace {

// The ids share one application's table, where a test registers objects by id, so an object added
// beside the fixture's needs a number of its own, as the 6004 and up further down do.
constexpr uint32_t kFormId = 6001;
constexpr uint32_t kControlId = 6002;
constexpr uint32_t kOwnerId = 6003;

// A single 0 byte stands for an empty value, and a record ends with two value places, so this is
// both places left empty.
const Bytes kNoValues = {0, 0};
// The record FlushBody adds after whatever was waiting. With nothing waiting it gives no bytes at
// all, so tests compare either with records followed by this or with an empty Bytes.
const Bytes kFlush = ClientRecordBytes(31, 0, 0, {0, 0});

// Builds the expected bytes of an event record: command 2 with the event's number as its option.
// Values passed in must fill both places, so a single value is followed by a 0 byte.
Bytes event(uint16_t number, uint32_t target, const Bytes& values = kNoValues)
{
    return ClientRecordBytes(2, number, target, values);
}

// A control reference as the form makes it: format 62, usage 1.
// Event 0 goes with its name, as a named event does.
Bytes namedEvent(uint16_t number, uint32_t target, const std::string& name)
{
    // The name goes with its terminating 0 ahead of the two value places, so "activate" puts nine
    // bytes between the header and the values.
    Bytes text(name.begin(), name.end());
    text.push_back(0);
    Bytes record = ClientRecordBytes(2, number, target, Concat({text, kNoValues}));
    record[3] = 2; // flags: a name follows the header
    return record;
}

// The usage sits in the top two bits of the first byte and the format below it: 0x40 | 62 is 0x7E.
// For control 6002 the whole reference is 7E 72 17 00 00, the id little-endian.
Bytes controlRef(uint32_t id)
{
    return Concat({{0x40 | 62}, Le32(id)});
}

// A text out value as the client answers it: a platform string.
Bytes textOut(const std::string& text)
{
    // Usage 3 (0xC0) with format 25 makes the first byte 0xD9, then come the characters and a
    // closing 0. "Orders  List" with its two blanks thus takes 14 bytes.
    Bytes bytes(text.begin(), text.end());
    bytes.insert(bytes.begin(), uint8_t(0xC0 | 25));
    bytes.push_back(0);
    return bytes;
}

// A form of the server's, placed without a peer, that tells when it is freed.
class ServerForm : public CForm {
public:
    // The flag is optional: forms that a test keeps on the stack, such as owners, pass none.
    ServerForm(CApplication* application, bool* freed = nullptr) : CForm(application), m_freed(freed) {}
    ~ServerForm() override
    {
        if (m_freed)
            *m_freed = true;
    }
    // Sets by hand the state that creating a real window would leave, because these tests have no
    // peer. The client area is made as large as the form, so there is no frame to reckon with in
    // the sizes the tests expect.
    void Place(int32_t left, int32_t top, int32_t width, int32_t height)
    {
        SetGeometry(left, top, width, height);
        SetClientArea(0, 0, width, height);
        StoreReportedGeometry();
        m_created = true;
        m_shown = true;
        m_visible = true;
    }
    // This mark and the one below are separate fields with different reach: the held mark stops
    // mouseMove but lets paint through, as the cases of the held-back events test show.
    void SetHeldMark(uint32_t mark) { m_eventsDisabledMark = mark; }
    void SetNoEventsMark(bool on) { m_eventsDisabled = on; }

private:
    // Not owned and may be null. The bool it points to must outlive the form, since the destructor
    // writes to it.
    bool* m_freed;
};

// A floating form that tells when it is freed.
class FreedDock : public CFormDock {
public:
    // Unlike ServerForm, the destructor writes through the pointer without a check, so a flag must
    // be given here.
    FreedDock(CApplication* application, bool* freed) : CFormDock(application), m_freed(freed) {}
    ~FreedDock() override { *m_freed = true; }

private:
    bool* m_freed;
};

// Gives each test a loaded-less form of 300 by 200 at 40, 30, registered under kFormId, and a
// control registered under kControlId but placed with no parent. The form may be gone by the end
// of a test, because a refused load event deletes it, and so `freed` decides what TearDown may
// still touch.
class FormServerTest : public WindowDialogueTest {
protected:
    void SetUp() override
    {
        DialogueTest::SetUp();
        // On the heap, because the application's deferred deletion may free it in the middle of a
        // test.
        form = new ServerForm(m_app, &freed);
        form->SetObjectId(kFormId);
        m_app->RegisterObject(form);
        form->Place(40, 30, 300, 200);
        Register(control, kControlId);
        control.Place(nullptr, 10, 10, 80, 20);
    }
    void TearDown() override
    {
        // Once the deferred deletion has run, the pointer is dangling and the form has already
        // left the application's table. Otherwise it is unregistered before the delete, so that
        // the table does not keep an entry for a freed object.
        if (!freed) {
            m_app->UnregisterObject(form);
            delete form;
        }
        WindowDialogueTest::TearDown();
        // Controls take the application's default font, which stays in the font table after it.
        CFont::ClearCache();
    }

    // Request 64 for the form: the reply's result; a success carries both values back.
    uint32_t Set(uint16_t property, const Bytes& value)
    {
        // The property number travels in the record's signed 16-bit option, hence the cast.
        const Bytes reply = Exchange(ScriptedPeer::RequestRecord(64, int16_t(property), 0, kFormId, value));
        // The bytes up to index 5 are read below, so a short or different record must stop here.
        // 0xFFFFFFFF is a result no caller expects, so the caller's own check fails as well.
        if (reply.size() < 6 || reply[0] != 0) {
            ADD_FAILURE() << "not a reply: " << ToHex(reply);
            return 0xFFFFFFFF;
        }
        // The result is little-endian from byte 2: a refusal with 14033 (0x36D1) arrives as D1 36
        // 00 00.
        const uint32_t result = reply[2] | reply[3] << 8 | reply[4] << 16 | uint32_t(reply[5]) << 24;
        // Compares the whole reply, not just the code: a success ends with two empty values, a
        // refusal ends right after its result.
        EXPECT_EQ(reply, result != 0 ? ServerReply(0, result, {}) : ServerReply(0, 0, {0, 0})) << ToHex(reply);
        return result;
    }
    // Request 3 for the form with an out value of the format as its first value: the whole reply.
    Bytes Get(uint16_t property, uint16_t format)
    {
        // The out value tells the client which format to answer in, and the answer comes back in
        // the same place, with the second place left empty.
        return Exchange(ScriptedPeer::RequestRecord(3, int16_t(property), 0, kFormId, Concat({OutValue(format), {0}})));
    }

    // Set by the form's destructor and read by TearDown, so a test that lets the form be deleted
    // needs no cleanup of its own.
    bool freed = false;
    ServerForm* form = nullptr;
    ServerWindow control{3};
};

TEST_F(FormServerTest, TheFirstEventOfAFormIsPrecededByItsLoadEventOnce)
{
    // Both events wait for their replies, so two are scripted and two batches come back: the load
    // event (48) has to be answered before the click (4) leaves.
    std::vector<Bytes> sent = Serve({ServerReply(1), ServerReply(1)}, [&] { form->FireEvent(4); });
    EXPECT_EQ(sent, (std::vector<Bytes>{event(48, kFormId), event(4, kFormId)}));
    EXPECT_EQ(form->GetLoadState(), FORM_LOADED);
    // The count must be back at 0 after the nested load event.
    EXPECT_EQ(form->GetBusyCount(), 0);

    sent = Serve({ServerReply(1)}, [&] { form->FireEvent(4); });
    EXPECT_EQ(sent, (std::vector<Bytes>{event(4, kFormId)}));
}

TEST_F(FormServerTest, EventsTheFormHoldsBackStayOnTheClient)
{
    // Otherwise event 48 would go ahead of the first event and spoil the comparison.
    form->SetLoadState(FORM_LOADED);
    // mouseMove (21) and paint (24) are queued without a reply: a flush shows what went.
    struct Case {
        const char* what;
        std::function<void()> hold;
        uint16_t event;
        bool sent;
    };
    // A case applies one hold and the loop lifts them all afterwards. The last case, with nothing
    // held, shows that the same mouseMove does go once the holds are lifted, so the silent cases
    // are silent because of their hold.
    const Case cases[] = {
        {"a form the server does not know", [&] { form->SetObjectId(0); }, 21, false},
        {"a form with its no-events mark", [&] { form->SetNoEventsMark(true); }, 21, false},
        {"held by the application: mouseMove", [&] { form->SetHeldMark(1); }, 21, false},
        {"held by the application: paint still goes", [&] { form->SetHeldMark(1); }, 24, true},
        {"the event's bit cleared in the mask", [&] { form->SetEventMask(~(uint64_t{1} << 21)); }, 21, false},
        {"nothing held", [] {}, 21, true},
    };
    for (const Case& c : cases) {
        c.hold();
        // The result is 0 whether the event was queued or held back, so what tells the cases apart
        // is the flush below.
        EXPECT_EQ(form->FireEvent(c.event), 0u) << c.what;
        const Bytes expected = c.sent ? Concat({event(c.event, kFormId), kFlush}) : Bytes{};
        EXPECT_EQ(FlushBody(), expected) << c.what;
        // Puts back the id, both marks and the full mask whichever of them the case changed, so
        // the cases do not build on one another.
        form->SetObjectId(kFormId);
        form->SetNoEventsMark(false);
        form->SetHeldMark(0);
        form->SetEventMask(~uint64_t{0});
    }
}

TEST_F(FormServerTest, ALoadEventTheServerNoLongerTakesTakesTheFormDownOnceTheSenderReturns)
{
    // The click that needed the load event first does not follow it.
    const std::vector<Bytes> sent =
        Serve({ServerReply(1, VR_ABORTED, {})}, [&] { EXPECT_EQ(form->FireEvent(4), 0u); });
    // A single batch: with the load event refused by VR_ABORTED, event 4 is dropped and its
    // FireEvent gives 0.
    EXPECT_EQ(sent, (std::vector<Bytes>{event(48, kFormId)}));
    // The form leaves the application's table at once, while its memory stays until the deferred
    // deletion, since FireEvent was still running on it when the refusal came.
    EXPECT_EQ(m_app->FindObject(kFormId), nullptr);
    // Nothing holds the form any more: the deferred deletion frees it.
    m_app->RunDeferredDeletes(nullptr);
    EXPECT_TRUE(freed);
}

TEST_F(FormServerTest, AControlsFocusIsToldToItsFormFirstNamingTheControl)
{
    // Marked as loaded so that the two scripted replies go to the two focus events and not to a
    // load event.
    form->SetLoadState(FORM_LOADED);
    // One SendEvent on the form makes two exchanges: event 12 to the form with a reference to the
    // control, then event 12 to the control itself without values.
    const std::vector<Bytes> sent =
        Serve({ServerReply(1), ServerReply(1)}, [&] { form->SendEvent(12, &control, nullptr, nullptr); });
    EXPECT_EQ(sent, (std::vector<Bytes>{event(12, kFormId, Concat({controlRef(kControlId), {0}})),
                                        event(12, kControlId)}));
}

TEST_F(FormServerTest, FirstChangeGoesOnceUntilTheServerResetsIt)
{
    form->SetLoadState(FORM_LOADED);
    // A part of the control that the server does not know names the control.
    ServerWindow part;
    // The part has no id of its own, so the reference in the event has to come from its parent:
    // the expected record names kControlId.
    part.SetParent(&control, true);
    const Bytes firstChange = event(23, kFormId, Concat({controlRef(kControlId), {0}}));
    std::vector<Bytes> sent = Serve({ServerReply(1)}, [&] { form->SendFirstChange(&part); });
    EXPECT_EQ(sent, (std::vector<Bytes>{firstChange}));
    // No reply is scripted here because nothing may be sent: the first call cleared the pending
    // mark.
    EXPECT_EQ(form->SendFirstChange(&part), 0u);
    EXPECT_FALSE(form->IsFirstChangePending());

    // Property 126 set to true arms the event again, and the next change sends the same record.
    EXPECT_EQ(Set(126, BooleanValue(true)), 0u);
    sent = Serve({ServerReply(1)}, [&] { form->SendFirstChange(&control); });
    EXPECT_EQ(sent, (std::vector<Bytes>{firstChange}));
    // The part is a local that goes before the fixture's control, so the link between them is cut
    // first.
    part.SetParent(nullptr, true);
}

TEST_F(FormServerTest, AFloatingFormReportsItsScreenPositionButNotTheServersMove)
{
    ServerForm owner(m_app);
    owner.SetObjectId(kOwnerId);
    CFormDock dock(m_app);
    constexpr uint32_t kDockId = 6004;
    dock.SetObjectId(kDockId);
    // Having an owner is what sets the dock apart from the fixture's form, which hosts itself and
    // so reports nothing.
    dock.SetOwnerForm(&owner);
    dock.SetGeometry(70, 80, 100, 50);
    m_app->RegisterObject(&dock);
    // A form that is its own host reports nothing.
    form->NotifyPositionChanged();
    EXPECT_EQ(FlushBody(), Bytes{});

    dock.NotifyPositionChanged();
    // One value of format 8 holds both coordinates, left then top as 32-bit numbers, and the 0
    // byte leaves the second place empty.
    const Bytes position = Concat({{0x40 | 8}, Le32(70), Le32(80), {0}});
    EXPECT_EQ(FlushBody(), Concat({ClientRecordBytes(15, 121, kDockId, position), kFlush}));
    // The position is still 70, 80 as last reported, so a second call queues nothing.
    dock.NotifyPositionChanged();
    EXPECT_EQ(FlushBody(), Bytes{});
    // The dock is on the stack, so it must leave the application's table before the function
    // returns.
    m_app->UnregisterObject(&dock);
}

TEST_F(FormServerTest, AFloatingFormMovedByItsPeerReportsItsNewScreenPosition)
{
    ServerForm owner(m_app);
    owner.SetObjectId(kOwnerId);
    CFormDock dock(m_app);
    constexpr uint32_t kDockId = 6004;
    dock.SetObjectId(kDockId);
    dock.SetOwnerForm(&owner);
    dock.SetGeometry(70, 80, 100, 50);
    // The move raises event 11 below, and on a form not yet loaded the load event would go before
    // it and use up the one scripted reply.
    dock.SetLoadState(FORM_LOADED);
    m_app->RegisterObject(&dock);
    // As the window layer records a move the peer reported, then tells the form: the position goes with
    // the formMove event, which waits for the server.
    dock.SetWindowPos(90, 110, 100, 50, 0x80000000u | SWP_NOSIZE, 0);
    // SWP_NOSIZE says that the size stayed and the position changed, which makes the form report a
    // move. Notice and event must share one batch, hence the single reply.
    const std::vector<Bytes> sent = Serve({ServerReply(1)}, [&] { dock.OnSizeChanged(SWP_NOSIZE); });
    ASSERT_EQ(sent.size(), 1u);
    const Bytes position = Concat({{0x40 | 8}, Le32(90), Le32(110), {0}});
    // Looks for the position's bytes inside the batch instead of comparing it whole, so other
    // records beside them do not matter here.
    EXPECT_NE(std::search(sent[0].begin(), sent[0].end(), position.begin(), position.end()), sent[0].end())
        << ToHex(sent[0]);
    const Bytes move = event(11, kDockId);
    EXPECT_NE(std::search(sent[0].begin(), sent[0].end(), move.begin(), move.end()), sent[0].end()) << ToHex(sent[0]);
    // A size change that did not move it tells nothing of a move.
    dock.OnSizeChanged(SWP_NOMOVE);
    const Bytes again = FlushBody();
    EXPECT_EQ(std::search(again.begin(), again.end(), position.begin(), position.end()), again.end()) << ToHex(again);
    m_app->UnregisterObject(&dock);
}

TEST_F(FormServerTest, AFloatingFormGoesWithItsLastVisibleChild)
{
    ServerForm owner(m_app);
    owner.SetObjectId(kOwnerId);
    // Declared before the dock and handed to it by address, as the dock's destructor writes it
    // during the deferred deletion.
    bool dockFreed = false;
    auto* dock = new FreedDock(m_app, &dockFreed);
    constexpr uint32_t kDockId = 6005;
    dock->SetObjectId(kDockId);
    dock->SetOwnerForm(&owner);
    dock->SetGeometry(70, 80, 100, 50);
    m_app->RegisterObject(dock);
    ServerWindow* children[3];
    for (int i = 0; i < 3; ++i) {
        children[i] = new ServerWindow(1);
        children[i]->SetApplication(m_app);
        children[i]->Place(dock, 10 * i, 0, 10, 10);
    }
    // The hidden child stays in the dock throughout, which shows that the dock's end depends on
    // visible children and not on an empty list.
    children[1]->SetVisible(false);
    // Another child still shows: nothing is told.
    children[2]->Destroy();
    EXPECT_EQ(FlushBody(), Bytes{});
    EXPECT_FALSE(dock->IsDeleted());
    // The last visible one goes, taken out of the tree first as a deleted control is: the server is told
    // to destroy the floating form, which unloads.
    children[0]->SetParent(nullptr, false);
    // The child is already out of the tree and no longer has a parent to tell, so the dock is told
    // directly.
    const std::vector<Bytes> sent = Serve({ServerReply(1)}, [&] { dock->OnChildDestroyed(children[0]); });
    children[0]->Destroy();
    ASSERT_EQ(sent.size(), 1u);
    const std::vector<ClientRecord> records = ClientRecords(sent[0]);
    ASSERT_FALSE(records.empty()) << ToHex(sent[0]);
    // Other records may go ahead in the same batch, but the one to destroy the dock (command 4)
    // must be the last.
    EXPECT_EQ(records.back().command, 4);
    EXPECT_EQ(records.back().target, kDockId);
    m_app->RunDeferredDeletes(nullptr);
    EXPECT_TRUE(dockFreed);
}

TEST_F(FormServerTest, TheMinimumSizeHoldsWhoeverSizesTheForm)
{
    // Property 123 is the minimum width and 122 the minimum height. The form starts at 300 by 200,
    // so neither changes its size yet.
    EXPECT_EQ(Set(123, IntegerValue(150)), 0u);
    EXPECT_EQ(Set(122, IntegerValue(120)), 0u);
    struct Case {
        const char* what;
        std::function<void()> size;
        int32_t width, height;
    };
    // The cases run on from one another, so their order matters. From 300 by 200, a width of 100
    // is held at 150, then a height of 60 at 120. The negative width also becomes 150 while the
    // height of 300 is taken as it is, and SWP_NOSIZE leaves 150 by 300 alone. Raising the minimum
    // width to 400 widens the form without any size being sent.
    const Case cases[] = {
        // The size the minimum kept goes back to the server with the reply.
        {"the server's width", [&] { Exchange(ScriptedPeer::RequestRecord(64, 63, 0, kFormId, IntegerValue(100))); },
         150, 200},
        {"the server's height", [&] { Exchange(ScriptedPeer::RequestRecord(64, 33, 0, kFormId, IntegerValue(60))); },
         150, 120},
        {"a size the peer reported", [&] { form->SetWindowPos(40, 30, 90, 90, 0x80000000u, 0); }, 150, 120},
        {"a negative width", [&] { form->SetWindowPos(40, 30, -90, 300, 0, 0); }, 150, 300},
        {"no size", [&] { form->SetWindowPos(10, 10, 20, 20, SWP_NOSIZE, 0); }, 150, 300},
        {"a larger minimum grows the window",
         [&] { Exchange(ScriptedPeer::RequestRecord(64, 123, 0, kFormId, IntegerValue(400))); }, 400, 300},
        {"a minimum of 0 imposes nothing", [&] {
             Set(123, IntegerValue(0));
             Set(122, IntegerValue(0));
             form->SetWindowPos(40, 30, 90, 80, 0, 0);
         }, 90, 80},
    };
    for (const Case& c : cases) {
        c.size();
        EXPECT_EQ(form->GetWidthField(), c.width) << c.what;
        EXPECT_EQ(form->GetHeightField(), c.height) << c.what;
    }
    // Empties the batch of the notices these size changes left behind.
    FlushBody();
}

TEST_F(FormServerTest, PropertiesSetByTheServerAreReadBack)
{
    struct Case {
        const char* what;
        uint16_t property;
        Bytes value;
        uint16_t format;
        Bytes read; // the value request 3 answers
    };
    // The read bytes show two forms of a number: a small one comes back as 0xFF and one byte
    // (250), while 320 does not fit a byte and comes as 0xC0 | 4 with four bytes. The boolean 0xC7
    // is 0xC0 | 7. The two line-break characters of the caption become two blanks. The minimum
    // width of 120 set on the way lies below both widths set after it, so it does not alter them.
    const Case cases[] = {
        {"caption on one line", 100, TextValue("Orders\r\nList"), 25, textOut("Orders  List")},
        {"backColor", 2, Concat({{4}, Le32(0x00336699)}), 4, Concat({{0xC0 | 4}, Le32(0x00336699)})},
        {"allowFormClose off", 112, BooleanValue(false), 7, {0xC7, 0}},
        {"minimumWidth", 123, IntegerValue(120), 4, {0xFF, 120}},
        {"allowDocking", 71, IntegerValue(3), 4, {0xFF, 3}},
        {"isPainterForm", 113, BooleanValue(true), 7, {0xC7, 1}},
        {"clientWidth", 65, IntegerValue(250), 4, {0xFF, 250}},
        {"width", 63, IntegerValue(320), 4, Concat({{0xC0 | 4}, Le32(320)})},
        {"enabled off", 25, BooleanValue(false), 7, {0xC7, 0}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Set(c.property, c.value), 0u) << c.what;
        // Compared as a whole reply: result 0, the value in the first place and the second place
        // empty.
        EXPECT_EQ(Get(c.property, c.format), ServerReply(0, 0, Concat({c.read, {0}}))) << c.what;
        // An out value sent second, after an empty first value, is answered there.
        const Bytes second =
            Exchange(ScriptedPeer::RequestRecord(3, int16_t(c.property), 0, kFormId, Concat({{0}, OutValue(c.format)})));
        EXPECT_EQ(second, ServerReply(0, 0, Concat({{0}, c.read}))) << c.what << ": " << ToHex(second);
    }
}

TEST_F(FormServerTest, ValuesTheFormCannotTakeAreRefusedWithTheirCodes)
{
    // The array comes from vosPrivateHeap and is handed to the form by SetMenuItems; the test does
    // not free it afterwards.
    MenuItem* items = static_cast<MenuItem*>(vosPrivateHeap().alloc(2 * sizeof(MenuItem)));
    std::memset(items, 0, 2 * sizeof(MenuItem));
    // The second item is one level deeper and so lies under the first, giving the popup cases a
    // menu of two items.
    items[0].level = 1;
    items[1].level = 2;
    form->SetMenuItems(items, 2);
    ServerForm modalOwner(m_app);
    modalOwner.SetObjectId(kOwnerId);
    // Registered so that its id does resolve to a form: the refusal in its case then comes from
    // the missing window and not from an unknown id.
    m_app->RegisterObject(&modalOwner);

    struct Case {
        const char* what;
        uint8_t command;
        uint16_t option;
        Bytes values;
        uint32_t result;
    };
    // With two menu items, indexes 1 and 2 pass the range check and end in 14070, while -1 (0xFFFF
    // in the 16-bit option) and 3 are turned away with 14017. The three parent cases share 14033
    // although they fail for different reasons.
    const Case cases[] = {
        {"caption as an integer", 64, 100, IntegerValue(4), VR_WRONG_PARAM_TYPE},
        {"minimumWidth as a text", 64, 123, TextValue("120"), VR_WRONG_PARAM_TYPE},
        {"allowFormClose as a text", 64, 112, TextValue("no"), VR_WRONG_PARAM_TYPE},
        {"icon without a picture", 64, 110, IntegerValue(1), VR_WRONG_PARAM_TYPE},
        {"parent: an id nobody has", 64, 41, IntegerValue(7777), 14033},
        {"parent: a control", 64, 41, Concat({{4}, Le32(kControlId)}), 14033},
        {"parent: a form with no window", 64, 41, Concat({{4}, Le32(kOwnerId)}), 14033},
        {"popupMenu of index -1", 13, 0xFFFF, kNoValues, 14017},
        {"popupMenu past the items", 13, 3, kNoValues, 14017},
        {"popupMenu of the last item", 13, 1, kNoValues, 14070},
        {"popupMenu at the item count", 13, 2, kNoValues, 14070},
        {"setFocus registerWindowMsg", 65, 15, kNoValues, VR_NOT_IN_COMPACT_MODE},
        {"createControl of a cut record", 19, 0, Concat({BinaryValue(Bytes(40, 0)), {0}}), VR_SERVER_RECORD_CUT},
    };
    for (const Case& c : cases) {
        // The refusals must come back without values, which the comparison of the whole reply
        // checks along with the code.
        const Bytes reply = Exchange(ScriptedPeer::RequestRecord(c.command, int16_t(c.option), 0, kFormId, c.values));
        EXPECT_EQ(reply, ServerReply(0, c.result, {})) << c.what << ": " << ToHex(reply);
    }
    // Nothing refused was kept.
    EXPECT_TRUE(form->AllowsFormClose());
    EXPECT_EQ(form->GetMinimumWidth(), 0);
    EXPECT_EQ(form->GetOwnerForm(), nullptr);
    m_app->UnregisterObject(&modalOwner);
}

TEST_F(FormServerTest, TheDesignClientSizeIsScaledByItsMetricsUnlessAHalfIsZero)
{
    struct Case {
        const char* what;
        uint32_t metrics;
        int32_t clientWidth;
        int32_t clientHeight;
    };
    // The high half of the metrics is a height and the low half a width, with 16 and 8 as the
    // base. 0x00200010 is 32 and 16, so 400 * 8 / 16 gives 200 and 300 * 16 / 32 gives 150. If one
    // half is zero, neither side is scaled: with 0x00000010 the width stays 400 although its own
    // half would have made it 200.
    const Case cases[] = {
        {"no metrics", 0, 400, 300},
        {"the base font", 0x00100008, 400, 300},
        {"twice the base font", 0x00200010, 200, 150},
        {"a zero height half", 0x00000010, 400, 300},
        {"a zero width half", 0x00200000, 400, 300},
    };
    for (const Case& c : cases) {
        // Starts each case from the same size, so a size left by the case before cannot pass for
        // this one's result.
        form->Place(40, 30, 300, 200);
        // The method takes one list, in the order metrics, width, height.
        const Bytes size = ListValue({Concat({{4}, Le32(c.metrics)}), Concat({{4}, Le32(400)}), Concat({{4}, Le32(300)})});
        const Bytes reply =
            Exchange(ScriptedPeer::RequestRecord(65, 46, 0, kFormId, Concat({size, {0}})));
        EXPECT_EQ(reply, ServerReply(0, 0, {0, 0})) << c.what << ": " << ToHex(reply);
        EXPECT_EQ(form->GetClientWidth(), c.clientWidth) << c.what;
        EXPECT_EQ(form->GetClientHeight(), c.clientHeight) << c.what;
        // The form did not move.
        EXPECT_EQ(form->GetLeft(), 40) << c.what;
        // Sends off any notice of the new size, as the next reply is compared whole and must not
        // have one in front of it.
        FlushBody();
    }
}

TEST_F(FormServerTest, ResizesRaisedBeforeThePostedOneIsHandledSendOne)
{
    // The window layer hands the posted resize to the form through the forms' answers.
    RegisterForms();
    form->SetLoadState(FORM_LOADED);
    // Marks where the event list stands, so that TakePosted looks just at what is posted from here
    // on.
    const std::size_t before = m_java->events().size();
    EXPECT_EQ(form->FireEvent(28), 0u);
    EXPECT_EQ(form->FireEvent(28), 0u);
    // Two resizes raised in a row leave one posted message, because the second finds one already
    // on its way.
    EXPECT_EQ(TakePosted(before), (std::vector<std::pair<uint32_t, int64_t>>{{WM_DEFERRED_EVENT, 28}}));
    // The message is handled twice but one reply is scripted: the first handling sends event 28
    // and clears the posted mark, so the second has nothing to send.
    const std::vector<Bytes> sent = Serve({ServerReply(1)}, [&] {
        form->WindowProc(WM_DEFERRED_EVENT, 28, 0);
        form->WindowProc(WM_DEFERRED_EVENT, 28, 0);
    });
    EXPECT_EQ(sent, (std::vector<Bytes>{event(28, kFormId)}));
    EXPECT_FALSE(form->IsResizePosted());
    // Takes back the form services that RegisterForms installed, so that later tests run without
    // them.
    RegisterFormServices(nullptr);
}

TEST_F(FormServerTest, ActivationTellsTheServerAndRaisesItsEventLater)
{
    // On the application's own thread the events are posted to the form's message.
    CApplication::SetThreadApplication(m_app);
    form->SetLoadState(FORM_LOADED);
    struct Case {
        const char* what;
        std::function<void()> change;
        Bytes notice;
        uint16_t event;
        Bytes record;
        bool active;
    };
    // The second case needs the first, as a form must be active to be deactivated. The notices
    // differ in number (116 and 117) and in their value (1 and 0). Event 0 carries its name in the
    // record, event 8 does not.
    const Case cases[] = {
        {"activated", [&] { form->Activate(); }, ClientRecordBytes(15, 116, kFormId, {63, 1, 0}), 0,
         namedEvent(0, kFormId, "activate"), true},
        {"deactivated with no form to follow", [&] { form->Deactivate(); },
         ClientRecordBytes(15, 117, kFormId, {63, 0, 0}), 8, event(8, kFormId), false},
    };
    for (const Case& c : cases) {
        const std::size_t before = m_java->events().size();
        c.change();
        EXPECT_EQ(form->IsActiveForm(), c.active) << c.what;
        const auto posted = TakePosted(before);
        // Asserted rather than expected, because the steps below handle this very message and
        // would wait for an event that never came.
        ASSERT_EQ(posted, (std::vector<std::pair<uint32_t, int64_t>>{{WM_DEFERRED_EVENT, c.event}})) << c.what;
        // The posted message raises the event; the notice waiting in the batch goes with it.
        const std::vector<Bytes> sent =
            Serve({ServerReply(1)}, [&] { form->WindowProc(WM_DEFERRED_EVENT, c.event, 0); });
        // One batch holds both records: the notice was queued during the change without being
        // sent, and it goes ahead of the event.
        EXPECT_EQ(sent, (std::vector<Bytes>{Concat({c.notice, c.record})})) << c.what;
    }
    // Once active, activating again changes nothing.
    const std::size_t before = m_java->events().size();
    form->Activate();
    // The form was left inactive by the last case, so this activation is a real change and posts
    // its event.
    EXPECT_EQ(TakePosted(before).size(), 1u);
    form->Activate();
    // Counts from just after the message above, so anything found here would come from the second,
    // redundant call.
    EXPECT_TRUE(TakePosted(before + 1).empty());
    FlushBody();
    CApplication::SetThreadApplication(nullptr);
}

TEST_F(FormServerTest, ACompactApplicationsMenuCommandClicksItsItemWhenTheItemMayBeUsed)
{
    m_app->SetKind(APPLICATION_KIND_COMPACT);
    ServerForm compact(m_app);
    constexpr uint32_t kCompactId = 6005;
    compact.SetObjectId(kCompactId);
    compact.SetLoadState(FORM_LOADED);
    m_app->RegisterObject(&compact);
    // The three flags an item needs to be clickable by every route; the table takes away one at a
    // time.
    constexpr uint32_t kUsable = MENU_ITEM_VISIBLE | MENU_ITEM_ENABLED | MENU_ITEM_SERVER_CLICK;
    struct Item {
        uint8_t level;
        uint32_t id;
        uint32_t flags;
    };
    // The levels make the tree: 9002 and 9003 lie under 9001, and 9005 and 9006 under the
    // invisible 9004. The position in this table is the index the click event carries.
    const Item table[] = {
        {1, 9001, kUsable},
        {2, 9002, kUsable},
        {2, 9003, kUsable & ~MENU_ITEM_ENABLED},
        {1, 9004, kUsable & ~MENU_ITEM_VISIBLE},
        {2, 9005, kUsable},
        {2, 9006, kUsable & ~MENU_ITEM_SERVER_CLICK},
    };
    constexpr int32_t kCount = sizeof table / sizeof table[0];
    auto* items = static_cast<MenuItem*>(vosPrivateHeap().alloc(kCount * sizeof(MenuItem)));
    std::memset(items, 0, kCount * sizeof(MenuItem));
    for (int32_t i = 0; i < kCount; ++i) {
        items[i].level = table[i].level;
        items[i].id = table[i].id;
        items[i].flags = table[i].flags;
    }
    compact.SetMenuItems(items, kCount);

    constexpr uint64_t kMenu = 0;
    constexpr uint64_t kAccelerator = 1;
    struct Case {
        const char* what;
        uint64_t code;
        uint32_t id;
        int32_t clicked; // the item index sent, -1 for none
    };
    // An accelerator is dropped when its item is disabled or lies under an invisible one, but a
    // menu command for 9005 still goes through although its parent is invisible. An item without
    // MENU_ITEM_SERVER_CLICK sends nothing even when chosen from the menu.
    const Case cases[] = {
        {"a menu command", kMenu, 9002, 1},
        {"an accelerator of a usable item", kAccelerator, 9002, 1},
        {"an accelerator of a disabled item", kAccelerator, 9003, -1},
        {"an accelerator under an invisible item", kAccelerator, 9005, -1},
        {"a menu command under an invisible item", kMenu, 9005, 4},
        {"an item whose click the server did not ask for", kMenu, 9006, -1},
    };
    for (const Case& c : cases) {
        // The code takes the upper 16 bits and the item's id the lower 16, so an accelerator for
        // 9002 (0x232A) is 0x1232A. Ids in the table must therefore fit in 16 bits.
        const uint64_t wParam = c.code << 16 | c.id;
        if (c.clicked < 0) {
            // OnCommand answers true for a dropped click too, so the empty flush is what proves
            // that nothing went to the server.
            EXPECT_TRUE(compact.OnCommand(wParam, 0)) << c.what;
            EXPECT_EQ(FlushBody(), Bytes{}) << c.what;
            continue;
        }
        const std::vector<Bytes> sent = Serve({ServerReply(1)}, [&] { EXPECT_TRUE(compact.OnCommand(wParam, 0)); });
        // The event names the item by its index and not by its id: 9005 goes out as 4.
        EXPECT_EQ(sent, (std::vector<Bytes>{event(33, kCompactId, {63, uint8_t(c.clicked), 0})})) << c.what;
    }
    m_app->UnregisterObject(&compact);
}

TEST_F(FormServerTest, TheMdiScrollPositionsScrollTheClientAndTellTheFrame)
{
    auto* client = new Marked<CMdiClient>(m_app, form);
    client->Place(0, 0, 300, 200);
    form->SetMdiClient(client);
    // The minimum stays 0 from the initialiser, so the range is 0 to 500 with a page of 100.
    uint32_t info[SIW_COUNT] = {};
    info[SIW_MASK] = SIF_ALL;
    info[SIW_MAX] = 500;
    info[SIW_PAGE] = 100;
    info[SIW_LARGE] = 100;
    info[SIW_SMALL] = 10;
    client->SetScrollInfo(1, info, false);
    struct Case {
        const char* what;
        uint32_t position;
        int32_t moved; // the client's position afterwards, -1 when the frame is told nothing
    };
    // The position carries over from case to case, which is why the second 40 changes nothing and
    // sends no notice. 900 is cut to the maximum of 500 itself; the page of 100 is not taken off.
    const Case cases[] = {
        {"down to 40", 40, 40},
        {"40 again", 40, -1},
        {"past the maximum", 900, 500},
    };
    for (const Case& c : cases) {
        const Bytes reply =
            Exchange(ScriptedPeer::RequestRecord(64, 103, 0, kFormId, Concat({{4}, Le32(c.position)})));
        // The notice carries the position reached and not the one asked for, so the last case
        // reports 500.
        const Bytes notice =
            c.moved < 0 ? Bytes{} : ClientRecordBytes(15, 103, kFormId, Concat({IntegerValue(uint32_t(c.moved)), {0}}));
        // The notice waits in the batch that the reply closes.
        EXPECT_EQ(reply, Concat({notice, ServerReply(0, 0, {0, 0})})) << c.what << ": " << ToHex(reply);
    }
    EXPECT_EQ(client->GetScrollBar(1)->m_pos, 500);
    // The form lets go of the client before it is deleted, so that it keeps no pointer to freed
    // memory.
    form->SetMdiClient(nullptr);
    delete client;
}

TEST_F(FormServerTest, ControlsCreatedOnRequestGoUnderTheFormOrTheParentTheirRecordNames)
{
    // A control belongs to the application of the thread it is made on.
    CApplication::SetThreadApplication(m_app);
    RegisterControls();
    constexpr uint32_t kBoxId = 6010;
    constexpr uint32_t kLabelId = 6011;
    ControlSpec box;
    box.type = ControlSpec::kCheckBox;
    box.objectId = kBoxId;
    box.left = 10, box.top = 20, box.width = 80, box.height = 20;
    box.caption = "Paid";
    ControlSpec label;
    label.objectId = kLabelId;
    label.left = 2, label.top = 3, label.width = 30, label.height = 10;
    label.caption = "Name";
    Bytes labelRecord = ControlRecord(label);
    // Writes the box's id into the label's record as its parent. The box's own record names none
    // and so it goes under the form.
    PutFormField(labelRecord, {36, 4, kBoxId});

    struct Case {
        const char* what;
        uint8_t command;
        Bytes record;
        uint32_t id;
        uint32_t type;
        uint32_t parentId; // 0: the form
    };
    // The order matters: the label's parent is looked up by id, so the box has to exist first.
    const Case cases[] = {
        {"createControl under the form", 50, ControlRecord(box), kBoxId, 4, 0},
        {"createControlNow inside the control it names", 19, labelRecord, kLabelId, 10, kBoxId},
    };
    for (const Case& c : cases) {
        const Bytes reply =
            Exchange(ScriptedPeer::RequestRecord(c.command, 0, 0, kFormId, Concat({BinaryValue(c.record), {0}})));
        // The check below steps back eight bytes from the end, the length of a successful reply
        // with two empty values.
        ASSERT_GE(reply.size(), 8u) << c.what << ": " << ToHex(reply);
        // The reply closes the batch, after the control's geometry notice if one waited.
        EXPECT_EQ(Bytes(reply.end() - 8, reply.end()), ServerReply(0, 0, {0, 0})) << c.what << ": " << ToHex(reply);
        CBaseObject* made = m_app->FindObject(c.id);
        // The cast that follows is valid for windows alone, so a missing object or one of another
        // kind must end the test here.
        ASSERT_TRUE(made && made->IsWindow()) << c.what;
        auto* window = static_cast<CWindow*>(made);
        CWindow* parent = c.parentId ? static_cast<CWindow*>(m_app->FindObject(c.parentId)) : form;
        EXPECT_EQ(window->GetParent(), parent) << c.what;
        EXPECT_EQ(window->GetType(), c.type) << c.what;
    }
    FlushBody();
    // Destroying the box is enough: the label is its child, and the check after the deferred
    // deletion shows that it went too.
    static_cast<CWindow*>(m_app->FindObject(kBoxId))->Destroy();
    m_app->RunDeferredDeletes(nullptr);
    EXPECT_EQ(m_app->FindObject(kLabelId), nullptr);
    ForgetControlMakers();
    CApplication::SetThreadApplication(nullptr);
}

TEST_F(FormServerTest, TabNextAndTabPriorMoveTheFocusInTabOrder)
{
    CApplication::SetThreadApplication(m_app);
    RegisterControls();
    form->SetLoadState(FORM_LOADED);
    constexpr uint32_t kFirstId = 6020;
    constexpr uint32_t kSecondId = 6021;
    for (uint32_t id : {kFirstId, kSecondId}) {
        ControlSpec box;
        box.type = ControlSpec::kCheckBox;
        box.objectId = id;
        // The boxes stand one under the other, at 10 and 40, with tab indexes 0 and 1.
        box.left = 10, box.top = int16_t(10 + 30 * (id - kFirstId)), box.width = 80, box.height = 20;
        box.flags |= ControlSpec::kTabStop;
        box.tabIndex = int32_t(id - kFirstId);
        Exchange(ScriptedPeer::RequestRecord(50, 0, 0, kFormId, Concat({BinaryValue(ControlRecord(box)), {0}})));
    }
    struct Case {
        const char* what;
        uint16_t property;
        uint32_t focused;
    };
    // The focus carries over between cases: from none to the first box, on to the second, and back
    // to the first.
    const Case cases[] = {
        {"tabNext with no focus yet", 108, kFirstId},
        {"tabNext", 108, kSecondId},
        {"tabPrior", 109, kFirstId},
    };
    const std::size_t before = m_java->events().size();
    for (const Case& c : cases) {
        const Bytes reply = Exchange(ScriptedPeer::RequestRecord(64, int16_t(c.property), 0, kFormId, BooleanValue(true)));
        // Looks at the end of the reply alone, since records raised by the focus change may stand
        // before it in the batch.
        EXPECT_EQ(Bytes(reply.end() - 8, reply.end()), ServerReply(0, 0, {0, 0})) << c.what << ": " << ToHex(reply);
        EXPECT_EQ(GetFocusWindow(), m_app->FindObject(c.focused)) << c.what;
    }
    TakePosted(before);
    FlushBody();
    // Cleared before the boxes go, because destroying a focused control would pass the focus on to
    // another one.
    SetFocusWindow(nullptr);
    for (uint32_t id : {kFirstId, kSecondId})
        static_cast<CWindow*>(m_app->FindObject(id))->Destroy();
    m_app->RunDeferredDeletes(nullptr);
    ForgetControlMakers();
    CApplication::SetThreadApplication(nullptr);
}

TEST_F(FormServerTest, AFocusedControlDeletedByTheServerPassesTheFocusToTheNextTabStop)
{
    CApplication::SetThreadApplication(m_app);
    RegisterControls();
    form->SetLoadState(FORM_LOADED);
    constexpr uint32_t kFirstId = 6030;
    // Three boxes, so that the middle one has a tab stop on either side and the test can tell the
    // next from the previous.
    const uint32_t ids[] = {kFirstId, kFirstId + 1, kFirstId + 2};
    for (uint32_t id : ids) {
        ControlSpec box;
        box.type = ControlSpec::kCheckBox;
        box.objectId = id;
        box.left = 10, box.top = int16_t(10 + 30 * (id - kFirstId)), box.width = 80, box.height = 20;
        box.flags |= ControlSpec::kTabStop;
        box.tabIndex = int32_t(id - kFirstId);
        Exchange(ScriptedPeer::RequestRecord(50, 0, 0, kFormId, Concat({BinaryValue(ControlRecord(box)), {0}})));
    }
    const std::size_t before = m_java->events().size();
    // With no focus at the start, the first tabNext reaches the first box and the second reaches
    // the middle one.
    for (int i = 0; i < 2; ++i)
        Exchange(ScriptedPeer::RequestRecord(64, 108, 0, kFormId, BooleanValue(true)));
    ASSERT_EQ(GetFocusWindow(), m_app->FindObject(ids[1]));
    // The request is addressed to the control itself, as a server deletes a single control of a
    // living form.
    Exchange(ScriptedPeer::RequestRecord(52, 0, 0, ids[1], kNoValues));
    // Not the form: the control after it in tab order.
    EXPECT_EQ(GetFocusWindow(), m_app->FindObject(ids[2]));
    TakePosted(before);
    FlushBody();
    SetFocusWindow(nullptr);
    m_app->RunDeferredDeletes(nullptr);
    // The middle box is left out, since the server's request has already deleted it.
    for (uint32_t id : {ids[0], ids[2]})
        static_cast<CWindow*>(m_app->FindObject(id))->Destroy();
    m_app->RunDeferredDeletes(nullptr);
    ForgetControlMakers();
    CApplication::SetThreadApplication(nullptr);
}

TEST_F(FormServerTest, TheLoadCalledRequestCountsTheLoadEventAsSentForOptionZeroOnly)
{
    // Option 1 is answered with success but leaves the load state as it was.
    const Bytes reply = Exchange(ScriptedPeer::RequestRecord(53, 1, 0, kFormId, kNoValues));
    EXPECT_EQ(reply, ServerReply(0, 0, kNoValues));
    EXPECT_EQ(form->GetLoadState(), FORM_NOT_LOADED);
    Exchange(ScriptedPeer::RequestRecord(53, 0, 0, kFormId, kNoValues));
    EXPECT_EQ(form->GetLoadState(), FORM_LOADED);
    // No load event goes before the next event.
    const std::vector<Bytes> sent = Serve({ServerReply(1)}, [&] { form->FireEvent(4); });
    EXPECT_EQ(sent, (std::vector<Bytes>{event(4, kFormId)}));
}

} // namespace
