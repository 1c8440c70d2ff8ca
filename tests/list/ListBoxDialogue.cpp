// What the list box tells the server, every record checked whole as the server reads it: a click on a row
// is the current item's notice and the click event, a user's selection in an extended list the selected
// item's notice with its sign, and a list filled on demand asks for twenty entries beyond the one it needs,
// cutting its count to the held items when the server refuses.
#include "support/FormDialogueTest.h"

#include <algorithm>

#include "applic/InternalEvents.h"
#include "cfont/CFont.h"
#include "form/CForm.h"
#include "general/DskParamOps.h"
#include "general/protocol/Methods.h"
#include "list/CListBox.h"
#include "list/ListRegistration.h"
#include "peer/FormRecords.h"
#include "window/WindowMessages.h"
#include "vomos/XHeap.h"
#include "window/WindowPeers.h"

namespace {

constexpr uint32_t kFormId = 7601;
constexpr uint32_t kListId = 7602;
constexpr int32_t kLine = 14;
constexpr uint64_t kClickAndScrolled = (uint64_t{1} << 4) | (uint64_t{1} << 27);

Bytes notice(uint16_t property, const Bytes& value, uint32_t target)
{
    return ClientRecordBytes(15, property, target, Concat({value, {0}}));
}

Bytes click()
{
    return ClientRecordBytes(2, 4, kListId, Concat({{0x40 | 62}, Le32(kListId), {0}}));
}

int64_t point(int32_t x, int32_t y)
{
    return (static_cast<int64_t>(y & 0xFFFF) << 16) | (x & 0xFFFF);
}

class ListBoxDialogueTest : public FormDialogueTest {
protected:
    void SetUp() override
    {
        SetUpForm(kFormId);
        RegisterListControls();
    }
    void TearDown() override
    {
        ClearTrackingWindow();
        StoreFocusWindow(nullptr);
        // The focus's posted window messages have no event queue here to free them.
        for (const PostedEvent& e : m_java->events())
            if (e.id == IE_WINDOW_MESSAGE)
                vosPrivateHeap().free(reinterpret_cast<void*>(static_cast<uintptr_t>(e.data1)));
        TearDownForm();
        CFont::ClearCache();
        WindowDialogueTest::TearDown();
    }
    // A list of ten lines at (10, 10) from its whole record.
    CListBox* load(uint8_t multiSelect = 0)
    {
        ControlSpec spec;
        spec.type = ControlSpec::kListBox;
        spec.objectId = kListId;
        spec.left = 10;
        spec.top = 10;
        spec.width = 150;
        spec.height = 10 * kLine;
        spec.fields = {{96, 1, multiSelect}, {97, 1, 2}, {98, 1, 1}};
        record = ControlRecord(spec);
        CControl* made = form->CreateControl(ControlSpec::kListBox, form);
        EXPECT_NE(made, nullptr);
        if (!made)
            return nullptr;
        EXPECT_EQ(made->LoadFromDefinition(record.data(), static_cast<uint32_t>(record.size()), form, 0), 0u);
        auto* list = static_cast<CListBox*>(made);
        list->SetEventMask(kClickAndScrolled);
        return list;
    }
    static void fill(CListBox* list, int32_t count)
    {
        for (int32_t i = 1; i <= count; ++i)
            list->AddItemAt(-1, ("Item " + std::to_string(i)).c_str());
    }
    static uint32_t callInteger(CListBox* list, uint32_t method, int32_t value)
    {
        DskParam param;
        MakeParamInteger(&param, static_cast<uint32_t>(value));
        return list->CallMethod(method, &param, nullptr);
    }
    // A list of 1000 entries filled on demand, its first ten held.
    void onDemand(CListBox* list)
    {
        ASSERT_EQ(callInteger(list, WindowMethod::ListCollection, 1000), 0u);
        DskParam values[4];
        DskParam in;
        const int32_t numbers[4] = {0, 10, 1000, -1};
        for (uint32_t i = 0; i < 4; ++i) {
            MakeParamInteger(&values[i], static_cast<uint32_t>(numbers[i]));
            MakeParamListElement(&in, i, &values[i]);
        }
        in.body.list.count = 4;
        ASSERT_EQ(list->CallMethod(WindowMethod::LoadCollectionEntries, &in, nullptr), 0u);
        fill(list, 10);
        FlushBody();
    }
    void press(CListBox* list, int32_t line, uint64_t keys)
    {
        list->WindowProc(WM_LBUTTONDOWN, MK_LBUTTON | keys, point(20, line * kLine + kLine / 2));
        list->WindowProc(WM_LBUTTONUP, keys, point(20, line * kLine + kLine / 2));
    }

    Bytes record;
};

TEST_F(ListBoxDialogueTest, AClickOnTheThirdRowTellsTheCurrentItemAndRaisesClick)
{
    CListBox* list = load();
    ASSERT_NE(list, nullptr);
    fill(list, 20);
    FlushBody();
    // The form's first change and the click event wait for the server's answer; the notices go before
    // them in their messages.
    const std::vector<Bytes> messages = Serve(2, [&] { press(list, 2, 0); });
    EXPECT_EQ(list->GetListIndex(), 3);
    Bytes sent;
    for (const Bytes& message : messages)
        sent.insert(sent.end(), message.begin(), message.end());
    const Bytes current = notice(1005, IntegerValue(3), kListId);
    // The press tells the current item; the release tells it again and raises click once.
    EXPECT_NE(std::search(sent.begin(), sent.end(), current.begin(), current.end()), sent.end());
    const Bytes event = click();
    auto at = std::search(sent.begin(), sent.end(), event.begin(), event.end());
    ASSERT_NE(at, sent.end());
    EXPECT_EQ(std::search(at + 1, sent.end(), event.begin(), event.end()), sent.end());
}

TEST_F(ListBoxDialogueTest, AUsersSelectionIsToldWithItsSign)
{
    CListBox* list = load(2);
    ASSERT_NE(list, nullptr);
    // No events, so that nothing waits for the server.
    list->SetEventMask(0);
    form->SetEventMask(0);
    fill(list, 8);
    press(list, 1, 0);
    press(list, 3, MK_SHIFT);
    FlushBody();
    press(list, 2, MK_CONTROL);
    const Bytes sent = FlushBody();
    const Bytes cleared = notice(1040, IntegerValue(static_cast<uint32_t>(-3)), kListId);
    EXPECT_NE(std::search(sent.begin(), sent.end(), cleared.begin(), cleared.end()), sent.end());
    EXPECT_FALSE(list->IsItemSelected(3));
    EXPECT_TRUE(list->IsItemSelected(2));
    EXPECT_TRUE(list->IsItemSelected(4));
}

TEST_F(ListBoxDialogueTest, AListFilledOnDemandAsksForTwentyBeyondAndARefusalCutsItsCount)
{
    CListBox* list = load();
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(callInteger(list, WindowMethod::ListCollection, 1000), 0u);
    DskParam values[4];
    DskParam in;
    const int32_t numbers[4] = {0, 10, 1000, -1};
    for (uint32_t i = 0; i < 4; ++i) {
        MakeParamInteger(&values[i], static_cast<uint32_t>(numbers[i]));
        MakeParamListElement(&in, i, &values[i]);
    }
    in.body.list.count = 4;
    ASSERT_EQ(list->CallMethod(WindowMethod::LoadCollectionEntries, &in, nullptr), 0u);
    fill(list, 10);
    FlushBody();
    std::string text = "unset";
    const std::vector<Bytes> sent =
        Serve({ServerReply(1, 14143)}, [&] { text = list->GetItemText(35); });
    ASSERT_EQ(sent.size(), 1u);
    Bytes request = sent[0];
    ASSERT_GE(request.size(), 13u);
    request[8] = 1;
    EXPECT_EQ(request, ClientRecordBytes(10, 0, kListId, Concat({IntegerValue(55), {0}})));
    EXPECT_EQ(text, "");
    EXPECT_EQ(list->GetLogicalCount(), 10);
    EXPECT_FALSE(list->IsBusy());
}

TEST_F(ListBoxDialogueTest, AFetchRefusedAsTooManyItemsIsRaisedToTheServerWhoseAnswerIsTheResult)
{
    CListBox* list = load();
    ASSERT_NE(list, nullptr);
    onDemand(list);
    m_app->SetSignedOn(true);
    uint32_t result = 0;
    const std::vector<Bytes> sent = Serve({ServerReply(1, 14025), ServerReply(1, 77)},
                                          [&] { result = list->EnsureItem(35); });
    m_app->SetSignedOn(false);
    ASSERT_EQ(sent.size(), 2u);
    ASSERT_GE(sent[1].size(), 13u);
    EXPECT_EQ(sent[0][0], 10);
    const Bytes number = Le32(14025);
    EXPECT_EQ(sent[1][0], 19);
    EXPECT_NE(std::search(sent[1].begin(), sent[1].end(), number.begin(), number.end()), sent[1].end());
    EXPECT_EQ(result, 77u);
    // Refused as too many, the logical count stands; the list is free for the next fetch.
    EXPECT_EQ(list->GetLogicalCount(), 1000);
    EXPECT_FALSE(list->IsBusy());
}

TEST_F(ListBoxDialogueTest, AFetchRefusedAsTooManyItemsShownHereDoesNotReadAsHeld)
{
    CListBox* list = load();
    ASSERT_NE(list, nullptr);
    onDemand(list);
    std::string text = "unset";
    const std::vector<Bytes> sent = Serve({ServerReply(1, 14025)}, [&] { text = list->GetItemText(35); });
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(text, "");
    EXPECT_EQ(list->EnsureItem(5), 0u);
}

} // namespace
