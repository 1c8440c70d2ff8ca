// The group box and the folder's sheet: their part of the record and the sheet's icon value, their
// properties, the client area that starts at the outer corner, the sheet inside a folder, and the option
// groups that the boxes divide.
#include "ControlClassTestSupport.h"

#include "control/CGroupBox.h"
#include "control/COption.h"
#include "controlbase/CSheetHost.h"

namespace {

// Drives CGroupBox as a group box (type 8) and as a sheet (type 16) by building definition records
// in memory, loading them and reading the state back through the getters. A record is the class's
// fixed bytes followed by the common values, and a sheet's record has its icon value appended
// after those. Tests load either through the form, with Load and Only, or straight into a control
// on the stack. FakeFolder serves as the sheets' parent and counts the calls they make to it.
Bytes sheetValues(const Bytes& icon)
{
    return Concat({ControlCommonValues("Page", "sheet"), icon});
}

// A folder that answers which of its sheets is on top and counts what its sheets ask of it.
class FakeFolder : public CControl, public CSheetHost {
public:
    uint32_t GetType() const override { return 6; }
    uint32_t GetDefinitionSize() override { return 106; }
    // Gives the same object under its second base, so that code holding the folder only as a
    // window can reach the sheet calls.
    CSheetHost* AsSheetHost() override { return this; }
    // Null until a test sets it, so no sheet is on top while the records load.
    CWindow* GetCurrentSheet() override { return current; }
    void SizeSheets() override { ++sized; }
    void ShowTopSheet() override { ++shown; }
    bool OnNavigationKey(uint32_t) override { return false; }
    bool OnTabClick(int32_t, int32_t) override { return false; }
    void SortSheets() override {}
    CWindow* current = nullptr;
    int sized = 0;
    int shown = 0;
};

using GroupBoxTest = ControlClassTest;

TEST_F(GroupBoxTest, TheBoxsPartOfTheRecordIsCopied)
{
    struct Case {
        const char* what;
        uint8_t type;
        uint8_t clip, transparent;
        bool clipped, isTransparent;
    } cases[] = {
        {"a group box with both", 8, 1, 1, true, true},
        {"a group box with neither", 8, 0, 0, false, false},
        {"a sheet is never transparent", 16, 1, 1, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Bytes values = c.type == 16 ? sheetValues(FormAbsent()) : ControlCommonValues("Address", "box");
        // Each entry is offset, width and value: bytes 90 and 91, the last two of the 92, hold the
        // clip and transparent flags. The sheet row sets both to 1, yet only clipping comes
        // through.
        CForm* loaded = Load({ClassRecord(c.type, 92, {{90, 1, c.clip}, {91, 1, c.transparent}}, values)});
        auto* box = Only<CGroupBox>(loaded);
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->GetType(), c.type);
        EXPECT_EQ(box->IsSheet(), c.type == 16);
        EXPECT_EQ(box->GetClipControls(), c.clipped);
        EXPECT_EQ(box->IsTransparent(), c.isTransparent);
        EXPECT_TRUE(box->IsContainer());
        // The children are placed from the outer corner.
        EXPECT_EQ(box->GetClientWidth(), box->GetWidthField());
        EXPECT_EQ(box->GetClientHeight(), box->GetHeightField());
    }
}

TEST_F(GroupBoxTest, ASheetsIconValueIsReadWithinTheRecord)
{
    struct Case {
        const char* what;
        Bytes icon;
        uint32_t result;
    } cases[] = {
        {"absent", FormAbsent(), 0},
        {"cut before its tag", {}, VR_SERVER_RECORD_CUT},
        {"a binary running past the record", {11, 0xFF, 0xFF, 0, 0, 1}, VR_SERVER_RECORD_CUT},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CGroupBox sheet(true);
        // An absent icon still has a tag in the record and loads with 0. The empty icon ends the
        // record right after the common values, so the missing tag must be noticed before anything
        // is read.
        Bytes record = ClassRecord(16, 92, {}, sheetValues(c.icon));
        uint32_t loaded = LoadInto(sheet, record);
        EXPECT_EQ(loaded, c.result);
        // Holds for the failed loads too: a cut record must not leave a half-read icon behind.
        EXPECT_EQ(sheet.GetTabIcon(), nullptr);
    }
}

TEST_F(GroupBoxTest, TheCaptionAndIconTakeOnlyTheirKindOfValue)
{
    struct Case {
        const char* what;
        uint32_t property;
        PropertyValue value;
        uint32_t result;
        const char* caption;
    } cases[] = {
        {"caption", 800, TextSetting("Delivery"), 0, "Delivery"},
        {"caption of an integer", 800, IntegerSetting(4), VR_WRONG_PARAM_TYPE, "Address"},
        {"icon of an empty list", 801, EmptyListSetting(), VR_WRONG_PARAM_TYPE, "Address"},
        {"icon of an integer", 801, IntegerSetting(4), VR_WRONG_PARAM_TYPE, "Address"},
        {"border style", 3, IntegerSetting(1), 0, "Address"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh box for each case, so that "Address" from the record is the caption a refused
        // value has to leave in place.
        CGroupBox box(false);
        Bytes record = ClassRecord(8, 92, {}, ControlCommonValues("Address", "box"));
        ASSERT_EQ(LoadInto(box, record), 0u);
        EXPECT_EQ(SetValue(box, c.property, c.value), c.result);
        EXPECT_STREQ(box.GetCaption(), c.caption);
        EXPECT_EQ(box.GetTabIcon(), nullptr);
    }
}

TEST_F(GroupBoxTest, ASheetInsideAFolderShowsOnlyWhenOnTopAndAsksTheFolder)
{
    FakeFolder folder;
    Bytes folderRecord = ClassRecord(6, 106, {}, ControlCommonValues("", "folder"));
    ASSERT_EQ(LoadInto(folder, folderRecord), 0u);
    // Declared after the folder because locals are destroyed in reverse order: the sheets hold the
    // folder as their parent and must go first.
    CGroupBox first(true);
    CGroupBox second(true);
    for (CGroupBox* sheet : {&first, &second}) {
        Bytes record = ClassRecord(16, 92, {}, sheetValues(FormAbsent()));
        sheet->SetOwnerForm(form);
        // Loaded directly in order to pass the folder as the parent.
        ASSERT_EQ(sheet->LoadFromDefinition(record.data(), static_cast<uint32_t>(record.size()), &folder, 0), 0u);
    }
    folder.current = &first;
    EXPECT_TRUE(first.IsVisible());
    EXPECT_FALSE(second.IsVisible()) << "a sheet that is not on top answers not visible, its flag set";
    EXPECT_EQ(second.GetBubbleHelp(), nullptr);

    // Counted from here, so that calls made while the sheets were loading do not matter.
    const int shownBefore = folder.shown;
    EXPECT_EQ(SetValue(first, 800, TextSetting("Page")), 0u);
    EXPECT_EQ(folder.shown, shownBefore) << "the present text changes nothing";
    EXPECT_EQ(SetValue(first, 800, TextSetting("Terms")), 0u);
    EXPECT_EQ(folder.shown, shownBefore + 1);
    EXPECT_EQ(SetValue(first, 2, IntegerSetting(0xFF)), 0u);
    // An absolute count: neither the loads nor the two caption settings may have asked for a new
    // size, only the change of property 2.
    EXPECT_EQ(folder.sized, 1);
}

TEST_F(GroupBoxTest, ADialogsGroupBoxIsTheParentsLastChild)
{
    CGroupBox earlier(false);
    ASSERT_EQ(earlier.CreateDialogGroupBox(form, Rect{0, 0, 50, 20}, "First", 1), 0u);
    CGroupBox box(false);
    box.SetOwnerForm(form);
    // The rectangle holds edges, not a size: 10 to 210 gives the width of 200 checked below.
    ASSERT_EQ(box.CreateDialogGroupBox(form, Rect{10, 20, 210, 120}, "Options", 1005), 0u);
    EXPECT_EQ(box.GetDialogItemId(), 1005u);
    EXPECT_EQ(box.GetParent(), form);
    EXPECT_STREQ(box.GetCaption(), "Options");
    EXPECT_STREQ(box.GetName(), "Dialog GroupBox");
    EXPECT_TRUE(box.IsTransparent());
    EXPECT_EQ(box.GetWidthField(), 200);
    EXPECT_EQ(earlier.GetNextLower(), &box) << "appended below the earlier child";
    bool listed = false;
    // The order of children and the form's control list are separate chains, so the place below
    // the earlier box does not prove that this one is listed.
    for (CControl* c = form->GetFirstControl(); c; c = c->GetNextControl())
        listed |= c == &box;
    EXPECT_TRUE(listed) << "not in the form's control list";
}

TEST_F(GroupBoxTest, EachParentHoldsAGroupOfOptionsOfItsOwn)
{
    CGroupBox box(false);
    Bytes boxRecord = ClassRecord(8, 92, {}, ControlCommonValues("Payment", "box"));
    ASSERT_EQ(LoadInto(box, boxRecord), 0u);
    COption inForm;
    COption inBoxFirst;
    COption inBoxSecond;
    struct Place {
        COption* option;
        CWindow* parent;
        uint8_t value;
    } places[] = {{&inForm, nullptr, 1}, {&inBoxFirst, &box, 1}, {&inBoxSecond, &box, 0}};
    for (const Place& p : places) {
        // Byte 93, the last of the 94, is the chosen flag. One option in the form and one in the
        // box start chosen, and the second in the box does not.
        Bytes record = ClassRecord(14, 94, {{93, 1, p.value}}, ControlCommonValues("Pick", "opt"));
        p.option->SetOwnerForm(form);
        ASSERT_EQ(p.option->LoadFromDefinition(record.data(), static_cast<uint32_t>(record.size()), p.parent, 0), 0u);
    }
    // Selecting clears the other options of the same parent only: inBoxFirst goes from chosen to
    // not chosen, while inForm, loaded without the box as parent, keeps its 1.
    inBoxSecond.Select();
    EXPECT_TRUE(inBoxSecond.GetValue());
    EXPECT_FALSE(inBoxFirst.GetValue());
    EXPECT_TRUE(inForm.GetValue()) << "an option of another parent stays chosen";
}

} // namespace
