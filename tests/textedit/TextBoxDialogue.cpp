// What the text box tells the server, every record checked whole as the server reads it: a typed change
// as the whole text or, for a long text, its difference; firstChange once after each empty text, then
// change; and a text the server sets that takes the place of a typed change still waiting in the batch.
#include "support/FormDialogueTest.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "cfont/CFont.h"
#include "control/ControlRegistration.h"
#include "form/CForm.h"
#include "general/DskParamOps.h"
#include "textedit/CTextBox.h"

namespace {

constexpr uint32_t kFormId = 7201;
constexpr uint32_t kBoxId = 7202;
constexpr uint32_t kOtherId = 7203;
constexpr uint64_t kBackspace = 8;

Bytes event(uint16_t number, uint32_t target, const Bytes& values)
{
    return ClientRecordBytes(2, number, target, values);
}

Bytes controlRef(uint32_t id)
{
    return Concat({{0x40 | 62}, Le32(id)});
}

Bytes notice(uint16_t property, const Bytes& value, uint32_t target)
{
    return ClientRecordBytes(15, property, target, Concat({value, {0}}));
}

Bytes textNotice(const std::string& text, uint32_t target = kBoxId)
{
    return notice(1916, TextValue(text), target);
}

Bytes differenceNotice(uint32_t prefix, uint32_t oldEnd, uint8_t check, const std::string& middle)
{
    return notice(1918, ListValue({IntegerValue(prefix), IntegerValue(oldEnd), IntegerValue(check), TextValue(middle)}),
                  kBoxId);
}

Bytes boxEvent(uint16_t number)
{
    return event(number, kBoxId, Concat({controlRef(kBoxId), {0}}));
}

uint8_t xorOf(const std::string& text)
{
    uint8_t check = 0;
    for (const char c : text)
        check ^= static_cast<uint8_t>(c);
    return check;
}

class TextBoxDialogueTest : public FormDialogueTest {
protected:
    void SetUp() override
    {
        SetUpForm(kFormId);
        box = place(kBoxId, 10);
        other = place(kOtherId, 40);
    }
    void TearDown() override
    {
        TearDownForm();
        CFont::ClearCache();
        WindowDialogueTest::TearDown();
    }
    CTextBox* place(uint32_t id, int32_t top)
    {
        auto* made = new CTextBox;
        made->SetOwnerForm(form);
        made->SetObjectId(id);
        made->LinkInFormList();
        EXPECT_EQ(made->Create(0, "", WS_VISIBLE | 0x44000000, 10, top, 200, 20, form), 0u);
        // Scrolling both ways, every text fits.
        DskParam on;
        MakeParamBoolean(&on, true);
        EXPECT_EQ(made->SetProperty(1910, &on), 0u);
        EXPECT_EQ(made->SetProperty(1911, &on), 0u);
        return made;
    }
    static void Type(CTextBox* into, uint64_t character)
    {
        uint64_t key = character;
        into->OnChar(&key);
    }
    static uint32_t ServerSets(CTextBox* into, uint32_t property, const std::string& text)
    {
        std::string copy = text;
        DskParam value;
        MakeParamText(&value, copy.data());
        return into->SetProperty(property, &value);
    }
    // Neither the form nor the boxes raise events: the notices wait in the batch.
    void Quiet()
    {
        form->SetEventMask(0);
        box->SetEventMask(0);
        other->SetEventMask(0);
    }

    CTextBox* box = nullptr;
    CTextBox* other = nullptr;
};

TEST_F(TextBoxDialogueTest, TypedTextIsToldWholeWithFirstChangeAfterEachEmptyTextThenChange)
{
    // The server's logic handles the box's change and firstChange, not its keys.
    box->SetEventMask(1u << 6 | 1u << 23);
    // The first character: the text, the form's firstChange, the box's firstChange, then change.
    std::vector<Bytes> sent = Serve(3, [&] { Type(box, 'a'); });
    EXPECT_EQ(sent, (std::vector<Bytes>{
                        Concat({textNotice("a"), event(23, kFormId, Concat({controlRef(kBoxId), {0}}))}),
                        boxEvent(23),
                        boxEvent(6),
                    }));
    // The second: the text and change only.
    sent = Serve(1, [&] { Type(box, 'b'); });
    EXPECT_EQ(sent, (std::vector<Bytes>{Concat({textNotice("ab"), boxEvent(6)})}));
    sent = Serve(1, [&] { Type(box, kBackspace); });
    EXPECT_EQ(sent, (std::vector<Bytes>{Concat({textNotice("a"), boxEvent(6)})}));
    // Emptying the box raises firstChange again, and so does the next character.
    sent = Serve(2, [&] { Type(box, kBackspace); });
    EXPECT_EQ(sent, (std::vector<Bytes>{Concat({textNotice(""), boxEvent(23)}), boxEvent(6)}));
    sent = Serve(2, [&] { Type(box, 'c'); });
    EXPECT_EQ(sent, (std::vector<Bytes>{Concat({textNotice("c"), boxEvent(23)}), boxEvent(6)}));
}

TEST_F(TextBoxDialogueTest, ALongTextIsToldAsItsDifference)
{
    Quiet();
    struct Case {
        const char* name;
        std::string old;
        int32_t start, end;   // the selection the key acts on
        uint64_t key;
        Bytes expected;
    };
    const std::string equal150(150, 'a');
    std::string changed150 = equal150;
    changed150[10] = 'b';
    const std::string text120(120, 'x');
    const std::string withLineFeed = std::string(100, 'y') + "\n" + std::string(99, 'y');
    const Case cases[] = {
        {"one byte replaced", equal150, 10, 11, 'b', differenceNotice(10, 11, xorOf(changed150), "b")},
        {"a byte appended", text120, 120, 120, 'z', differenceNotice(120, 120, xorOf(text120 + "z"), "z")},
        {"the last byte deleted", text120, 120, 120, kBackspace,
         differenceNotice(119, 120, xorOf(text120.substr(0, 119)), "")},
        {"an old text with a line feed", withLineFeed, 0, 0, 'q', textNotice("q" + withLineFeed)},
        {"a short old text", "short", 5, 5, 's', textNotice("shorts")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(ServerSets(box, 1916, c.old), 0u);
        box->SetSelection(c.start, c.end);
        Type(box, c.key);
        EXPECT_EQ(FlushBody(), Concat({c.expected, ClientRecordBytes(31, 0, 0, {0, 0})}));
    }
}

TEST_F(TextBoxDialogueTest, AServerTextDropsTheTypedNoticeStillWaitingAndTellsNothingBack)
{
    Quiet();
    const Bytes flush = ClientRecordBytes(31, 0, 0, {0, 0});
    // The box's waiting notice first, in the middle and last in the batch; the other box's stays.
    for (const bool boxFirst : {true, false}) {
        SCOPED_TRACE(boxFirst ? "the box's notice first" : "the box's notice last");
        ASSERT_EQ(ServerSets(box, 1916, ""), 0u);
        ASSERT_EQ(ServerSets(other, 1916, ""), 0u);
        if (boxFirst) {
            Type(box, 'u');
            Type(other, 'o');
        } else {
            Type(other, 'o');
            Type(box, 'u');
        }
        ASSERT_EQ(ServerSets(box, 1916, "server"), 0u);
        EXPECT_EQ(box->GetTextString(), "server");
        EXPECT_EQ(FlushBody(), Concat({textNotice("o", kOtherId), flush}));
    }
    // A waiting difference goes the same way.
    ASSERT_EQ(ServerSets(box, 1916, std::string(150, 'a')), 0u);
    box->SetSelection(0, 1);
    Type(box, 'b');
    ASSERT_EQ(ServerSets(box, 1916, "again"), 0u);
    // The batch that held only the dropped notice goes out empty.
    EXPECT_EQ(FlushBody(), flush);
}

TEST_F(TextBoxDialogueTest, ARefusedServerTextLeavesTheTextAndTheWaitingNotice)
{
    Quiet();
    DskParam three;
    MakeParamInteger(&three, 3);
    ASSERT_EQ(box->SetProperty(1907, &three), 0u);
    Type(box, 'k');
    EXPECT_EQ(ServerSets(box, 1916, "longer"), 14079u);
    EXPECT_EQ(box->GetTextString(), "k");
    EXPECT_EQ(FlushBody(), Concat({textNotice("k"), ClientRecordBytes(31, 0, 0, {0, 0})}));
}

TEST_F(TextBoxDialogueTest, TheServersSelectedTextIsToldAsTheWholeNewText)
{
    Quiet();
    Type(box, 'a');
    Type(box, 'b');
    box->SetSelection(1, 2);
    // The typed notice waits; the server's replacement takes its place with the text it makes.
    ASSERT_EQ(ServerSets(box, 1914, "XY"), 0u);
    EXPECT_EQ(box->GetTextString(), "aXY");
    EXPECT_EQ(FlushBody(), Concat({textNotice("aXY"), ClientRecordBytes(31, 0, 0, {0, 0})}));
}

} // namespace
