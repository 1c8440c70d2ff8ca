// What the edit mask tells the server, every record checked whole as the server reads it: a typed digit
// as the joined text with its empty positions marked, firstChange once and change after it; a refused
// character as nothing at all and one alert; a deleted one as the text again.
#include "support/FormDialogueTest.h"

#include <cstdlib>
#include <string>
#include <vector>

#include "cfont/CFont.h"
#include "controlbase/ControlMakers.h"
#include "editmask/CEditMask.h"
#include "general/DskParamOps.h"
#include "textedit/CTextBox.h"
#include "textedit/TextEditRegistration.h"
#include "vomos/LocaleData.h"
#include "vomos/SoundAlert.h"

namespace {

// The tests compare whole records byte for byte, so these ids appear in the expected bytes as well
// as in the controls that SetUp makes.
constexpr uint32_t kFormId = 7301;
constexpr uint32_t kMaskId = 7302;
constexpr uint32_t kUsEnglish = 0x0409;
constexpr uint64_t kBackspace = 8;

Bytes event(uint16_t number, uint32_t target, const Bytes& values)
{
    return ClientRecordBytes(2, number, target, values);
}

Bytes controlRef(uint32_t id)
{
    return Concat({{0x40 | 62}, Le32(id)});
}

Bytes textNotice(const std::string& text)
{
    return ClientRecordBytes(15, 1107, kMaskId, Concat({TextValue(text), {0}}));
}

// Covers only events sent to the mask itself. The form's event 23 also names the mask in its
// values but has the form as target, so the first test builds that one with event().
Bytes maskEvent(uint16_t number)
{
    return event(number, kMaskId, Concat({controlRef(kMaskId), {0}}));
}

class EditMaskDialogueTest : public FormDialogueTest {
protected:
    void SetUp() override
    {
        // vosIsValidLocale answers 0 for a usable locale. On CI a missing one fails instead of
        // skipping, so that these tests cannot drop out unnoticed.
        if (vosIsValidLocale(kUsEnglish) != 0) {
            if (std::getenv("CI"))
                FAIL() << "the en_US locale is missing: scripts/deps generates it";
            GTEST_SKIP() << "the en_US locale is not generated: run scripts/deps as root";
        }
        SetUpForm(kFormId);
        // The mask's part is edited in a text box, so the makers are registered before the mask is
        // created. TearDown takes the TextBox maker out again.
        RegisterTextEditControls();
        mask = new CEditMask;
        mask->SetOwnerForm(form);
        mask->SetObjectId(kMaskId);
        mask->LinkInFormList();
        ASSERT_EQ(mask->Create(0, "", WS_VISIBLE | 0x44000000, 10, 10, 200, 24, form), 0u);
        DskParam value;
        MakeParamInteger(&value, kUsEnglish);
        ASSERT_EQ(mask->SetProperty(EditMaskProperty::LanguageId, &value), 0u);
        std::string text = "99/99";
        MakeParamText(&value, text.data());
        ASSERT_EQ(mask->SetProperty(EditMaskProperty::Mask, &value), 0u);
        // Without an @ in the mask, both fields and the slash share one part. box() relies on this
        // when it takes part 0.
        ASSERT_EQ(mask->GetPartCount(), 1u);
        // The mask took the size its part needs and told the server; the tests start after that.
        FlushBody();
    }
    void TearDown() override
    {
        // The locale check in SetUp returns before SetUpForm, and gtest still calls TearDown after
        // a skip or failure. No form then means nothing was set up.
        if (!form)
            return;
        TearDownForm();
        RegisterControlMaker(WindowType::TextBox, nullptr);
        CFont::ClearCache();
        WindowDialogueTest::TearDown();
    }
    // Looked up on each call, so no test holds a text box pointer across a change of mask.
    CTextBox* box() { return mask->GetPart(0).textBox; }
    void Type(uint64_t character)
    {
        // The handlers take the key by pointer and can write to it, so they get a local copy.
        uint64_t key = character;
        box()->OnChar(&key);
    }
    void Press(uint64_t code)
    {
        uint64_t key = code;
        box()->OnKeyDown(&key);
    }

    CEditMask* mask = nullptr;
};

TEST_F(EditMaskDialogueTest, TypedDigitsAreToldAsTheJoinedTextThenFirstChangeAndChange)
{
    // Bit n switches on event n, here change (6) and firstChange (23). The form's own event mask
    // stays as SetUpForm left it, and its event 23 is expected too.
    mask->SetEventMask(1u << 6 | 1u << 23);
    box()->SetSelection(0, 0);
    std::vector<Bytes> sent = Serve(3, [&] { Type('1'); });
    // The text notice travels in the same body as the form's event 23, before the mask's own
    // events. With '1' in the first slot the other three are sent as \x01, while the slash goes as
    // itself.
    EXPECT_EQ(sent, (std::vector<Bytes>{
                        Concat({textNotice("1\x01/\x01\x01"), event(23, kFormId, Concat({controlRef(kMaskId), {0}}))}),
                        maskEvent(23),
                        maskEvent(6),
                    }));
    EXPECT_EQ(box()->GetTextString(), "1_/__") << "empty positions show the prompt character";
    sent = Serve(1, [&] { Type('2'); });
    // firstChange was used up by the first digit, so one body with the text and change is all that
    // follows.
    EXPECT_EQ(sent, (std::vector<Bytes>{Concat({textNotice("12/\x01\x01"), maskEvent(6)})}));
    int32_t start = 0, end = 0;
    box()->GetSelection(start, end);
    EXPECT_EQ(start, 3) << "the caret skips the literal";
    // Backspace after the literal only moves back over it; the next one deletes the 2.
    Press(kBackspace);
    box()->GetSelection(start, end);
    EXPECT_EQ(start, 2);
    sent = Serve(1, [&] { Press(kBackspace); });
    EXPECT_EQ(sent, (std::vector<Bytes>{Concat({textNotice("1\x01/\x01\x01"), maskEvent(6)})}));
}

TEST_F(EditMaskDialogueTest, ALetterWhereADigitIsWantedIsRefusedWithOneAlertAndTellsNothing)
{
    // With both event masks empty no event is due, so the empty body checked at the end also rules
    // out a text notice.
    mask->SetEventMask(0);
    form->SetEventMask(0);
    box()->SetSelection(0, 0);
    // The count runs on for the whole process, so only the difference is compared.
    const uint32_t before = vosSoundAlertCount();
    // Type() would hide what OnChar writes back, so the test keeps the key itself.
    uint64_t key = 'x';
    box()->OnChar(&key);
    EXPECT_EQ(key, 0u) << "the text box never inserts the character itself";
    EXPECT_EQ(vosSoundAlertCount() - before, 1u);
    EXPECT_EQ(box()->GetTextString(), "__/__");
    EXPECT_TRUE(FlushBody().empty()) << "nothing waits for the server";
}

TEST_F(EditMaskDialogueTest, AServerTextIsSpreadWithoutANoticeBack)
{
    mask->SetEventMask(0);
    form->SetEventMask(0);
    std::string text = "1231";
    DskParam value;
    MakeParamText(&value, text.data());
    ASSERT_EQ(mask->SetProperty(EditMaskProperty::TextUser, &value), 0u);
    EXPECT_EQ(box()->GetTextString(), "12/31");
    // The slash belongs to the part's text and is composed with it. The blank would only stand in
    // for empty positions, and there are none here.
    EXPECT_EQ(mask->ComposeText(' '), "12/31");
    text = "123456";
    MakeParamText(&value, text.data());
    // Six digits meet four slots. The text is refused whole, not cut to 12/34.
    EXPECT_EQ(mask->SetProperty(EditMaskProperty::TextUser, &value), MaskResult::BeyondMask);
    EXPECT_EQ(box()->GetTextString(), "12/31") << "a refused text changes nothing";
    EXPECT_TRUE(FlushBody().empty()) << "nothing waits for the server";
}

} // namespace
