// A form's skins without a display: the shared plain skin's frame for each border style, a form skin of
// request 21 or of an application skin (command 152) taking the frames, and a block that cannot be read
// leaving the frames as they were.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "support/AppTestSupport.h"
#include "applic/AppSkinServices.h"
#include "form/FormRegistration.h"
#include "FormTestSupport.h"
#include "general/DskParamOps.h"
#include "general/SystemValues.h"
#include "peer/FormRecords.h"
#include "skins/CSkinApp.h"
#include "skins/CSkinControl.h"
#include "SkinBlocks.h"

namespace {

constexpr struct {
    int32_t index;
    uint32_t value;
} kMetrics[] = {{2, 16}, {3, 16}, {4, 19}, {7, 3}, {8, 3}, {15, 19}, {32, 4}, {33, 4}, {71, 13}};

class FormSkins : public FormTest {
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
        app->SetCompact(false);
        FormTest::TearDown();
    }
    CForm* load(uint8_t border, const char* name, const char* category = nullptr)
    {
        FormRecordSpec spec;
        spec.header = {{18, 2, 0x4}, {83, 1, border}, {68, 2, 300}, {66, 2, 200}};
        spec.values = Concat({FormString("Note"), FormString(name), category ? FormString(category) : FormAbsent(),
                              FormAbsent(), FormAbsent(), FormAbsent()});
        records.push_back(FormDefinitionRecord(spec));
        auto* form = new CForm(app);
        forms.push_back(form);
        EXPECT_EQ(form->LoadDefinition(records.back().data(), static_cast<uint32_t>(records.back().size())), 0u);
        return form;
    }
    std::vector<CForm*> forms;
    std::vector<Bytes> records;
};

// A form skin record with its entry type: no frame pictures, a caption font, no menu skin; a form skin
// with a name is the skin of the forms of that skin category.
Bytes FormSkinRecord(const char* name = nullptr)
{
    Bytes b{34, 0, 0, 0, 0};  // entry type, an absent frame image
    auto u32 = [&](uint32_t v) {
        for (int i = 0; i < 4; ++i)
            b.push_back(static_cast<uint8_t>(v >> (8 * i)));
    };
    u32(0x80000000u);               // caption colour
    b.insert(b.end(), {1, 0, '$'});  // bold, italic, no font name
    u32(0x41100000u);               // 9.0
    u32(0x80000000u);
    u32(4);
    u32(0);
    b.push_back(1);
    for (int i = 0; i < 5; ++i)
        u32(0x80000000u);
    b.insert(b.end(), {0, 0, '$'});
    u32(0x41100000u);
    b.push_back(0);  // no menu skin
    u32(0);
    u32(0);
    b.push_back(0);  // no menu bar without items
    u32(0);
    if (name) {
        b.push_back(25);
        b.insert(b.end(), name, name + std::strlen(name) + 1);
    } else {
        b.push_back('$');  // no name
    }
    for (int i = 0; i < 11; ++i)
        b.push_back('$');  // menu bar and inactive frame pictures
    for (int i = 0; i < 8; ++i)
        b.push_back(0);  // seven caption button sets and the shape
    return b;
}

} // namespace

TEST_F(FormSkins, ThePlainSkinFramesEachBorderStyleWithItsOwnWidthBelowAFontHighCaption)
{
    struct Case {
        bool compact;
        uint8_t border;
        int32_t width;
    } cases[] = {{true, 1, 1}, {false, 2, 4}, {false, 3, 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.border));
        app->SetCompact(c.compact);
        CForm* form = load(c.border, "MsgBox Form");
        CSkinForm* skin = form->GetFrameSkin();
        ASSERT_NE(skin, nullptr);
        EXPECT_TRUE(skin->m_plain);
        EXPECT_EQ(form->GetBorderStyle(), c.border);
        // Without the Java side the caption font is 14 high: a caption of 20.
        EXPECT_EQ(form->GetClientOffsetX(), c.width);
        EXPECT_EQ(form->GetClientOffsetY(), c.width + 20);
        EXPECT_EQ(skin->m_borderOffset, static_cast<uint32_t>(c.width));
        if (c.compact)
            continue;  // a compact application's host lays the window out
        EXPECT_EQ(form->GetWidthField(), 300 + 2 * c.width);
        EXPECT_EQ(form->GetHeightField(), 200 + 2 * c.width + 20);
    }
    // Another top-level form keeps its Java frame.
    app->SetCompact(false);
    EXPECT_EQ(load(2, "Orders")->GetFrameSkin(), nullptr);
}

TEST_F(FormSkins, AFormSkinTakesTheFrameAndABlockThatCannotBeReadLeavesIt)
{
    CForm* form = load(2, "Orders");
    Bytes record = FormSkinRecord();
    DskParam value{};
    MakeParamBinaryBlock(&value, record.data(), static_cast<uint32_t>(record.size()));
    ASSERT_EQ(form->ProcessRequest(21, 0, &value, nullptr), 0u);
    CSkinForm* skin = form->GetFrameSkin();
    ASSERT_NE(skin, nullptr);
    EXPECT_EQ(skin, form->GetFormSkin());
    EXPECT_TRUE(form->IsUndecoratedFrame());
    // No frame pictures: the caption is the system's, the sides have no width; the client size stays.
    EXPECT_EQ(form->GetClientOffsetX(), 0);
    EXPECT_EQ(form->GetClientOffsetY(), 19);
    EXPECT_EQ(form->GetClientWidth(), 300);
    EXPECT_EQ(form->GetClientHeight(), 200);

    struct Bad {
        const char* what;
        size_t cut;      // bytes left of the record
        size_t at;       // a byte changed, or 0
        uint8_t value;
    } bad[] = {{"cut inside the caption font", 14, 0, 0}, {"cut before the last button set", record.size() - 2, 0, 0},
               {"a text with a wrong type byte", record.size(), 11, 7}};
    for (const Bad& b : bad) {
        SCOPED_TRACE(b.what);
        Bytes broken(record.begin(), record.begin() + static_cast<long>(b.cut));
        if (b.at)
            broken[b.at] = b.value;
        DskParam brokenValue{};
        MakeParamBinaryBlock(&brokenValue, broken.data(), static_cast<uint32_t>(broken.size()));
        EXPECT_EQ(form->ProcessRequest(21, 0, &brokenValue, nullptr), 14006u);
        EXPECT_EQ(form->GetFrameSkin(), skin);
        EXPECT_EQ(form->GetClientOffsetY(), 19);
    }

    // A value that holds no bytes is refused too.
    DskParam number{};
    MakeParamInteger(&number, 5);
    EXPECT_EQ(form->ProcessRequest(21, 0, &number, nullptr), 14006u);
    EXPECT_EQ(form->GetFrameSkin(), skin);

    // Without a value the skin goes and the Java frame is back.
    EXPECT_EQ(form->ProcessRequest(21, 0, nullptr, nullptr), 0u);
    EXPECT_EQ(form->GetFrameSkin(), nullptr);
    EXPECT_EQ(form->GetFormSkin(), nullptr);
    EXPECT_FALSE(form->IsUndecoratedFrame());
}

TEST_F(FormSkins, AnApplicationSkinReachesEveryFormAndOneThatCannotBeReadChangesNothing)
{
    RegisterFormSkins();
    CForm* first = load(2, "Orders");
    first->LinkIntoFormChain();
    CForm* second = load(3, "Customers");
    second->LinkIntoFormChain();
    Bytes block = FormSkinRecord();
    DskParam value{};
    MakeParamBinaryBlock(&value, block.data(), static_cast<uint32_t>(block.size()));
    ASSERT_EQ(app->ProcessRequest(152, 0, &value, nullptr), 0u);
    CSkinApp* skins = app->GetApplicationSkin();
    ASSERT_NE(skins, nullptr);
    CSkinForm* skin = skins->FindFormSkin(nullptr);
    ASSERT_NE(skin, nullptr);
    EXPECT_EQ(first->GetFrameSkin(), skin);
    EXPECT_EQ(second->GetFrameSkin(), skin);

    Bytes cut(block.begin(), block.end() - 1);
    DskParam cutValue{};
    MakeParamBinaryBlock(&cutValue, cut.data(), static_cast<uint32_t>(cut.size()));
    EXPECT_EQ(app->ProcessRequest(152, 0, &cutValue, nullptr), 14006u);
    EXPECT_EQ(app->GetApplicationSkin(), skins);
    EXPECT_EQ(first->GetFrameSkin(), skin);

    EXPECT_EQ(app->ProcessRequest(152, 0, nullptr, nullptr), 0u);
    EXPECT_EQ(app->GetApplicationSkin(), nullptr);
    EXPECT_EQ(first->GetFrameSkin(), nullptr);
    EXPECT_EQ(second->GetFrameSkin(), nullptr);
    RegisterAppSkinServices(nullptr);
}

TEST_F(FormSkins, TheSkinCategoryChoosesTheFormSkinAndAChangeOfItOrOfIgnoreSkinRestylesTheFrame)
{
    RegisterFormSkins();
    Bytes block = Concat({FormSkinRecord("Blue"), FormSkinRecord()});
    DskParam value{};
    MakeParamBinaryBlock(&value, block.data(), static_cast<uint32_t>(block.size()));
    ASSERT_EQ(app->ProcessRequest(152, 0, &value, nullptr), 0u);
    CSkinApp* skins = app->GetApplicationSkin();
    ASSERT_NE(skins, nullptr);
    CSkinForm* blue = skins->FindFormSkin("Blue");
    CSkinForm* unnamed = skins->FindFormSkin(nullptr);
    ASSERT_NE(blue, nullptr);
    ASSERT_NE(blue, unnamed);

    // The definition's category takes its skin; an unknown one takes none, not the unnamed skin.
    EXPECT_EQ(load(2, "Orders", "Blue")->GetFrameSkin(), blue);
    EXPECT_EQ(load(2, "Customers")->GetFrameSkin(), unnamed);
    CForm* form = load(2, "Stock", "Green");
    EXPECT_EQ(form->GetFrameSkin(), nullptr);
    EXPECT_FALSE(form->IsUndecoratedFrame());

    char category[] = "Blue";
    DskParam text{};
    MakeParamText(&text, category);
    ASSERT_EQ(form->SetProperty(76, &text), 0u);
    EXPECT_EQ(form->GetFrameSkin(), blue);
    EXPECT_TRUE(form->IsUndecoratedFrame());
    // The client size stays; the frame of the skin (its caption) is around it.
    EXPECT_EQ(form->GetClientWidth(), 300);
    EXPECT_EQ(form->GetClientHeight(), 200);
    EXPECT_EQ(form->GetClientOffsetY(), 19);

    DskParam on{};
    MakeParamBoolean(&on, true);
    ASSERT_EQ(form->SetProperty(72, &on), 0u);
    EXPECT_EQ(form->GetFrameSkin(), nullptr);
    EXPECT_FALSE(form->IsUndecoratedFrame());
    EXPECT_EQ(form->GetClientWidth(), 300);
    DskParam off{};
    MakeParamBoolean(&off, false);
    ASSERT_EQ(form->SetProperty(72, &off), 0u);
    EXPECT_EQ(form->GetFrameSkin(), blue);

    EXPECT_EQ(app->ProcessRequest(152, 0, nullptr, nullptr), 0u);
    RegisterAppSkinServices(nullptr);
}

TEST_F(FormSkins, AFormWithoutASkinOfItsOwnTakesTheApplicationsUnnamedButtonSkin)
{
    RegisterFormSkins();
    CForm* form = load(2, "Orders");
    EXPECT_EQ(app->GetDefaultSkinEntry(), nullptr);
    EXPECT_EQ(form->GetSkinEntry(), nullptr);
    struct Case {
        const char* why;
        std::vector<uint32_t> types;  // the control skins of the block, in order
        bool button;
    };
    const Case cases[] = {
        {"a button skin after a check box's", {4, 3}, true},
        {"only a check box's", {4}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        SkinWriter w;
        for (uint32_t type : c.types)
            WriteControlSkin(w.U32(type), type, {});
        DskParam value{};
        MakeParamBinaryBlock(&value, w.bytes.data(), static_cast<uint32_t>(w.bytes.size()));
        ASSERT_EQ(app->ProcessRequest(152, 0, &value, nullptr), 0u);
        CSkinControl* entry = app->GetDefaultSkinEntry();
        EXPECT_EQ(entry != nullptr, c.button);
        if (entry) {
            EXPECT_EQ(entry->GetType(), kSkinButtonType);
        }
        EXPECT_EQ(form->GetSkinEntry(), entry);
    }
    EXPECT_EQ(app->ProcessRequest(152, 0, nullptr, nullptr), 0u);
    EXPECT_EQ(app->GetDefaultSkinEntry(), nullptr);
    RegisterAppSkinServices(nullptr);
}
