// A form's frame and client area without a display: what each border style, caption, scroll bar and
// menu bar takes of the window, and which frames the Java frame decorates.
#include <gtest/gtest.h>

#include <cstring>

#include "support/AppTestSupport.h"
#include "FormTestSupport.h"
#include "form/MenuItem.h"
#include "general/SystemValues.h"
#include "peer/FormRecords.h"
#include "vomos/XHeap.h"

namespace {

// The metrics the frame reads, as the Java side answers them.
constexpr struct {
    int32_t index;
    uint32_t value;
} kMetrics[] = {{2, 16}, {3, 16}, {4, 19}, {7, 3}, {8, 3}, {15, 19}, {32, 4}, {33, 4}, {71, 13}};

class FormFrame : public FormTest {
protected:
    void SetUp() override
    {
        FormTest::SetUp();
        for (const auto& m : kMetrics)
            CacheSystemMetric(m.index, m.value);
        SetSystemValueCacheOn(true);
    }
    void TearDown() override
    {
        SetSystemValueCacheOn(false);
        for (CForm* form : forms)
            form->Destroy();
        FormTest::TearDown();
    }
    CForm* load(const FormRecordSpec& spec)
    {
        records.push_back(FormDefinitionRecord(spec));
        Bytes& record = records.back();
        auto* form = new CForm(app);
        forms.push_back(form);
        EXPECT_EQ(form->LoadDefinition(record.data(), static_cast<uint32_t>(record.size())), 0u);
        return form;
    }
    std::vector<CForm*> forms;
    std::vector<Bytes> records;
};

Bytes captionValues(const char* caption)
{
    return Concat({caption ? FormString(caption) : FormAbsent(), FormAbsent(), FormAbsent(), FormAbsent(),
                   FormAbsent(), FormAbsent()});
}

TEST_F(FormFrame, TheClientAreaLiesInsideTheFrameOfTheStyle)
{
    struct Case {
        const char* what;
        uint8_t border;
        uint16_t flags;
        const char* caption;
        uint8_t scrollBars;
        bool compact;
        uint8_t windowState;
        int32_t originX, originY;  // the client area's place in the window
        int32_t frameWidth, frameHeight;  // what the window has beyond the client area
        uint8_t borderAfter;
        bool decorated;  // a top-level form's Java frame draws the caption
    } cases[] = {
        {"no border", 0, 0, "Orders", 0, false, 0, 0, 0, 0, 0, 0, false},
        {"single line without a caption", 1, 0, nullptr, 0, false, 0, 1, 1, 2, 2, 1, false},
        {"single line with a caption becomes a dialog frame", 1, 0, "Orders", 0, false, 0, 3, 22, 6, 25, 3,
         true},
        {"sizable with a control box", 2, 0x2, nullptr, 0, false, 0, 4, 23, 8, 27, 2, true},
        {"sizable without a caption", 2, 0, nullptr, 0, false, 0, 4, 4, 8, 8, 2, false},
        {"dialog frame with a caption", 3, 0, "Orders", 0, false, 0, 3, 22, 6, 25, 3, true},
        {"the vertical bar takes the right edge", 1, 0, nullptr, 2, false, 0, 1, 1, 2 + 16, 2, 1, false},
        {"both bars", 0, 0, nullptr, 3, false, 0, 0, 0, 16, 16, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        app->SetCompact(c.compact);
        FormRecordSpec spec;
        spec.header = {{18, 2, static_cast<uint32_t>(c.flags | 0x4)}, {83, 1, c.border}, {85, 1, c.scrollBars},
                       {68, 2, 300},  {66, 2, 200}, {72, 2, 40}, {78, 2, 50}};
        spec.values = captionValues(c.caption);
        CForm* form = load(spec);
        EXPECT_EQ(form->GetBorderStyle(), c.borderAfter);
        EXPECT_EQ(form->GetClientOffsetX(), c.originX);
        EXPECT_EQ(form->GetClientOffsetY(), c.originY);
        EXPECT_EQ(form->GetClientWidth(), 300);
        EXPECT_EQ(form->GetClientHeight(), 200);
        EXPECT_EQ(form->GetWidthField(), 300 + c.frameWidth);
        EXPECT_EQ(form->GetHeightField(), 200 + c.frameHeight);
        EXPECT_EQ(form->IsUndecoratedFrame(), !c.decorated);
        // Without skins no frame skin is chosen: the Java frame or the form's own plain frame draws it.
        EXPECT_EQ(form->GetFrameSkin(), nullptr);
        // The window keeps its frame when the client asks for another size.
        form->SetWindowPos(0, 0, 500, 400, SWP_NOMOVE | SWP_NOZORDER, 0);
        EXPECT_EQ(form->GetClientOffsetX(), c.originX);
        EXPECT_EQ(form->GetClientOffsetY(), c.originY);
        EXPECT_EQ(form->GetClientWidth(), 500 - c.frameWidth);
        EXPECT_EQ(form->GetClientHeight(), 400 - c.frameHeight);
    }
    app->SetCompact(false);
}

TEST_F(FormFrame, AMaximisedFormOfACompactApplicationHasNoFrame)
{
    app->SetCompact(true);
    FormRecordSpec spec;
    spec.header = {{18, 2, 0x2 | 0x4}, {83, 1, 1}, {86, 1, 2}, {68, 2, 300}, {66, 2, 200}};
    CForm* form = load(spec);
    Rect client{0, 0, 300, 200};
    form->CalcClientRect(client, true);
    EXPECT_EQ(client.left, 0);
    EXPECT_EQ(client.top, 0);
    EXPECT_EQ(client.right, 300);
    EXPECT_EQ(client.bottom, 200);
    EXPECT_FALSE(form->NeedsCaption());
    app->SetCompact(false);
}

TEST_F(FormFrame, AdjustingARectangleKeepsItsCornerAndStoresTheClientArea)
{
    FormRecordSpec spec;
    spec.header = {{18, 2, 0x2 | 0x4}, {83, 1, 2}, {68, 2, 300}, {66, 2, 200}};
    CForm* form = load(spec);
    Rect rect{100, 50, 100 + 400, 50 + 300};
    form->AdjustClientRect(rect);
    EXPECT_EQ(rect.left, 104);
    EXPECT_EQ(rect.top, 50 + 23);
    EXPECT_EQ(rect.right, 500 - 4);
    EXPECT_EQ(rect.bottom, 350 - 4);
    EXPECT_EQ(form->GetClientOffsetX(), 4);
    EXPECT_EQ(form->GetClientOffsetY(), 23);
    EXPECT_EQ(form->GetClientWidth(), 400 - 8);
    EXPECT_EQ(form->GetClientHeight(), 300 - 27);
}

// Top-level menu items of the given widths (text plus picture), with a hidden and a second-level item
// that take no room in the bar.
MenuItem* menuOf(std::initializer_list<uint16_t> widths)
{
    const int32_t count = static_cast<int32_t>(widths.size()) + 2;
    auto* items = static_cast<MenuItem*>(vosPrivateHeap().alloc(sizeof(MenuItem) * count));
    std::memset(items, 0, sizeof(MenuItem) * count);
    int32_t i = 0;
    for (uint16_t width : widths) {
        items[i].level = 1;
        items[i].flags = MENU_ITEM_VISIBLE;
        items[i].textWidth = width;
        ++i;
    }
    items[i].level = 1;  // hidden
    items[i].textWidth = 500;
    ++i;
    items[i].level = 2;
    items[i].flags = MENU_ITEM_VISIBLE;
    items[i].textWidth = 500;
    return items;
}

class MenuForm : public CForm {
public:
    using CForm::CForm;
    void SetMenuBarItems(MenuItem* items, int32_t count)
    {
        SetMenuItems(items, count);
        m_hasMenuBarItems = true;
    }
};

TEST_F(FormFrame, MenuItemsThatDoNotFitOnOneRowWrap)
{
    struct Case {
        const char* what;
        std::initializer_list<uint16_t> widths;
        int32_t rows;
    } cases[] = {
        {"one item", {40}, 1},
        {"items that fit", {100, 100, 60}, 1},
        {"one item too many", {100, 100, 100}, 2},
        {"each item its own row", {250, 250, 250}, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto* form = new MenuForm(app);
        forms.push_back(form);
        form->SetMenuBarItems(menuOf(c.widths), static_cast<int32_t>(c.widths.size()) + 2);
        ASSERT_TRUE(form->HasMenuBar());
        // No border, no caption: the bar's rows start at the top, each item its width and the check
        // mark's less one (12 here); 300 pixels are available.
        Rect client{0, 0, 300, 200};
        form->CalcClientRect(client, false);
        EXPECT_EQ(client.top, 19 * c.rows);
        EXPECT_EQ(form->Frame().GetMenuBarRect().top, 0);
        EXPECT_EQ(form->Frame().GetMenuBarRect().bottom, 19 * c.rows);
    }
}

} // namespace
