// The text box as the edit part of its owner and as a table cell's editor: the settings each owner gives
// it, and the cell's settings taken as the table gives them.
#include "TextBoxTestSupport.h"
#include "drawkit/GuiEventRecord.h"

namespace {

// Stands a small control of a chosen type in for the real owner, so that the box's behaviour can
// be compared by owner type alone. Box and owner are both given the form before
// SetupAsEmbeddedEdit ties them together; the tests then read back the settings the box ended
// with. For keys, the box is first asked through WantsKey whether the peer may act and then given
// the key through OnKeyDown, and whatever it hands on shows up in the owner's list. The cell test
// needs no owner: it calls SetupForCell on a box already loaded from a record.
class OwnerOfType : public CControl {
public:
    // Each owner has border style 2, yet only type 25 passes it to its edit part; the boxes of
    // types 5 and 18 must end with 0.
    explicit OwnerOfType(uint32_t type) : m_type(type) { m_borderStyle = 2; }
    uint32_t GetType() const override { return m_type; }
    uint32_t GetDefinitionSize() override { return 90; }

    void OnKeyDown(uint64_t* key) override { keysTaken.push_back(*key); }

    // Compared as a whole list, so a key handed over twice fails just as one that never arrives.
    std::vector<uint64_t> keysTaken;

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
        // Declared before the box and so destroyed after it, which matters because the box keeps a
        // pointer to its owner.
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
    // The box already holds "old", so this replaces the settings and text of a box in use. The 2
    // becomes its maximum length and the 1 its data type, and the five characters stay although
    // they exceed that length.
    EXPECT_EQ(box.SetupForCell(0, 2, 1, 0, false, "12345"), 0u);
    EXPECT_EQ(box.GetMaxLength(), 2);
    EXPECT_EQ(box.GetDataType(), 1u);
    EXPECT_EQ(box.GetTextString(), "12345") << "the table's text is the cell's, whatever the limit";
    // A null text empties the box; it does not leave "12345" standing.
    EXPECT_EQ(box.SetupForCell(0, 0, 0, 0, false, nullptr), 0u);
    EXPECT_EQ(box.GetTextString(), "");
    EXPECT_TRUE(box.events.empty());
}

// The keys that leave an edit part: the peer is told not to act on them, and the box hands them to its
// owner; the others move the caret in the box as ever.
TEST_F(TextBoxTest, AnEditPartLeavesItsOwnersKeysToTheOwner)
{
    constexpr uint32_t kNone = 0;
    struct Case {
        const char* what;
        uint32_t ownerType;  // 0: a box of its own
        int32_t start, end;  // the selection in "abc"
        uint64_t key;
        // Independent of toOwner: Left at the start of a combo box goes to the owner while the
        // peer may still act (1), and Right inside a mask is withheld from the peer (0) without
        // reaching the owner.
        int32_t peerMayAct;
        bool toOwner;
    } const cases[] = {
        {"Enter in a combo box", 5, 3, 3, 13, 0, true},
        {"a page key outside a cell", 5, 1, 1, 33, 0, true},
        {"Left at the start in a table", 18, 0, 0, 37, 0, true},
        {"Left inside the text in a table", 18, 2, 2, 37, 1, false},
        {"Left at the start in a combo box", 5, 0, 0, 37, 1, true},
        {"Left with a selection from the start", 18, 0, 2, 37, 1, false},
        {"Right inside the text in a mask", 25, 1, 1, 39, 0, false},
        {"Right at the end in a table", 18, 3, 3, 39, 0, true},
        {"Right at the end in a combo box", 5, 3, 3, 39, 1, true},
        {"Up on the only line", 5, 1, 1, 38, 0, true},
        {"Down on the only line", 5, 1, 1, 40, 0, true},
        {"Home in an edit part", 5, 1, 1, 36, 1, false},
        {"Left in a box of its own", kNone, 0, 0, 37, 1, false},
        {"Enter in a box of its own", kNone, 3, 3, 13, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // An owner is built even for a box of its own, so that its empty key list can be checked;
        // type 1 merely fills the place, as the box is never tied to it.
        OwnerOfType owner(c.ownerType ? c.ownerType : 1);
        owner.SetOwnerForm(form);
        NotingTextBox box;
        box.SetOwnerForm(form);
        if (c.ownerType != kNone)
            ASSERT_EQ(box.SetupAsEmbeddedEdit(&owner, Rect{0, 0, 80, 20}, 0, 0), 0u);
        else
            Make(box, {});
        // The text has to come before the selection, since the positions in the table count within
        // "abc" and the box is empty until now.
        box.SetText("abc");
        box.SetSelection(c.start, c.end);
        GuiEventRecord record{};
        record.id = 401;
        record.param1 = static_cast<int64_t>(c.key);
        // Asked before the key is delivered, because the answer depends on the selection and
        // OnKeyDown may move it. For type 18, key 37 with the caret at 0 gives 0, but with 0 to 2
        // selected it gives 1 and stays in the box.
        EXPECT_EQ(box.WantsKey(&record), c.peerMayAct);
        // OnKeyDown takes a pointer it could write through, so it gets a copy and the case keeps
        // its key for the comparison.
        uint64_t key = c.key;
        box.OnKeyDown(&key);
        EXPECT_EQ(owner.keysTaken, c.toOwner ? std::vector<uint64_t>{c.key} : std::vector<uint64_t>{});
        // Holds for every row, including Enter in a box of its own: a key-down by itself adds no
        // character.
        EXPECT_EQ(box.GetTextString(), "abc");
    }
}

} // namespace
