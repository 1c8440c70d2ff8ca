// What the label, progress bar, check box and button answer as classes, and the records the factory
// refuses for them.
#include "ControlClassTestSupport.h"

#include "control/CButton.h"
#include "control/CCheckBox.h"
#include "control/CLabel.h"
#include "control/CProgressBar.h"

namespace {

// Checks four control classes from two sides: the fixed answers a new control gives when the form
// makes it by type number, and the refusal of records too short for their class. Both tests walk a
// table, so a new class or a new kind of cut is a new row. In the first, the controls get no
// record and no Create call, so the answers come from the class itself, and the test deletes them
// itself.
TEST_F(ControlClassTest, EachClassAnswersItsDefaults)
{
    struct Case {
        uint32_t type;
        uint32_t size;
        uint32_t back;
        uint32_t fore;
        bool focus;
        bool mnemonics;
        bool controlWindow;
        bool pushButton;
        bool autoHeight;
    } cases[] = {
        {3, 96, 0x8000000F, 0x80000012, true, true, true, true, false},
        {4, 94, 0x8000000F, 0x80000008, true, true, false, false, true},
        {10, 94, 0x8000000F, 0x80000008, false, false, true, false, false},
        {22, 94, 0x8000000F, 0x80000008, false, false, true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        auto* control = static_cast<CControl*>(form->CreateControl(c.type, form));
        ASSERT_NE(control, nullptr);
        EXPECT_EQ(control->GetType(), c.type);
        EXPECT_EQ(control->GetOwnerForm(), form);
        EXPECT_EQ(control->GetDefinitionSize(), c.size);
        EXPECT_EQ(control->GetDefaultBackColor(), c.back);
        EXPECT_EQ(control->GetDefaultForeColor(), c.fore);
        EXPECT_EQ(control->CanHaveFocus(), c.focus);
        EXPECT_EQ(control->AcceptsMnemonicKeys(), c.mnemonics);
        EXPECT_EQ(control->IsControlWindow(), c.controlWindow);
        EXPECT_EQ(control->IsPushButton(), c.pushButton);
        EXPECT_EQ(control->HasAutoHeight(), c.autoHeight);
        EXPECT_EQ(control->GetPeerKind(), 0);
        EXPECT_FALSE(control->IsCancelButton());
        EXPECT_FALSE(control->IsDefaultButton());
        EXPECT_EQ(control->GetDialogItemId(), 0u);
        delete control;
    }
}

// The sizes in the first test set the cuts here: a button needs 96 bytes, so 95 is refused, while
// the other three need 94. A label record of exactly 94 bytes passes that size check and fails one
// step later, at its typed values, which is why it expects another message.
TEST_F(ControlClassTest, ARecordShortOfItsClassOrItsPicturesIsRefused)
{
    struct Case {
        const char* what;
        Bytes record;
        const char* logged;
    } cases[] = {
        {"button cut at 95", ControlDefinitionRecord(3, 0x0401, 0, 0, 95), "shorter than its class"},
        {"check box cut at 93", ControlDefinitionRecord(4, 0x0401, 0, 0, 93), "shorter than its class"},
        {"label of the common part only", ControlDefinitionRecord(10, 0x0401, 0, 0, 90), "shorter than its class"},
        {"progress bar cut at 91", ControlDefinitionRecord(22, 0x0401, 0, 0, 91), "shorter than its class"},
        {"label without its typed values", ControlDefinitionRecord(10, 0x0401, 0, 0, 94), "typed value runs past"},
        {"button without its pictures", ClassRecord(3, 96, {}, ControlCommonValues("", "ok")),
            "button picture runs past"},
        {"button picture longer than the record",
            ClassRecord(3, 96, {}, Concat({ControlCommonValues("", "ok"), Bytes{11, 200, 0, 0, 0, 1, 2}})),
            "button picture runs past"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Made anew for each row and before the load, so a message logged by an earlier row cannot
        // satisfy this one.
        LogCapture log;
        Load({c.record}, VR_SERVER_RECORD_CUT);
        EXPECT_TRUE(log.contains(c.logged));
    }
}

} // namespace
