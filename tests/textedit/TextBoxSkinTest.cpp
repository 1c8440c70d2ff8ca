// The skin a text box takes: a box of the server's its own, an edit part the edit skin its owner lends
// it; and the skin's border in the box's geometry.
#include "TextBoxTestSupport.h"
#include "applic/RequestValues.h"
#include "cfont/CFont.h"
#include "skins/CSkinControl.h"

namespace {

// A skin whose border of style 2 stands in for any border style of the control (mode 0): two pixels on
// every side.
CSkinControl* SunkenSkin(uint32_t type)
{
    auto* skin = new CSkinControl(type);
    skin->m_borderMode = 0;
    skin->m_borderStyle = 2;
    skin->ComputeHasBorder();
    return skin;
}

// A box that is given an explicit skin as method 248 gives one.
class SkinnedBox : public NotingTextBox {
public:
    void TakeSkin(CSkinControl* skin)
    {
        // The old skin goes once the new one is in force, as the skin in force still points at it.
        CSkinControl* old = m_pExplicitSkin;
        m_pExplicitSkin = skin;
        ApplySkin(false);
        delete old;
    }
    void SetObjectIdForTest(uint32_t id) { SetObjectId(id); }
    void SetBorderStyleField(uint8_t style) { m_borderStyle = style; }
};

// The owner of an edit part: a control of the type, answering its style property as a combo box does,
// with a skin of its own.
class SkinOwner : public CControl {
public:
    SkinOwner(uint32_t type, int32_t style, bool ignoreSkin, CSkinControl* skin) : m_type(type), m_style(style)
    {
        m_ignoreSkin = ignoreSkin;
        m_pExplicitSkin = skin;
        m_pSkin = skin;
    }
    uint32_t GetType() const override { return m_type; }
    uint32_t GetDefinitionSize() override { return 90; }
    uint32_t GetProperty(uint32_t property, DskParam* value) override
    {
        if (property == 503 && m_type == 5)
            return SetOutInteger(value, m_style);
        return CControl::GetProperty(property, value);
    }

private:
    uint32_t m_type;
    int32_t m_style;
};

CSkinControl* ComboSkinWithEditPart(CSkinControl** edit)
{
    auto* combo = new CSkinComboBox;
    combo->m_editSkin = SunkenSkin(19);
    *edit = combo->m_editSkin;
    return combo;
}

TEST_F(TextBoxTest, AnEditPartTakesTheEditSkinItsOwnerLends)
{
    enum class Expect { OwnersEditSkin, None };
    struct Case {
        const char* what;
        uint32_t ownerType;
        int32_t ownerStyle;
        bool ownerIgnoresSkin;
        bool ownerHasSkin;
        Expect expect;
    } const cases[] = {
        {"a combo box of style 1", 5, 1, false, true, Expect::OwnersEditSkin},
        {"a combo box of style 0 has no edit skin to lend", 5, 0, false, true, Expect::None},
        {"a combo box that ignores skins", 5, 1, true, true, Expect::None},
        {"a combo box without a skin", 5, 1, false, false, Expect::None},
        {"an edit mask, whose skin has no part for its inputs", 25, 0, false, true, Expect::None},
        {"a table's cell editor", 18, 0, false, true, Expect::None},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CSkinControl* edit = nullptr;
        CSkinControl* ownerSkin = nullptr;
        if (c.ownerHasSkin)
            ownerSkin = c.ownerType == 5 ? ComboSkinWithEditPart(&edit) : SunkenSkin(c.ownerType);
        SkinOwner owner(c.ownerType, c.ownerStyle, c.ownerIgnoresSkin, ownerSkin);
        owner.SetOwnerForm(form);
        SkinnedBox box;
        box.SetOwnerForm(form);
        ASSERT_EQ(box.SetupAsEmbeddedEdit(&owner, Rect{0, 0, 80, 30}, 0, 0), 0u);
        // A skin of the part's own gives way to what its owner lends.
        box.TakeSkin(SunkenSkin(19));
        EXPECT_EQ(box.GetSkin(), c.expect == Expect::OwnersEditSkin ? edit : nullptr);
        // The border, the client area and the least height follow the skin in force.
        EXPECT_EQ(box.GetBorderSkin(), box.GetSkin());
        EXPECT_EQ(box.GetClientWidth(), c.expect == Expect::OwnersEditSkin ? 76 : 80);
    }
}

TEST_F(TextBoxTest, ABoxOfTheServersUsesItsOwnSkin)
{
    SkinnedBox box;
    Make(box, {}, "");
    box.SetObjectIdForTest(4711);
    CSkinControl* own = SunkenSkin(19);
    box.TakeSkin(own);
    EXPECT_EQ(box.GetSkin(), own);
    EXPECT_EQ(box.GetBorderSkin(), own);
    box.TakeSkin(nullptr);
    EXPECT_EQ(box.GetSkin(), nullptr);
}

// The height fitted to lines counts the skin's border: its widths are the non-client part, it raises the
// least height, and it counts as a border in the allowance and in the extra pixel of several lines.
TEST_F(TextBoxTest, TheSkinsBorderWidthsAreInTheFittedHeight)
{
    CFont* font = app->GetDefaultFont();
    const int32_t h = font && font->GetHeight() > 0 ? font->GetHeight() : 14;
    struct Case {
        const char* what;
        bool skin;
        int32_t asked;
        int32_t lines;
        int32_t height;
    } const cases[] = {
        // No border of its own: one pixel of allowance, no extra pixel for several lines.
        {"plain, three lines", false, 3 * h + 1, 3, 3 * h + 1},
        {"plain, the least height", false, 1, 1, h + 1},
        // The skin's two pixels on each side: four of non-client height, two of allowance.
        {"skinned, three lines", true, 3 * h + 1 + 1 + 4, 3, 3 * h + 1 + 1 + 4},
        // Rounded to the nearest line, the third would just fit with an allowance of one.
        {"skinned, the allowance of two leaves out a line", true, 3 * h - h / 2 + 5, 2, 2 * h + 1 + 1 + 4},
        {"skinned, the least height", true, 1, 1, h + 1 + 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SkinnedBox box;
        TextBoxPart part;
        part.integralHeight = 1;
        part.scrollVertical = 1;
        Make(box, part, "");
        box.SetBorderStyleField(0);
        box.TakeSkin(c.skin ? SunkenSkin(19) : nullptr);
        box.SetWindowPos(0, 0, 120, c.asked, 0, 0);
        EXPECT_EQ(box.GetVisibleLines(), c.lines);
        EXPECT_EQ(box.GetHeight(0), c.height);
        EXPECT_EQ(box.GetHeight(0) - box.GetClientHeight(), c.skin ? 4 : 0);
    }
}

} // namespace
