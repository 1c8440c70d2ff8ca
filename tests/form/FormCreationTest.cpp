// Request 138: a form made from the server's record, numbered and put at the head of the application's form
// list, and a form whose record or load fails taken down again whole.
#include <gtest/gtest.h>

#include "ControlDoubles.h"
#include "FormTestSupport.h"
#include "applic/FormCreation.h"
#include "form/FormRegistration.h"
#include "general/DskParamOps.h"
#include "peer/FormRecords.h"

namespace {

// Sends form definition records through the application's CreateForm and checks the answer, the
// form list and the lookup by object id. The tests share the application and the control double,
// whose settings decide which control type fails to load. SetUp registers the loader that
// CreateForm needs, and TearDown destroys what is still listed before the base class takes its own
// part down.
class FormCreate : public FormTest {
protected:
    void SetUp() override
    {
        FormTest::SetUp();
        RegisterForms();
    }
    void TearDown() override
    {
        // Destroy takes the form out of the list, so the head is read again on each pass until
        // none is left.
        while (CForm* form = app->GetFormChain())
            form->Destroy();
        RegisterFormDefinitionLoader(nullptr);
        FormTest::TearDown();
    }
    // The bytes go in as a binary block parameter; the out parameter is passed but not looked at.
    uint32_t create(Bytes& record)
    {
        DskParam value{};
        DskParam out{};
        MakeParamBinaryBlock(&value, record.data(), static_cast<uint32_t>(record.size()));
        return app->CreateForm(&value, &out);
    }
    static Bytes formRecord(uint32_t objectId, std::vector<Bytes> controls = {})
    {
        FormRecordSpec spec;
        spec.header = {{24, 4, objectId}};
        spec.controls = std::move(controls);
        return FormDefinitionRecord(spec);
    }
    RecordingControls controls;
};

TEST_F(FormCreate, EachNewFormIsNumberedAndHeadsTheFormList)
{
    Bytes first = formRecord(10, {ControlDefinitionRecord(3, 0, 0, 7)});
    Bytes second = formRecord(11);
    const Bytes sent = first;
    ASSERT_EQ(create(first), 0u);
    ASSERT_EQ(create(second), 0u);

    CForm* head = app->GetFormChain();
    ASSERT_NE(head, nullptr);
    EXPECT_EQ(head->GetObjectId(), 11u);
    EXPECT_EQ(head->GetCreationNumber(), 2u);
    ASSERT_NE(head->GetNextForm(), nullptr);
    EXPECT_EQ(head->GetNextForm()->GetObjectId(), 10u);
    EXPECT_EQ(head->GetNextForm()->GetCreationNumber(), 1u);
    EXPECT_EQ(head->GetNextForm()->GetNextForm(), nullptr);
    EXPECT_EQ(app->FindObject(10), head->GetNextForm());
    EXPECT_EQ(app->FindObject(11), head);
    // The loader numbers the controls in a copy; the server's bytes stay as they came.
    EXPECT_EQ(first, sent);

    // A form that goes leaves the list.
    head->GetNextForm()->Destroy();
    EXPECT_EQ(app->GetFormChain(), head);
    EXPECT_EQ(head->GetNextForm(), nullptr);
    EXPECT_EQ(app->FindObject(10), nullptr);
}

TEST_F(FormCreate, AFormWhoseRecordOrLoadFailsIsNotLeftBehind)
{
    // Stays in the list throughout, so a failed creation that disturbed its neighbours would show,
    // which an empty list could not.
    Bytes kept = formRecord(20);
    ASSERT_EQ(create(kept), 0u);

    Bytes cut = formRecord(21);
    // Eight bytes short of the 88-byte header, yet the object id at 24 is still in it.
    cut.resize(80);
    Bytes noClass = formRecord(22, {ControlDefinitionRecord(3, 0, 0, 1), ControlDefinitionRecord(29, 0, 0, 2)});
    Bytes loadError = formRecord(23, {ControlDefinitionRecord(3, 0, 0, 1), ControlDefinitionRecord(4, 0, 0, 2)});
    // Only the last case has a control of type 4, so the first two are untouched by this setting.
    controls.failingType = 4;
    controls.loadError = 14222;
    struct Case {
        const char* what;
        Bytes* record;
        uint32_t result;
        uint32_t objectId;
    } cases[] = {{"cut record", &cut, VR_SERVER_RECORD_CUT, 21},
                 {"control without a class", &noClass, VR_OUT_OF_MEMORY, 22},
                 {"control loader error", &loadError, 14222, 23}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(create(*c.record), c.result);
        EXPECT_EQ(app->FindObject(c.objectId), nullptr);
        ASSERT_NE(app->GetFormChain(), nullptr);
        EXPECT_EQ(app->GetFormChain()->GetObjectId(), 20u);
        EXPECT_EQ(app->GetFormChain()->GetNextForm(), nullptr);
    }
}

TEST_F(FormCreate, RequestAnswersWithoutAFormToBuild)
{
    Bytes reference = formRecord(30);
    // The first four bytes give the end of the typed values, 94 in this record; 42 there marks a
    // reference to a cached definition instead.
    PutFormField(reference, {0, 4, 42});
    // Without the runtime's cache no cached definition can be found.
    EXPECT_EQ(create(reference), VR_FORM_NOT_CACHED);

    DskParam integer{};
    MakeParamInteger(&integer, 5);
    EXPECT_EQ(app->CreateForm(&integer, nullptr), VR_WRONG_PARAM_TYPE);
    EXPECT_EQ(app->CreateForm(nullptr, nullptr), VR_WRONG_PARAM_TYPE);

    RegisterFormDefinitionLoader(nullptr);
    Bytes whole = formRecord(31);
    EXPECT_EQ(create(whole), VR_NOT_HANDLED);
    // Covers the earlier answers as well: none of them left a form.
    EXPECT_EQ(app->GetFormChain(), nullptr);
}

} // namespace
