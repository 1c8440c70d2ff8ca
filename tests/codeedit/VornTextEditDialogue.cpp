// The code editor on a form of the server's: made from its whole record, its properties passed to the
// editing library with their ranges, and its host callback's checks.
#include "support/FormDialogueTest.h"

#include <string>

#include "applic/RequestValues.h"
#include "cfont/CFont.h"
#include "codeedit/CVornTextEdit.h"
#include "codeedit/CodeEditRegistration.h"
#include "codeedit/VornTextEditLibrary.h"
#include "general/DskParamOps.h"
#include "general/ResultCodes.h"
#include "general/protocol/Properties.h"
#include "peer/FormRecords.h"
#include "vomutil/DskParam.h"

namespace {

namespace P = CodeEditorProperty;
constexpr uint32_t kFormId = 7301;
constexpr uint32_t kEditorId = 7302;

class VornTextEditDialogueTest : public FormDialogueTest {
protected:
    void SetUp() override
    {
        SetUpForm(kFormId);
        SetScintillaLibraryName("vrnedit");
        RegisterCodeEditControls();
    }
    void TearDown() override
    {
        TearDownForm();
        CFont::ClearCache();
        WindowDialogueTest::TearDown();
    }
    CVornTextEdit* load(std::vector<FormField> fields)
    {
        ControlSpec spec;
        spec.type = ControlSpec::kCodeEditor;
        spec.objectId = kEditorId;
        spec.left = 10;
        spec.top = 10;
        spec.width = 200;
        spec.height = 120;
        spec.fields = std::move(fields);
        record = ControlRecord(spec);
        CControl* made = form->CreateControl(ControlSpec::kCodeEditor, form);
        EXPECT_NE(made, nullptr);
        if (!made)
            return nullptr;
        EXPECT_EQ(made->LoadFromDefinition(record.data(), static_cast<uint32_t>(record.size()), form, 0), 0u);
        return static_cast<CVornTextEdit*>(made);
    }
    uint32_t setInteger(CVornTextEdit* editor, uint32_t property, int32_t value)
    {
        DskParam param;
        MakeParamInteger(&param, static_cast<uint32_t>(value));
        return editor->SetProperty(property, &param);
    }
    uint32_t setText(CVornTextEdit* editor, uint32_t property, const char* text)
    {
        std::string copy = text;
        DskParam param;
        MakeParamText(&param, copy.data());
        return editor->SetProperty(property, &param);
    }
    int32_t getInteger(CVornTextEdit* editor, uint32_t property)
    {
        DskParam out;
        out.header = {DSK_FMT_INTEGER, DSK_MODE_OUTPUT, 0};
        EXPECT_EQ(editor->GetProperty(property, &out), 0u) << property;
        int32_t value = -1;
        CommandInteger(&out, 0, &value);
        return value;
    }
    std::string getText(CVornTextEdit* editor, uint32_t property)
    {
        DskParam out;
        out.header = {DSK_FMT_NONE, DSK_MODE_OUTPUT, 0};
        editor->GetProperty(property, &out);
        const char* text = CommandText(&out, 0);
        std::string copy = text ? text : "";
        DeleteDskParam(&out, 1);
        return copy;
    }

    Bytes record;
};

TEST_F(VornTextEditDialogueTest, TheRecordsValuesReachTheLibrary)
{
    CVornTextEdit* editor = load({{106, 2, 4}, {111, 1, 2}, {104, 2, 3}, {102, 2, 72}});
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->GetType(), 30u);
    EXPECT_EQ(editor->GetDefinitionSize(), 123u);
    ASSERT_TRUE(editor->IsLibraryUsable());
    EXPECT_EQ(getInteger(editor, P::TabWidth), 4);
    EXPECT_EQ(getInteger(editor, P::IndentWidth), 3);
    EXPECT_EQ(getInteger(editor, P::EdgeColumn), 72);
    EXPECT_EQ(getInteger(editor, P::EolMode), 2);
    EXPECT_EQ(editor->GetEolMode(), 2u);
}

TEST_F(VornTextEditDialogueTest, PropertiesKeepTheirRangesAndLines)
{
    CVornTextEdit* editor = load({});
    ASSERT_NE(editor, nullptr);
    ASSERT_EQ(setText(editor, P::Text, "one\ntwo\nthree"), 0u);
    EXPECT_EQ(getText(editor, P::Text), "one\ntwo\nthree");
    EXPECT_EQ(getInteger(editor, P::LineCount), 3);
    EXPECT_EQ(getInteger(editor, P::CurrentLine), 1);  // 1-based
    EXPECT_EQ(setInteger(editor, P::CurrentLine, 3), 0u);
    EXPECT_EQ(getInteger(editor, P::CurrentLine), 3);
    EXPECT_EQ(getInteger(editor, P::CurrentPosition), 8);

    struct SCase {
        uint32_t property;
        int32_t value;
        uint32_t answer;
        int32_t readBack;  // -1000: not read back
    } cases[] = {
        {P::Zoom, 500, 0, 150},
        {P::Zoom, -20, 0, -10},
        {P::EolMode, 3, VR_VTE_OUT_OF_RANGE, 2},
        {P::TabWidth, 101, VR_VTE_OUT_OF_RANGE, 8},
        {P::EdgeColumn, 200, 0, 200},
        {P::LineCount, 5, VR_VTE_READ_ONLY_PROPERTY, 3},
        {P::CanUndo, 1, VR_VTE_READ_ONLY_PROPERTY, -1000},
    };
    setInteger(editor, P::EolMode, 2);
    setInteger(editor, P::TabWidth, 8);
    for (const auto& c : cases) {
        EXPECT_EQ(setInteger(editor, c.property, c.value), c.answer) << c.property << "=" << c.value;
        if (c.readBack != -1000) {
            EXPECT_EQ(getInteger(editor, c.property), c.readBack) << c.property << "=" << c.value;
        }
    }
    EXPECT_EQ(editor->GetEolMode(), 2u);
}

TEST_F(VornTextEditDialogueTest, ModifiedFollowsTheOverrideUntilTextIsSet)
{
    CVornTextEdit* editor = load({});
    ASSERT_NE(editor, nullptr);
    DskParam yes;
    MakeParamBoolean(&yes, true);
    EXPECT_EQ(editor->SetProperty(P::Modified, &yes), 0u);
    EXPECT_EQ(getInteger(editor, P::Modified), 1);
    setText(editor, P::Text, "fresh");
    EXPECT_EQ(getInteger(editor, P::Modified), 0);
}

TEST_F(VornTextEditDialogueTest, TheCallbackRefusesWhatIsNotItsOwn)
{
    CVornTextEdit* editor = load({});
    ASSERT_NE(editor, nullptr);
    DskParam result;
    DskParam copyOf;
    MakeParamInteger(&copyOf, 0);
    void* handle = editor->GetHandle();
    EXPECT_EQ(CVornTextEdit::ScintillaCallback(handle, nullptr, 5, &copyOf, &result), VR_VTE_NO_CONTROL);
    int other = 0;
    EXPECT_EQ(CVornTextEdit::ScintillaCallback(&other, editor, 5, &copyOf, &result), VR_VTE_BAD_HANDLE);
    EXPECT_EQ(CVornTextEdit::ScintillaCallback(handle, editor, 48, &copyOf, &result), VR_VTE_BAD_SERVICE);
    EXPECT_EQ(CVornTextEdit::ScintillaCallback(handle, editor, 24, &copyOf, &result), VR_VTE_NO_LIST);
    // Nine references to give out, then none.
    for (int32_t expected = 2; expected <= 10; ++expected) {
        DskParam index;
        index.header = {DSK_FMT_INTEGER, DSK_MODE_OUTPUT, 0};
        ASSERT_EQ(CVornTextEdit::ScintillaCallback(handle, editor, 5, &copyOf, &index), 0u);
        EXPECT_EQ(static_cast<int32_t>(index.body.integer), expected);
    }
    EXPECT_EQ(CVornTextEdit::ScintillaCallback(handle, editor, 5, &copyOf, &result), VR_VTE_NO_CANVAS_REF);
    DskParam ten;
    MakeParamInteger(&ten, 10);
    EXPECT_EQ(CVornTextEdit::ScintillaCallback(handle, editor, 39, &ten, nullptr), 0u);
    DskParam index;
    index.header = {DSK_FMT_INTEGER, DSK_MODE_OUTPUT, 0};
    EXPECT_EQ(CVornTextEdit::ScintillaCallback(handle, editor, 5, &copyOf, &index), 0u);
    EXPECT_EQ(index.body.integer, 10u);
}

}  // namespace
