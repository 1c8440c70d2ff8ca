// The control's requests reach its operations by command with the option and both values; the
// operations only some classes have answer 0 in the base; the base's methods; and an event goes only for
// a control the server knows, whose events flow.
#include <string>

#include "ControlTestSupport.h"
#include "vomos/XHeap.h"

namespace {

// Records the operation each request reached.
class RoutedControl : public TestControl {
public:
    // Stays empty until an operation is reached, so a command that leads nowhere fails the
    // comparison.
    std::string reached;
    uint32_t option = 0;
    DskParam* first = nullptr;
    DskParam* second = nullptr;

    uint32_t GetIndexedProperty(uint32_t o, DskParam* a, DskParam* b) override { return note("indexed get", o, a, b); }
    uint32_t SetIndexedProperty(uint32_t o, DskParam* a, DskParam* b) override { return note("indexed set", o, a, b); }
    uint32_t GetProperty(uint32_t o, DskParam* a) override { return note("get", o, a, nullptr); }
    // Operations that take a single value record null as the second one, which is what the cases
    // without a second value expect.
    uint32_t SetProperty(uint32_t o, DskParam* a) override { return note("set", o, a, nullptr); }
    uint32_t CallMethod(uint32_t o, DskParam* a, DskParam* b) override { return note("method", o, a, b); }
    uint32_t ApplyColumnPropertyAt(uint32_t o, DskParam* a) override { return note("column", o, a, nullptr); }
    uint32_t ApplyRowPropertyAt(uint32_t o, DskParam* a) override { return note("row", o, a, nullptr); }
    uint32_t CallSheetMethod(uint32_t o, DskParam* a, DskParam* b) override { return note("sheet method", o, a, b); }
    uint32_t SetCellPropertyAt(uint32_t o, DskParam* a) override { return note("cell at", o, a, nullptr); }
    uint32_t SetColumnPropertyAt(uint32_t o, DskParam* a) override { return note("column at", o, a, nullptr); }
    uint32_t SetRowPropertyAt(uint32_t o, DskParam* a) override { return note("row at", o, a, nullptr); }
    uint32_t SetSheetPropertyAt(uint32_t o, DskParam* a) override { return note("sheet at", o, a, nullptr); }
    // Replaces the real deletion, so the control on the stack is only marked as reached. There is
    // no option and no result to record.
    void Delete(bool keep) override { reached = keep ? "delete keeping" : "delete"; }

private:
    uint32_t note(const char* what, uint32_t o, DskParam* a, DskParam* b)
    {
        reached = what;
        option = o;
        first = a;
        second = b;
        // A fixed result that differs from 0, which shows that ProcessRequest hands back the
        // operation's own answer.
        return 77;
    }
};

using ControlRequests = ControlTest;

// Commands 18 and 65 both lead to CallMethod; the other commands in the table have an operation
// each.
TEST_F(ControlRequests, EachCommandReachesItsOperation)
{
    struct Case {
        uint32_t command;
        const char* reached;
        bool passesSecond;
        uint32_t result;
    } cases[] = {
        {1, "indexed get", true, 77},   {3, "get", false, 77},       {18, "method", true, 77},
        {65, "method", true, 77},       {52, "delete", false, 0},    {60, "indexed set", true, 77},
        {64, "set", false, 77},         {66, "column", false, 77},   {67, "row", false, 77},
        {68, "sheet method", true, 77}, {69, "cell at", false, 77},  {70, "column at", false, 77},
        {71, "row at", false, 77},      {72, "sheet at", false, 77},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        // A new control for each command, so that nothing recorded by the one before can pass for
        // a result.
        RoutedControl control;
        TestValue a = IntegerParam(1);
        TestValue b = IntegerParam(2);
        EXPECT_EQ(control.ProcessRequest(c.command, 1234, &a.param, &b.param), c.result);
        EXPECT_EQ(control.reached, c.reached);
        // Deletion records neither the option nor the values, so there is nothing more to compare.
        if (c.command == 52)
            continue;
        EXPECT_EQ(control.option, 1234u);
        EXPECT_EQ(control.first, &a.param);
        EXPECT_EQ(control.second, c.passesSecond ? &b.param : nullptr);
    }
}

// What the control does not route itself is passed down to the window's own handling, whose answer
// comes back unchanged.
TEST_F(ControlRequests, OtherCommandsGoToTheWindow)
{
    // The window answers a request it does not know with 14010.
    TestControl control;
    EXPECT_EQ(control.ProcessRequest(200, 0, nullptr, nullptr), VR_NOT_HANDLED);
    // Request 6 is the window's: it fills the server's geometry buffer.
    EXPECT_EQ(control.ProcessRequest(6, 0, nullptr, nullptr), 0u);
}

// The base takes these operations and answers 0, so a request meant for a richer class does no
// harm to a plain control; the log still gets a trace of it.
TEST_F(ControlRequests, OperationsOnlySomeClassesHaveAnswerNothingInTheBase)
{
    TestControl control;
    // Has to exist before the requests are sent, since it is asked afterwards for what they
    // logged.
    LogCapture log;
    TestValue a = IntegerParam(1);
    TestValue b = IntegerParam(2);
    for (uint32_t command : {1u, 60u, 66u, 67u, 68u, 69u, 70u, 71u, 72u}) {
        SCOPED_TRACE(command);
        EXPECT_EQ(control.ProcessRequest(command, 5, &a.param, &b.param), 0u);
    }
    EXPECT_TRUE(log.contains("false"));
}

// The methods go through ProcessRequest with commands 18 and 65, in one run on one control; the
// skin steps build on each other, so their order matters.
TEST_F(ControlRequests, TheBaseMethods)
{
    TestControl* control = make(600, 0, 0, 10, 10);
    // Starts as false and may be written to, so the 1 read back can only come from the method.
    TestValue out = BooleanParam(false);
    out.param.header.mode = DSK_MODE_INOUT;
    EXPECT_EQ(control->ProcessRequest(18, 11, nullptr, &out.param), 0u);
    EXPECT_EQ(out.param.header.format, DSK_FMT_BOOLEAN);
    EXPECT_EQ(out.param.body.boolean, 1);

    EXPECT_FALSE(control->HasPageFieldMark());
    EXPECT_EQ(control->ProcessRequest(65, 247, nullptr, nullptr), 0u);
    EXPECT_TRUE(control->HasPageFieldMark());

    // Without a print surface no printing canvas can be made.
    EXPECT_EQ(control->ProcessRequest(18, 210, nullptr, nullptr), VR_OUT_OF_MEMORY);

    // setSkin without a value takes the explicit skin away; a value must carry bytes of a skin.
    EXPECT_EQ(control->ProcessRequest(18, 248, nullptr, nullptr), 0u);
    TestValue text = TextParam("skin");
    EXPECT_EQ(control->ProcessRequest(18, 248, &text.param, nullptr), VR_WRONG_PARAM_TYPE);
    // Bytes of the right format but far too few for a skin; they get the same refusal as a text.
    uint8_t cut[2] = {1, 0};
    DskParam shortSkin{};
    MakeParamBinaryBlock(&shortSkin, cut, sizeof cut);
    EXPECT_EQ(control->ProcessRequest(18, 248, &shortSkin, nullptr), VR_WRONG_PARAM_TYPE);
    EXPECT_EQ(control->GetSkin(), nullptr);

    // A skin of the control's type with a line border becomes the skin in force and lends its border; one
    // cut short is refused and the skin stays.
    uint8_t skin[] = {1, 0, 0, 0, 0, 0, 1, 0xFF, 0, 0, 0, 0, 0, 0, 0x80, 0, 0, 0, 0x80, '$', '$', 0};
    // The first byte has to name the type of the control that receives the skin, so it is filled
    // in from the control itself.
    skin[0] = static_cast<uint8_t>(control->GetType());
    DskParam lineSkin{};
    MakeParamBinaryBlock(&lineSkin, skin, sizeof skin);
    EXPECT_EQ(control->ProcessRequest(18, 248, &lineSkin, nullptr), 0u);
    CSkinControl* given = control->GetSkin();
    ASSERT_NE(given, nullptr);
    EXPECT_EQ(control->GetBorderSkin(), given);
    DskParam cutSkin{};
    // The same bytes without the last three. The refusal must come before the old skin is given
    // up, which the unchanged pointer below confirms.
    MakeParamBinaryBlock(&cutSkin, skin, sizeof skin - 3);
    EXPECT_EQ(control->ProcessRequest(18, 248, &cutSkin, nullptr), VR_WRONG_PARAM_TYPE);
    EXPECT_EQ(control->GetSkin(), given);
    EXPECT_EQ(control->ProcessRequest(18, 248, nullptr, nullptr), 0u);
    EXPECT_EQ(control->GetSkin(), nullptr);
}

// The two conditions are tried one at a time: a control with id 0 whose events flow, and a known
// control whose events are held.
TEST_F(ControlRequests, NothingIsSentForAControlTheServerDoesNotKnowOrWhoseEventsAreHeld)
{
    struct Case {
        const char* what;
        uint32_t objectId;
        bool held;
    } cases[] = {
        {"object id 0", 0, false},
        {"events held", 600, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TestControl* control = make(c.objectId, 0, 0, 10, 10);
        // Property 7 holds the events when it is true and lets them flow when it is false.
        TestValue off = BooleanParam(c.held);
        control->SetProperty(7, &off.param);
        EXPECT_EQ(control->FireEvent(4), 0u);
        control->Destroy();
    }
}

// Unloading the form reaches its controls without a call to each of them, and each control must
// release just once.
TEST_F(ControlRequests, TheControlsOfAnUnloadedFormGiveUpTheirPicturesOnce)
{
    auto* unloaded = new CForm(app);
    unloaded->SetGeometry(0, 0, 200, 100);
    // Lives outside the controls, because they may be gone by the time it is read. Both add to it,
    // so 2 means once each and a higher number a repeated release.
    int released = 0;
    for (int32_t left : {0, 20}) {
        auto* control = new TestControl;
        control->SetOwnerForm(unloaded);
        control->LinkInFormList();
        control->releaseCount = &released;
        ASSERT_EQ(control->Create(0, "", WS_VISIBLE | 0x44000000, left, 0, 10, 10, unloaded), 0u);
    }
    // The form and its controls may be gone once it is unloaded: only the count is read.
    unloaded->Destroy();
    EXPECT_EQ(released, 2);
}

// Delete takes controls out of the form's lists but does not end them: the test still reads them
// afterwards and destroys them itself.
TEST_F(ControlRequests, DeletionTakesTheControlAndItsChildrenOutOfTheFormUnlessTheFormUnloads)
{
    TestControl* box = make(601, 0, 0, 100, 100);
    TestControl* inner = make(602, 5, 5, 10, 10, box);
    // While the form unloads, a deletion is passed over and the box stays marked and linked as it
    // was.
    form->SetLoadState(FORM_UNLOADING);
    box->Delete(false);
    EXPECT_FALSE(box->IsDeleting());
    EXPECT_EQ(box->GetParent(), form);
    // Back to loaded, since the next call would otherwise be passed over as well.
    form->SetLoadState(FORM_LOADED);

    box->Delete(true);
    EXPECT_TRUE(box->IsDeleting());
    EXPECT_TRUE(box->AreEventsHeld());
    EXPECT_TRUE(inner->IsDeleting());
    // The form's list of created windows and its list of controls are separate, so both are
    // walked: a control left in either would still be reached through the form.
    for (CWindow* w = form->GetFirstCreated(); w; w = w->GetNextCreated())
        EXPECT_NE(w, box);
    EXPECT_EQ(box->GetFirstCreated(), nullptr);
    EXPECT_FALSE(box->IsShown());
    for (CWindow* w = form->GetFirstControl(); w; w = static_cast<CControl*>(w)->GetNextControl())
        EXPECT_TRUE(w != box && w != inner);
    // The box has lost its children by now, so destroying it would not reach the inner control;
    // each is destroyed on its own.
    inner->Destroy();
    box->Destroy();
}

} // namespace
