// The text box as the edit part of its owner and as a table cell's editor: the settings each owner gives
// it, and the cell's settings taken as the table gives them.
#include "TextBoxTestSupport.h"

namespace {

class OwnerOfType : public CControl {
public:
    explicit OwnerOfType(uint32_t type) : m_type(type) { m_borderStyle = 2; }
    uint32_t GetType() const override { return m_type; }
    uint32_t GetDefinitionSize() override { return 90; }

private:
    uint32_t m_type;
};

TEST_F(TextBoxTest, EachOwnerSetsUpItsEditPart)
{
    struct Case {
        const char* what;
        uint32_t ownerType;
        uint32_t alignment;
        bool vertical;
        bool automaticCell;
        uint8_t selectionStyle;
        uint8_t borderStyle;
    } const cases[] = {
        {"combo box", 5, 0, false, false, 1, 0},
        {"table", 18, 1, true, true, 0, 0},
        {"edit mask lends its border", 25, 2, false, false, 0, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        OwnerOfType owner(c.ownerType);
        owner.SetOwnerForm(form);
        NotingTextBox box;
        box.SetOwnerForm(form);
        EXPECT_EQ(box.SetupAsEmbeddedEdit(&owner, Rect{0, 0, 80, 20}, c.alignment, 0), 0u);
        EXPECT_TRUE(box.IsEmbeddedEdit());
        EXPECT_EQ(box.GetParent(), &owner);
        EXPECT_EQ(box.GetTextAlignment(), c.alignment);
        EXPECT_TRUE(box.IsScrollHorizontal());
        EXPECT_EQ(box.IsScrollVertical(), c.vertical);
        EXPECT_EQ(box.IsAutomaticCellControl(), c.automaticCell);
        EXPECT_EQ(box.GetSelectionStyle(), c.selectionStyle);
        EXPECT_FALSE(box.IsIntegralHeight());
        EXPECT_EQ(box.GetBorderStyle(), c.borderStyle);
    }
}

TEST_F(TextBoxTest, ACellTakesTheTablesSettingsUnchecked)
{
    NotingTextBox box;
    Make(box, {}, "old");
    EXPECT_EQ(box.SetupForCell(0, 2, 1, 0, false, "12345"), 0u);
    EXPECT_EQ(box.GetMaxLength(), 2);
    EXPECT_EQ(box.GetDataType(), 1u);
    EXPECT_EQ(box.GetTextString(), "12345") << "the table's text is the cell's, whatever the limit";
    EXPECT_EQ(box.SetupForCell(0, 0, 0, 0, false, nullptr), 0u);
    EXPECT_EQ(box.GetTextString(), "");
    EXPECT_TRUE(box.events.empty());
}

} // namespace
