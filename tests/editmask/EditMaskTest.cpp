// The edit mask control without a display: its record, its parts and their places, the texts spread over
// the parts and refused as a whole, a mask or locale change that does not fit, the settings, and the
// system's German and US separators for numbers, dates and currency.
#include "ControlClassTestSupport.h"
#include "editmask/CEditMask.h"
#include "editmask/EditMaskRegistration.h"
#include "textedit/CTextBox.h"
#include "textedit/TextEditRegistration.h"
#include "vomos/LocaleData.h"
#include "vomos/SoundAlert.h"

#include <cstdlib>

namespace {

constexpr uint32_t kGerman = 0x0407;
constexpr uint32_t kUsEnglish = 0x0409;

struct MaskRecord {
    uint32_t languageId = 0;
    uint8_t selectionStyle = 0, autoSize = 1, autoTab = 0, insertMode = 1, readOnly = 0;
    const char* prompt = "_";
    const char* mask = "";
    const char* text = "";
};

using NotingMask = Noting<CEditMask>;

// A control of the table's type, for the mask a table makes its cell editor.
class TableStandIn : public CControl {
public:
    uint32_t GetType() const override { return WindowType::Table; }
};

class EditMaskTest : public ControlClassTest {
protected:
    void SetUp() override
    {
        ControlClassTest::SetUp();
        RegisterTextEditControls();
        RegisterEditMaskControls();
    }
    void Make(NotingMask& mask, const MaskRecord& r)
    {
        const std::vector<FormField> part = {{90, 4, r.languageId}, {94, 1, r.selectionStyle}, {95, 1, r.autoSize},
                                             {96, 1, r.autoTab},    {97, 1, r.insertMode},     {98, 1, r.readOnly}};
        Bytes values = Concat({ControlCommonValues("", "em"), FormString(r.prompt), FormString(r.mask), FormString(r.text)});
        records.push_back(ClassRecord(25, 99, part, values));
        ASSERT_EQ(LoadInto(mask, records.back()), 0u);
    }
    static std::string Shown(CEditMask& mask)
    {
        std::string shown;
        for (size_t i = 0; i < mask.GetPartCount(); ++i) {
            CEditMaskChild& part = mask.GetPart(i);
            shown += part.textBox ? part.textBox->GetTextString() : part.text;
        }
        return shown;
    }
    static uint32_t Set(CEditMask& mask, uint32_t property, const PropertyValue& value)
    {
        return SetValue(mask, property, value);
    }
    bool LocalesThere()
    {
        for (uint32_t id : {kGerman, kUsEnglish})
            if (vosIsValidLocale(id) != 0) {
                EXPECT_EQ(std::getenv("CI"), nullptr) << "the de_DE and en_US locales are missing: scripts/deps generates them";
                return false;
            }
        return true;
    }
};

TEST_F(EditMaskTest, TheRecordGivesTheSettingsPromptMaskAndText)
{
    NotingMask mask;
    Make(mask, {.selectionStyle = 1, .autoTab = 1, .insertMode = 0, .prompt = "#", .mask = "99\\-99", .text = "12-3"});
    EXPECT_EQ(mask.GetDefinitionSize(), 99u);
    EXPECT_EQ(mask.GetSelectionStyle(), 1);
    EXPECT_TRUE(mask.IsAutoTab());
    EXPECT_FALSE(mask.IsInsertMode());
    EXPECT_FALSE(mask.IsReadOnly());
    EXPECT_EQ(mask.GetPromptCharacter(), '#');
    ASSERT_EQ(mask.GetPartCount(), 1u);
    EXPECT_EQ(Shown(mask), "12-3#");
    EXPECT_TRUE(mask.events.empty()) << "a text from the record tells nothing";
}

TEST_F(EditMaskTest, AMalformedMaskInTheRecordLeavesOneFreeTextPart)
{
    NotingMask mask;
    Make(mask, {.mask = "9[12-1]", .text = "anything"});
    ASSERT_EQ(mask.GetPartCount(), 1u);
    EXPECT_TRUE(mask.GetPart(0).def.freeText());
    EXPECT_EQ(mask.GetMask(), "");
    EXPECT_EQ(Shown(mask), "anything");
}

TEST_F(EditMaskTest, PartsArePlacedWithTheirGaps)
{
    struct Case {
        const char* mask;
        std::vector<int32_t> gaps;  // from each part's right edge to the next one's left
    } const cases[] = {
        {"999@x@99", {2, 2}},
        {"999@99", {5}},
        {"999@L100 99", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mask);
        NotingMask mask;
        Make(mask, {.mask = c.mask});
        ASSERT_EQ(mask.GetPartCount(), c.gaps.size() + (c.gaps.empty() ? 2 : 1));
        for (size_t i = 0; i < c.gaps.size(); ++i)
            EXPECT_EQ(mask.GetPart(i + 1).rect.left - mask.GetPart(i).rect.right, c.gaps[i]);
        if (c.gaps.empty()) {
            EXPECT_EQ(mask.GetPart(1).rect.left, 100) << "L places the part";
        }
        EXPECT_GT(mask.GetPart(0).rect.right, mask.GetPart(0).rect.left);
    }
}

TEST_F(EditMaskTest, ATextIsSpreadOverTheInputPartsOrRefusedWhole)
{
    NotingMask mask;
    Make(mask, {.mask = "AA@\\-@999"});
    ASSERT_EQ(mask.GetPartCount(), 3u);
    EXPECT_EQ(Set(mask, EditMaskProperty::Text, TextSetting("ab123")), 0u);
    EXPECT_EQ(Shown(mask), "ab-123");
    EXPECT_EQ(mask.ComposeText(' '), "ab123");
    // A digit where a letter goes: nothing changes.
    EXPECT_EQ(Set(mask, EditMaskProperty::Text, TextSetting("a1456")), MaskResult::NotALetter);
    EXPECT_EQ(Shown(mask), "ab-123");
    EXPECT_EQ(Set(mask, EditMaskProperty::TextUser, TextSetting("ab1234")), MaskResult::BeyondMask);
    // An all-blank text empties every position; the next user change is a first change again.
    EXPECT_EQ(Set(mask, EditMaskProperty::Text, TextSetting("     ")), 0u);
    EXPECT_EQ(Shown(mask), "__-___");
    EXPECT_TRUE(mask.IsFirstChangePending());
    EXPECT_TRUE(mask.events.empty()) << "a server's text is not told back";
}

TEST_F(EditMaskTest, AMaskTheTextDoesNotFitKeepsTheOldMaskAndText)
{
    NotingMask mask;
    Make(mask, {.mask = "AA", .text = "ab"});
    EXPECT_EQ(Set(mask, EditMaskProperty::Mask, TextSetting("99")), MaskResult::BadNumberChar);
    EXPECT_EQ(mask.GetMask(), "AA");
    EXPECT_EQ(Shown(mask), "ab");
    EXPECT_EQ(Set(mask, EditMaskProperty::Mask, TextSetting("A|")), MaskResult::BadSet);
    EXPECT_EQ(mask.GetMask(), "AA");
    EXPECT_EQ(Set(mask, EditMaskProperty::Mask, TextSetting(">>AA9")), 0u);
    EXPECT_EQ(Shown(mask), "AB_");
    EXPECT_EQ(Set(mask, EditMaskProperty::LanguageId, IntegerSetting(0x7777)), VR_LOCALE_NOT_READY);
    EXPECT_EQ(mask.GetLanguageId(), 0u);
}

TEST_F(EditMaskTest, APromptOfNulShowsBlanksButTheServerStillGetsTheMarks)
{
    NotingMask mask;
    Make(mask, {.mask = "999"});
    EXPECT_EQ(Set(mask, EditMaskProperty::PromptCharacter, TextSetting("")), 0u);
    EXPECT_EQ(Shown(mask), "   ");
    EXPECT_EQ(mask.ComposeText(MASK_EMPTY), "\x01\x01\x01");
}

TEST_F(EditMaskTest, TypingGoesThroughThePartsTextBoxToTheMask)
{
    NotingMask mask;
    Make(mask, {.mask = "99/99"});
    CTextBox* box = mask.GetPart(0).textBox;
    ASSERT_NE(box, nullptr);
    box->SetSelection(0, 0);
    uint64_t key = '4';
    box->OnChar(&key);
    EXPECT_EQ(key, 0u);
    EXPECT_EQ(box->GetTextString(), "4_/__");
    EXPECT_EQ(mask.events, (std::vector<uint32_t>{14, 23, 6})) << "keyPress, firstChange, change as the mask's";
    // Read-only: the character is used up and nothing changes.
    EXPECT_EQ(Set(mask, EditMaskProperty::ReadOnly, BooleanSetting(true)), 0u);
    const uint32_t before = vosSoundAlertCount();
    key = '5';
    box->OnChar(&key);
    EXPECT_EQ(key, 0u);
    EXPECT_EQ(box->GetTextString(), "4_/__");
    EXPECT_EQ(vosSoundAlertCount(), before);
    // Insert toggles insert mode, and the server is told.
    EXPECT_EQ(Set(mask, EditMaskProperty::ReadOnly, BooleanSetting(false)), 0u);
    key = 45;
    box->OnKeyDown(&key);
    EXPECT_FALSE(mask.IsInsertMode());
}

TEST_F(EditMaskTest, AReadOnlyMaskCopiesButNeitherCutsNorPastes)
{
    NotingMask mask;
    Make(mask, {.readOnly = 1, .mask = "99/99", .text = "12/34"});
    CTextBox* box = mask.GetPart(0).textBox;
    ASSERT_NE(box, nullptr);
    // The clipboard works on the part that has the focus.
    box->TakeFocus(nullptr);
    box->SetSelection(0, 2);
    EXPECT_EQ(box->OnEditMessage(769), 2) << "copy answers the characters it took";
    EXPECT_EQ(box->OnEditMessage(768), 0);
    EXPECT_EQ(box->OnEditMessage(770), 0);
    EXPECT_EQ(box->OnEditMessage(771), 0);
    EXPECT_EQ(box->GetTextString(), "12/34");
    EXPECT_TRUE(mask.events.empty());
    // Editable again, a cut deletes the selection and closes the field up.
    EXPECT_EQ(Set(mask, EditMaskProperty::ReadOnly, BooleanSetting(false)), 0u);
    box->SetSelection(3, 4);
    EXPECT_EQ(box->OnEditMessage(768), 1);
    EXPECT_EQ(box->GetTextString(), "12/4_");
}

TEST_F(EditMaskTest, ATableMakesAMaskItsCellEditorAndSetsMaskAndTextAtOnce)
{
    // The table goes with the form, and takes the mask along.
    auto* table = new TableStandIn;
    table->SetOwnerForm(form);
    ASSERT_EQ(table->Create(0, nullptr, WS_VISIBLE | 0x40000000, 0, 0, 300, 200, form), 0u);
    auto* mask = new CEditMask;
    ASSERT_EQ(mask->AttachToCell(Rect{10, 20, 110, 40}, table), 0u);
    EXPECT_EQ(mask->GetParent(), table);
    EXPECT_TRUE(mask->IsCellControl());
    EXPECT_TRUE(mask->IsAutoTab());
    EXPECT_EQ(mask->GetBorderStyle(), 0);
    ASSERT_EQ(mask->GetPartCount(), 1u);
    EXPECT_TRUE(mask->GetPart(0).def.freeText()) << "the empty mask is one free-text part";
    // A new mask with its text; the same mask again only places the parts and takes the text.
    EXPECT_EQ(mask->SetMaskAndText("12/31", "99\\/99", nullptr), 0u);
    EXPECT_EQ(mask->ComposeText(' '), "12/31");
    EXPECT_EQ(mask->SetMaskAndText("1a/31", "99\\/99", nullptr), MaskResult::BadNumberChar);
    EXPECT_EQ(mask->ComposeText(' '), "12/31");
    EXPECT_EQ(mask->SetMaskAndText(nullptr, "9[", nullptr), MaskResult::BadRange);
    EXPECT_EQ(mask->GetMask(), "");
    EXPECT_EQ(mask->GetPartCount(), 0u) << "a refused mask leaves no part";
    // A click of the table's under the mask's part puts the caret there by the mask's rules.
    EXPECT_EQ(mask->SetMaskAndText("", "(99)", nullptr), 0u);
    Rect r{};
    CTextBox* box = mask->GetPart(0).textBox;
    box->GetAbsoluteRect(r);
    // Without a peer the box keeps its caret where it was put: at the literal before the field.
    box->SetSelection(0, 0);
    EXPECT_TRUE(mask->HitTestPart(r.left + 1, r.top + 1));
    int32_t start = 0, end = 0;
    box->GetSelection(start, end);
    EXPECT_EQ(start, 1) << "past the literal";
    EXPECT_FALSE(mask->HitTestPart(r.right + 50, r.top + 1));
}

TEST_F(EditMaskTest, TheSystemsLocaleGivesTheSeparators)
{
    if (!LocalesThere())
        GTEST_SKIP() << "the de_DE and en_US locales are not generated: run scripts/deps as root";
    struct Case {
        uint32_t language;
        const char* mask;
        const char* typed;   // textUser
        const char* shown;
    } const cases[] = {
        {kUsEnglish, "9,999.99", "1234", "1,234___"},
        {kGerman, "9,999.99", "1234", "1.234___"},
        {kUsEnglish, "dd/MM/yy", "123124", "12/31/24"},
        {kGerman, "dd/MM/yy", "311224", "31.12.24"},
        {kUsEnglish, "$999", "12", "$12_"},
        {kGerman, "999 $", "12", "12_ \x80"},
        {kGerman, "hh:mm", "0930", "09:30"},
        {kGerman, "ddMMMyy", "01m\xE4r24", "01M\xE4r24"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.mask) + " " + std::to_string(c.language));
        NotingMask mask;
        Make(mask, {.languageId = c.language, .mask = c.mask});
        EXPECT_EQ(Set(mask, EditMaskProperty::TextUser, TextSetting(c.typed)), 0u);
        EXPECT_EQ(Shown(mask), c.shown);
    }
}

} // namespace
