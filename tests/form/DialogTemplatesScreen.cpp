// The dialogs built from templates on a real display, as the platform's libraries ask for them through the
// client procedure: the input dialog takes typed text and OK hands it back, Cancel empties it; the
// exception dialog shows the caller's texts and answers with the button that closed it.
#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "applic/CApplication.h"
#include "control/ControlRegistration.h"
#include "controlbase/CControl.h"
#include "drawkit/PGRuntime.h"
#include "form/CForm.h"
#include "form/FormRegistration.h"
#include "general/DskParamOps.h"
#include "general/SystemValues.h"
#include "guiObjects/ScreenServices.h"
#include "support/AppTestSupport.h"
#include "support/ScreenTest.h"
#include "support/Waiting.h"
#include "textedit/TextEditRegistration.h"
#include "vomos/VornJVM.h"
#include "vomos/XHeap.h"

namespace {

// Opens template dialogs through the application's ClientCommand and works them with a robot's
// mouse and keys. A test fills a CValueList, and call starts a thread that has the command run on
// the event thread until the dialog closes. Meanwhile the test thread polls with findDialog, which
// copies the dialog's state on the event thread, and then clicks at the copied positions. finish
// has to follow call before the list, the answer or the Caller goes out of scope, because the
// thread uses them.
constexpr uint32_t kExceptionDialog = 5;
constexpr uint32_t kInputDialog = 6;
// The End key's code in Java's KeyEvent.
constexpr int kJavaEnd = 35;

// Looks the runtime up at each call instead of keeping a pointer, and gives 0 while there is none.
uint32_t javaColour(int32_t index)
{
    Java::PGRuntime* runtime = Java::PGRuntime::existing();
    return runtime ? runtime->getSystemColor(index) : 0;
}
uint32_t javaMetric(int32_t index)
{
    Java::PGRuntime* runtime = Java::PGRuntime::existing();
    return runtime ? runtime->getSystemMetrics(index) : 0;
}
constexpr SystemValueSource kJavaValues{javaColour, javaMetric};

// A list of the values given, each a text, an integer or a boolean, kept alive with the list.
class CValueList {
public:
    CValueList() : m_list(AllocateDskParam(DSKPARAMLIST)) {}
    ~CValueList()
    {
        // The elements belong to this object, so they are released here; the count is then set to
        // 0 so that the list goes without them.
        for (DskParam& value : m_values)
            DeleteDskParam(&value, 1);
        m_list->body.list.count = 0;
        DeleteDskParam(m_list, 0);
    }
    void text(uint32_t n, const char* text) { SetParamString(slot(n), text); }
    void integer(uint32_t n, uint32_t value) { MakeParamInteger(slot(n), value); }
    void boolean(uint32_t n, bool value) { MakeParamBoolean(slot(n), value); }
    DskParam* list() { return m_list; }
    // Lets a test read an element after the command has run, as the input dialog hands its text
    // back in element 1.
    DskParam* at(uint32_t n) { return &m_values[n]; }

private:
    // Makes element n part of the list and returns it for the caller to fill. n must be below 64,
    // the size of m_values.
    DskParam* slot(uint32_t n)
    {
        // Every element up to n exists, the ones not given empty texts.
        for (uint32_t i = m_list->body.list.count; i <= n; ++i) {
            SetParamString(&m_values[i], "");
            MakeParamListElement(m_list, i, &m_values[i]);
        }
        // The count never shrinks, so setting an earlier element again keeps the later ones.
        m_list->body.list.count = static_cast<uint16_t>(m_list->body.list.count > n + 1 ? m_list->body.list.count : n + 1);
        return &m_values[n];
    }
    DskParam* m_list;
    DskParam m_values[64];
};

// Carries a result back from the event thread. The lambda writes into this frame, so it depends on
// OnEventThread returning only after the lambda has run.
template <class T>
T onEventThreadValue(const std::function<T()>& read)
{
    T value{};
    OnEventThread([&] { value = read(); });
    return value;
}

// A copy taken at one moment: text, state and position do not follow the control afterwards, so a
// later state needs a new findDialog.
struct ShownItem {
    uint32_t id;
    std::string text;
    bool enabled;
    Rect screen;
};

// The form is not owned and may be gone once the dialog closes. A null form means that no such
// dialog was showing.
struct ShownDialog {
    CForm* form = nullptr;
    std::string caption;
    std::vector<ShownItem> items;
    // The pointer goes into items, so it ends when this object is assigned a new findDialog
    // result.
    const ShownItem* item(uint32_t id) const
    {
        for (const ShownItem& i : items)
            if (i.id == id)
                return &i;
        return nullptr;
    }
};

ShownDialog findDialog(CApplication* app, const char* name)
{
    return onEventThreadValue<ShownDialog>([&] {
        ShownDialog shown;
        for (CForm* f = app->GetFormChain(); f; f = f->GetNextForm()) {
            // The null check on the name has to come first, because building a std::string from a
            // null pointer is undefined.
            if (!f->IsShown() || !f->GetName() || std::string(f->GetName()) != name)
                continue;
            shown.form = f;
            shown.caption = f->GetFormCaption() ? f->GetFormCaption() : "";
            for (CControl* c = f->GetFirstControl(); c; c = c->GetNextControl()) {
                char* text = nullptr;
                c->GetText(text);
                ShownItem item{c->GetDialogItemId(), text ? text : "", c->IsEnabledProperty(), {}};
                // GetText hands over a buffer from the private heap. ShownItem has already copied
                // it, so it is freed here, once per control.
                vosPrivateHeap().free(text);
                c->GetAbsoluteRect(item.screen);
                shown.items.push_back(item);
            }
        }
        return shown;
    });
}

class DialogTemplatesOnScreen : public ScreenTest {
protected:
    DialogTemplatesOnScreen() : ScreenTest("the dialog template screen tests") {}

    static void SetUpTestSuite()
    {
        if (!HaveDisplay())
            return;
        // The control and form classes are registered before the application starts, so that they
        // are known when a dialog is first built.
        RegisterControls();
        RegisterTextEditControls();
        RegisterForms();
        StartScreenApp("Orders");
        // Set after the start, when a runtime can exist to answer; the monitor rectangles are then
        // refreshed with this source in place.
        SetSystemValueSource(&kJavaValues);
        RefreshMonitorRects();
    }
    static void TearDownTestSuite() { StopScreenApp(); }
    void shot(const std::string& name) { m_robot.screenshot("DialogTemplatesOnScreen." + name + ".png"); }

    // Runs the client command on the event thread from a caller of its own, as a platform library does;
    // the command's answer once the dialog closed.
    struct Caller {
        // Stored after result, so a thread that sees true also reads the final result.
        std::atomic<bool> returned{false};
        // Starts at a value other than the expected 0, so a command that never answered cannot
        // pass for a success.
        std::atomic<uint32_t> result{0xFFFFFFFF};
        std::thread thread;
    };
    // The thread keeps the parameter pointers and a reference to caller, so these must live until
    // finish has joined it.
    void call(Caller& caller, uint32_t command, DskParam* first, DskParam* second)
    {
        caller.thread = std::thread([&caller, command, first, second] {
            Java::VornJVM* jvm = Java::VornJVM::getVornJVM();
            jvm->attachCurrentThread("client procedure caller");
            // The command holds this thread until the dialog closes, yet findDialog also needs the
            // event thread meanwhile, so the open dialog has to keep serving events.
            OnEventThread([&] { caller.result.store(s_app->ClientCommand(command, first, second)); });
            caller.returned.store(true);
            jvm->detachCurrentThread();
        });
    }
    void finish(Caller& caller, const ShownDialog& dialog)
    {
        if (!WaitUntil([&] { return caller.returned.load(); })) {
            OnEventThread([&] {
                // Closes a dialog that is still open after the wait, so that join can return. 99
                // is not a button id of either dialog here, so the exception test cannot mistake
                // it for its answer.
                if (dialog.form)
                    dialog.form->OnLockDialogCommand(99);
            });
            WaitUntil([&] { return caller.returned.load(); });
        }
        caller.thread.join();
    }
    void clickOn(const ShownItem& item)
    {
        // Clicks the middle of the copied rectangle: edges 100 and 175 give x = 137.
        m_robot.click((item.screen.left + item.screen.right) / 2, (item.screen.top + item.screen.bottom) / 2);
    }
};

TEST_F(DialogTemplatesOnScreen, TheInputDialogTakesTypedTextOkHandsItBackAndCancelEmptiesIt)
{
    struct Case {
        const char* what;
        const char* typed;  // key codes of capital letters and digits are their characters
        uint32_t button;
        const char* answer;
    } cases[] = {{"OK", "42", 1, "Order42"}, {"Cancel", "9", 2, ""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CValueList values;
        values.text(0, "Order number:");
        values.text(1, "Order");
        values.integer(2, 12);
        Caller caller;
        call(caller, kInputDialog, values.list(), nullptr);
        ShownDialog dialog;
        // The lambda refills dialog on each poll, so the last poll leaves the state that the
        // checks below read.
        const bool shown = WaitUntil([&] {
            dialog = findDialog(s_app, "INPUT_DIALOG");
            return dialog.form && dialog.item(101) && dialog.item(1) && dialog.item(2);
        });
        if (shown) {
            EXPECT_EQ(dialog.caption, "User Input");
            EXPECT_EQ(dialog.item(102)->text, "Order number:");
            EXPECT_EQ(dialog.item(101)->text, "Order");
            EXPECT_TRUE(dialog.item(1)->enabled);
            const ShownItem& edit = *dialog.item(101);
            // Clicking just inside the right edge puts the focus in the field; End then moves the
            // caret behind the preset text, so typing 42 gives Order42.
            m_robot.click(edit.screen.right - 4, (edit.screen.top + edit.screen.bottom) / 2);
            m_robot.type(kJavaEnd);
            for (const char* k = c.typed; *k; ++k)
                m_robot.type(*k);
            // Keys arrive asynchronously, so the typed text has to show up before the button is
            // clicked, or the answer could miss characters.
            WaitUntil([&] {
                const ShownDialog now = findDialog(s_app, "INPUT_DIALOG");
                return now.item(101) && now.item(101)->text == std::string("Order") + c.typed;
            });
            shot(std::string("Input") + c.what);
            clickOn(*dialog.item(c.button));
        }
        // Runs before the ASSERT, which leaves the function: destroying a std::thread that has not
        // been joined would end the program.
        finish(caller, dialog);
        ASSERT_TRUE(shown) << "the input dialog never showed";
        // OK and Cancel both return 0; the text in element 1 is what tells them apart.
        EXPECT_EQ(caller.result.load(), 0u);
        EXPECT_EQ(std::string(GetParamString(values.at(1), 0)), c.answer);
        EXPECT_TRUE(WaitUntil([&] { return findDialog(s_app, "INPUT_DIALOG").form == nullptr; }));
    }
}

TEST_F(DialogTemplatesOnScreen, TheExceptionDialogShowsTheCallersTextsAndAnswersWithItsButton)
{
    CValueList values;
    // Element 0 names the template and element 2 is the caption. Elements 5, 6 and 18 go to items
    // 501, 502 and 401, and gaps such as element 4 become empty texts.
    values.text(0, "DISPLAY_EXCEPTION_INFO");
    values.integer(1, 77);
    values.text(2, "Orders - exception 1090");
    values.integer(3, 1090);
    values.text(5, "1090");
    values.text(6, "Object not found");
    values.text(18, "Number:");
    values.boolean(29, false); // item 81 disabled
    DskParam answer{};
    // Preset to 0, so the 5 checked at the end can only have come from the dialog.
    MakeParamInteger(&answer, 0, DSK_MODE_OUTPUT);
    Caller caller;
    call(caller, kExceptionDialog, values.list(), &answer);
    ShownDialog dialog;
    const bool shown = WaitUntil([&] {
        dialog = findDialog(s_app, "DISPLAY_EXCEPTION_INFO");
        return dialog.form && dialog.item(5) && dialog.item(513);
    });
    if (shown) {
        EXPECT_EQ(dialog.caption, "Orders - exception 1090");
        EXPECT_EQ(dialog.item(501)->text, "1090");
        EXPECT_EQ(dialog.item(502)->text, "Object not found");
        EXPECT_EQ(dialog.item(401)->text, "Number:");
        EXPECT_EQ(dialog.item(402)->text, "Error text:"); // the template's own where the caller gave none
        EXPECT_FALSE(dialog.item(81)->enabled);
        // The list ends with element 29, so there is no element 30 for this button and it stays
        // enabled.
        EXPECT_TRUE(dialog.item(82)->enabled);
        EXPECT_FALSE(dialog.item(9)->enabled) << "no help file: no help";
        const ShownItem& button = *dialog.item(5);
        // Waits until a point inside the button differs from the screen's corner, so that the
        // picture is not taken before the button is painted. A timeout here does not fail the
        // test.
        WaitUntil([&] { return m_robot.pixel(button.screen.left + 3, button.screen.top + 3) != m_robot.pixel(2, 2); });
        shot("Exception");
        clickOn(button);
    }
    finish(caller, dialog);
    ASSERT_TRUE(shown) << "the exception dialog never showed";
    EXPECT_EQ(caller.result.load(), 0u);
    // The answer is the id of the clicked button, while the command's own result only says that it
    // succeeded.
    EXPECT_EQ(answer.body.integer, 5u);
    EXPECT_TRUE(WaitUntil([&] { return findDialog(s_app, "DISPLAY_EXCEPTION_INFO").form == nullptr; }));
}

} // namespace
