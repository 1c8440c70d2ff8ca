/*
 * Drives an application object through its numbered requests and checks the result code, the
 * answer in the out parameter and the state left behind. Many tests go through the fixture's
 * run(), which drops the previous answer, resets the out parameter and passes the command to
 * ProcessRequest; lists of input values are chained together on the stack. Message boxes and the
 * registering of applications are replaced through a shared set of functions that TearDown puts
 * back to the default. The last test links several applications and form services by hand and has
 * to undo those links before its locals are destroyed.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include <unistd.h>

#include "applic/AppFormServices.h"
#include "applic/AppRuntime.h"
#include "support/AppTestSupport.h"
#include "applic/ApplicationCommands.h"
#include "applic/CApplication.h"
#include "general/DskParamOps.h"
#include "applic/InternalEvents.h"
#include "vomos/Assert.h"
#include "general/ResultCodes.h"

namespace {

// A list of texts and integers built on the stack.
struct Values {
    DskParam list;
    // The list holds pointers into this array, so a Values object must stay where it is: a copy's
    // list would still point at the items of the original. There is room for 12 values and no
    // check; the longest list here has 11.
    DskParam items[12];
    uint16_t count = 0;
    Values() { list.header = {DSKPARAMLIST, DSK_MODE_INPUT, 0}; }
    // Returns the object so that calls can be chained on a temporary. The temporary lives to the
    // end of the full expression, so a list passed straight into run() stays valid for the whole
    // request.
    Values& text(const char* value)
    {
        MakeParamText(&items[count], const_cast<char*>(value));
        return add();
    }
    Values& integer(int32_t value)
    {
        MakeParamInteger(&items[count], static_cast<uint32_t>(value));
        return add();
    }
    // The value stands for a file object; the pending error of that object is later looked up by
    // the same value.
    Values& callback(uint64_t value)
    {
        MakeParamCallback(&items[count], value, 0xFFFFFFFF);
        return add();
    }
    // The callers fill items[count] before they come here. This links that item and only then
    // moves the count on, so add() called alone would link an unfilled item.
    Values& add()
    {
        list.body.list.items[count] = &items[count];
        list.body.list.count = ++count;
        return *this;
    }
};

class Commands : public ::testing::Test {
protected:
    // The constructor takes the application's name first and its schema second. Commands that look
    // an application up or start one take the schema first.
    CApplication app{"Shop", "Sales", 0};
    DskParam out;
    void SetUp() override { out.header = {DSK_FMT_NONE, DSK_MODE_OUTPUT, 0}; }
    void TearDown() override
    {
        // The structure is a member and is reused right after this call in run(), so its content
        // is released but not the structure itself.
        DeleteDskParam(&out, 1);
        // The runtime functions are shared by all tests of the process. Without this, a later test
        // could call a lambda left behind by this one.
        SetAppCommandRuntime(DefaultAppCommandRuntime());
    }
    // Every request brings a fresh out value.
    uint32_t run(uint32_t command, DskParam* value, uint32_t option = 0)
    {
        DeleteDskParam(&out, 1);
        // With the format back to none, a check of out sees what this request wrote and not a
        // value left from an earlier one.
        out.header = {DSK_FMT_NONE, DSK_MODE_OUTPUT, 0};
        return app.ProcessRequest(command, option, value, &out);
    }
};

TEST_F(Commands, SettingsTakeTheirValues)
{
    DskParam ten;
    MakeParamInteger(&ten, 10);
    EXPECT_EQ(run(APP_CMD_SET_MOUSE_MOVE_TIME, &ten), VR_OK);
    // Small times are raised: 10 becomes 40, while 500 below is taken as it is.
    EXPECT_EQ(app.GetMouseMoveTime(), 40u);
    DskParam many;
    MakeParamInteger(&many, 500);
    EXPECT_EQ(run(APP_CMD_SET_MOUSE_MOVE_TIME, &many), VR_OK);
    EXPECT_EQ(app.GetMouseMoveTime(), 500u);

    EXPECT_EQ(run(APP_CMD_SCRIPT_STARTED, nullptr), VR_OK);
    EXPECT_TRUE(app.IsScriptRunning());
    EXPECT_EQ(run(APP_CMD_SCRIPT_ENDED, nullptr), VR_OK);
    EXPECT_FALSE(app.IsScriptRunning());
    // The end of the script also brings the application back to the running state.
    EXPECT_EQ(app.GetState(), APP_STATE_RUNNING);

    // Unlike the settings around it, this command needs no value: sending it is enough to switch
    // the setting on.
    EXPECT_EQ(run(205, nullptr), VR_OK);
    EXPECT_TRUE(app.GetAllowZeroForms());

    DskParam no;
    MakeParamBoolean(&no, false);
    EXPECT_EQ(run(204, &no), VR_OK);
    EXPECT_FALSE(app.GetBubbleHelp().IsEnabled());
    DskParam yes;
    MakeParamBoolean(&yes, true);
    EXPECT_EQ(run(214, &yes), VR_OK);
    EXPECT_TRUE(app.GetHelpFlag());

    EXPECT_EQ(run(APP_CMD_SET_MDI_CAPTION, &Values().text("Orders").list), VR_OK);
    EXPECT_STREQ(app.GetMdiCaption(), "Orders");

    DskParam five;
    MakeParamInteger(&five, 5);
    EXPECT_EQ(run(APP_CMD_MOUSE_POINTER, &five), VR_OK);
    EXPECT_EQ(app.GetMousePointer(), 5);
    DskParam seventeen;
    MakeParamInteger(&seventeen, 17);
    // A pointer number that is not accepted has a code of its own, 14008, and leaves the earlier
    // pointer 5 in place.
    EXPECT_EQ(run(APP_CMD_MOUSE_POINTER, &seventeen), 14008u);
    EXPECT_EQ(app.GetMousePointer(), 5);
}

TEST_F(Commands, WrongFormatsAndMissingValuesAnswer14006)
{
    DskParam text;
    MakeParamText(&text, const_cast<char*>("10"));
    DskParam number;
    MakeParamInteger(&number, 3);
    // A right format with too few elements must fail as well: the search needs schema and name,
    // and the start needs a number after its two texts.
    Values oneText;
    oneText.text("Sales");
    Values twoTexts;
    twoTexts.text("Sales").text("Shop");
    // Pairs of a command and a value it must refuse, covering a wrong format, a missing value and
    // a list that is too short.
    const struct {
        uint32_t command;
        DskParam* value;
    } cases[] = {
        {APP_CMD_SET_MOUSE_MOVE_TIME, &text}, {APP_CMD_SET_MOUSE_MOVE_TIME, nullptr},
        {APP_CMD_MOUSE_POINTER, &text},       {204, &text},
        {215, &text},                         {APP_CMD_SET_MDI_CAPTION, &number},
        {APP_CMD_SET_MDI_CAPTION, nullptr},   {APP_CMD_COPY_STRING_TO_CLIPBOARD, &number},
        {APP_CMD_IS_APP_RUNNING, &text},      {APP_CMD_FIND_APP, &oneText.list},
        {APP_CMD_START_APPLICATION, &twoTexts.list},
        {140, &text},
    };
    // The command number is added to the message, because all cases fail at the same check.
    for (const auto& c : cases)
        EXPECT_EQ(run(c.command, c.value), VR_WRONG_PARAM_TYPE) << c.command;
    // The two refused mouse move times have not touched the setting, which still has the runtime's
    // default.
    EXPECT_EQ(app.GetMouseMoveTime(), AppRuntimeMouseMoveTime());
}

TEST_F(Commands, OutValuesAndCommandsOfOtherPartsAndCompactMode)
{
    EXPECT_EQ(run(100, nullptr), VR_OK);
    // The command answers with an empty text, not with a missing one.
    EXPECT_STREQ(GetParamString(&out, 0), "");
    EXPECT_EQ(run(146, nullptr), VR_OK);
    EXPECT_EQ(out.header.format, DSK_FMT_BOOLEAN);
    EXPECT_EQ(out.body.boolean, 0);
    // Without a runtime no application is found.
    EXPECT_EQ(run(APP_CMD_IS_APP_RUNNING, &Values().text("Sales").text("Shop").list), VR_OK);
    EXPECT_EQ(out.body.boolean, 0);

    DskParam metric;
    MakeParamInteger(&metric, 0);
    EXPECT_EQ(run(115, &metric), VR_OK); // no Java runtime here
    EXPECT_EQ(out.header.format, DSK_FMT_INTEGER);
    // The counter runs on through the whole process, so the test compares it with its value just
    // before the request.
    const auto assertions = vosAssertionCount();
    // Option 2 raises an assertion and still answers VR_OK. The same command without the option
    // takes another path and wants a value.
    EXPECT_EQ(run(105, nullptr, 2), VR_OK);
    EXPECT_EQ(vosAssertionCount(), assertions + 1);

    // deleteObject without an object to release.
    EXPECT_EQ(run(105, nullptr), VR_WRONG_PARAM_TYPE);
    for (uint32_t command : {102u, 106u, 138u, 200u})
        EXPECT_EQ(run(command, nullptr), VR_NOT_HANDLED) << command;
    // A colour or file dialog without its settings block is refused before anything is shown.
    for (uint32_t command : {133u, 134u})
        EXPECT_EQ(run(command, nullptr), VR_WRONG_PARAM_TYPE) << command;
    // Without forms there is no frame to take an application skin: 152 has nothing to do.
    for (uint32_t command : {108u, 143u, 148u, 152u, 171u})
        EXPECT_EQ(run(command, nullptr), VR_OK) << command;
    // Start data of another format, and start data cut short.
    EXPECT_EQ(run(APP_CMD_INITIALIZE, &metric), VR_WRONG_PARAM_TYPE);
    uint8_t cut[3] = {1, 2, 3};
    DskParam start;
    MakeParamBinaryBlock(&start, cut, sizeof cut);
    // A binary block passes the format check that stopped the integer above. Its 3 bytes then run
    // out while the start data is read, hence a different code.
    EXPECT_EQ(run(APP_CMD_INITIALIZE, &start), VR_ABORTED);
    app.SetCompact(true);
    // 146 and 148 answered VR_OK earlier in this test with the same null value, so the refusal
    // comes from compact mode alone.
    for (uint32_t command : {136u, 137u, 146u, 148u, 162u})
        EXPECT_EQ(run(command, nullptr), 14217u) << command;
}

TEST_F(Commands, AnAnswerLongerThanTheServersInputTextIsRefused)
{
    // An input C string points at the server's own text in its message: nothing longer fits there.
    char text[4] = "ab";
    DskParam input;
    MakeParamText(&input, text);
    // The file name is longer than the two characters the input text holds. The length must be
    // checked before anything is copied, which the unchanged "ab" shows.
    EXPECT_EQ(app.ProcessRequest(APP_CMD_THIN_CLIENT_COMMAND, APP_SUB_GET_INI_FILE_NAME, nullptr, &input),
              VR_BUFFER_TOO_SMALL);
    EXPECT_STREQ(text, "ab");
    // An empty answer always fits, so it is written through the input parameter into the caller's
    // own buffer.
    EXPECT_EQ(app.ProcessRequest(100, 0, nullptr, &input), VR_OK);
    EXPECT_STREQ(text, "");
}

TEST_F(Commands, AListOfValuesTakesNoBooleanOrIntegerAnswer)
{
    // Written over, the list's elements would be lost: they stay the list's, and the request fails.
    DskParam* list = AllocateDskParam(DSKPARAMLIST);
    DskParam* element = AllocateDskParam(DSK_FMT_INTEGER);
    ASSERT_NE(list, nullptr);
    ASSERT_NE(element, nullptr);
    MakeParamInteger(element, 7);
    MakeParamListElement(list, 0, element);
    list->body.list.count = 1;
    // The answer here would be a boolean, and in the next request an integer. Either would
    // overwrite the part of the body that holds the pointers to the elements.
    EXPECT_EQ(app.ProcessRequest(146, 0, nullptr, list), VR_WRONG_PARAM_TYPE);
    EXPECT_EQ(app.ProcessRequest(APP_CMD_FIND_APP, 0, &Values().text("Sales").text("Shop").list, list),
              VR_WRONG_PARAM_TYPE);
    ASSERT_EQ(list->header.format, DSKPARAMLIST);
    // The very same element must still hang in the list, not merely an equal value.
    EXPECT_EQ(list->body.list.items[0], element);
    DeleteDskParam(list, 0);
}

TEST_F(Commands, UnknownCommandIsLoggedAndAnswered0)
{
    // Has to exist before the request, so that the message is caught. As the code is VR_OK, the
    // log is the one place where an unknown command shows.
    LogCapture log;
    EXPECT_EQ(run(199, nullptr), VR_OK);
    EXPECT_TRUE(log.contains("Unknown application command 199"));
}

TEST_F(Commands, MessageBoxStringsAndDebuggerKinds)
{
    Values texts;
    // Eleven texts take indexes 0 to 10. Index 11 has to answer null instead of reading on past
    // the last one.
    const char* names[11] = {"OK", "Cancel", "Abort", "Retry", "Ignore", "Yes", "No", "Close", "Help", "Try", "Go"};
    for (const char* name : names)
        texts.text(name);
    EXPECT_EQ(run(APP_CMD_SET_MSGBOX_STRINGS, &texts.list), VR_OK);
    EXPECT_STREQ(app.GetMsgBoxString(0), "OK");
    EXPECT_STREQ(app.GetMsgBoxString(10), "Go");
    EXPECT_EQ(app.GetMsgBoxString(11), nullptr);
    DskParam none;
    // A value of the null format is accepted here and clears the texts, after which even index 0
    // answers null.
    none.header = {DSK_FMT_NULL, DSK_MODE_INPUT, 0};
    EXPECT_EQ(run(APP_CMD_SET_MSGBOX_STRINGS, &none), VR_OK);
    EXPECT_EQ(app.GetMsgBoxString(0), nullptr);

    // The value sent is not always the kind that is kept: 8 ends as kind 2, while 2, 5 and 9 are
    // kept as sent. Of these values, 9 alone switches debugging on.
    const struct {
        int32_t value;
        uint32_t kind;
        bool on;
    } kinds[] = {{2, 2, false}, {8, 2, false}, {9, 9, true}, {5, 5, false}};
    for (const auto& k : kinds) {
        DskParam value;
        MakeParamInteger(&value, static_cast<uint32_t>(k.value));
        EXPECT_EQ(run(140, &value), VR_OK);
        EXPECT_EQ(app.GetKind(), k.kind) << k.value;
        EXPECT_EQ(app.GetDebugState(), k.on) << k.value;
    }
    // The last row above left kind 5, so a kind of 2 now shows that the command really reset it.
    EXPECT_EQ(run(207, nullptr), VR_OK);
    EXPECT_EQ(app.GetKind(), 2u);
}

TEST_F(Commands, AFailedWriteIsToldByTheNextFileOperation)
{
    // The OS library's file services are not there: every one of them fails with 14010.
    Values file;
    file.callback(0xFFFFFFFF);
    // A write answers VR_OK at once even when it fails. The error is kept in the slot of its file
    // object, so a caller that stops after the last write learns nothing.
    EXPECT_EQ(run(APP_CMD_THIN_CLIENT_COMMAND, &file.list, 80), VR_OK);   // write fails, kept
    EXPECT_EQ(*app.FilePendingErrorSlot(0xFFFFFFFF), VR_NOT_HANDLED);
    // While an error is waiting, this operation is not carried out and also answers VR_OK; the
    // kept error stays for an operation that reports it.
    EXPECT_EQ(run(APP_CMD_THIN_CLIENT_COMMAND_EX, &file.list, 81), VR_OK); // skipped
    EXPECT_EQ(run(APP_CMD_THIN_CLIENT_COMMAND, &file.list, 50), VR_NOT_HANDLED); // close tells it
    // Reporting the error clears the slot. Otherwise a later operation on the same object would be
    // told of it again.
    EXPECT_EQ(*app.FilePendingErrorSlot(0xFFFFFFFF), VR_OK);
    // Another file object keeps its own error.
    Values other;
    other.callback(0);
    EXPECT_EQ(run(APP_CMD_THIN_CLIENT_COMMAND, &other.list, 89), VR_OK);
    // The failure on object 0 must not turn up in this slot, since errors are kept apart by
    // object.
    EXPECT_EQ(*app.FilePendingErrorSlot(0xFFFFFFFF), VR_OK);
    // A file operation without a file object is of the wrong format.
    EXPECT_EQ(run(APP_CMD_THIN_CLIENT_COMMAND, &Values().text("x").list, 73), VR_WRONG_PARAM_TYPE);
}

TEST_F(Commands, MessageBoxSubCommandAnswersTheButton)
{
    // The lambda captures nothing, so what it records has to be static. Such values outlive the
    // test; the box's own are written again when it is shown.
    static std::string seenText;
    static std::string seenCaption;
    static uint32_t seenStyle;
    static CApplication* boxApp;
    static uint32_t depthWhileShown;
    boxApp = &app;
    AppCommandRuntime runtime = DefaultAppCommandRuntime();
    runtime.messageBox = [](const char* text, const char* caption, uint32_t style) {
        seenText = text;
        // A null caption has to be caught here, since assigning a null pointer to std::string is
        // undefined.
        seenCaption = caption ? caption : "";
        seenStyle = style;
        // The depth is read inside the callback, because it is back at 0 once the request has
        // returned.
        depthWhileShown = boxApp->GetModalState().GetModalDepth();
        return 6;
    };
    SetAppCommandRuntime(runtime);
    // An empty caption is replaced by the application's name, "Shop". The integer 4 is handed to
    // the box as its style, and the box's return value 6 becomes the integer answer.
    EXPECT_EQ(run(APP_CMD_THIN_CLIENT_COMMAND, &Values().text("Save?").text("").integer(4).list, APP_SUB_MSG_BOX),
              VR_OK);
    EXPECT_EQ(out.body.integer, 6u);
    EXPECT_EQ(seenText, "Save?");
    EXPECT_EQ(seenCaption, "Shop");
    EXPECT_EQ(seenStyle, 4u);
    // The box is shown in a modal state of its own, left once it is answered.
    EXPECT_EQ(depthWhileShown, 1u);
    EXPECT_EQ(app.GetModalState().GetModalDepth(), 0u);
    // The list lacks the texts, so the request fails by its format before a box is shown.
    EXPECT_EQ(run(APP_CMD_THIN_CLIENT_COMMAND, &Values().integer(1).list, APP_SUB_MSG_BOX), VR_WRONG_PARAM_TYPE);
}

TEST_F(Commands, EventsAreDisabledAndEnabledAgainByTheModalState)
{
    // Subcommand 3 goes one level deeper and subcommand 4 comes back one. Calls have to be paired:
    // after 3, 3, 4 the depth is still 1 and events stay disabled.
    EXPECT_EQ(run(APP_CMD_THIN_CLIENT_COMMAND, nullptr, 3), VR_OK);
    EXPECT_EQ(run(APP_CMD_THIN_CLIENT_COMMAND, nullptr, 3), VR_OK);
    EXPECT_EQ(app.GetModalState().GetModalDepth(), 2u);
    EXPECT_EQ(run(APP_CMD_THIN_CLIENT_COMMAND, nullptr, 4), VR_OK);
    EXPECT_EQ(app.GetModalState().GetModalDepth(), 1u);
    EXPECT_EQ(run(APP_CMD_THIN_CLIENT_COMMAND, nullptr, 4), VR_OK);
    EXPECT_EQ(app.GetModalState().GetModalDepth(), 0u);

    // The input dialog and the folder browser are the client procedure's: the dialog without its maximum
    // length is refused, and without a Java application no folder chooser is shown.
    EXPECT_EQ(run(APP_CMD_THIN_CLIENT_COMMAND, &Values().text("Name?").list, 6), VR_WRONG_PARAM_TYPE);
    EXPECT_EQ(run(APP_CMD_THIN_CLIENT_COMMAND, nullptr, 82), VR_OK);
}

TEST_F(Commands, LibraryCallTakesOnlyPlainNamesOfTheProgramDirectory)
{
    LogCapture log;
    // The third value is missing, so this fails by its format before the library name matters.
    EXPECT_EQ(run(APP_CMD_THIN_CLIENT_COMMAND, &Values().text("lib").text("entry").list, APP_SUB_CALL_LIBRARY),
              VR_WRONG_PARAM_TYPE);
    // The name has a directory part and is refused whatever the library contains.
    EXPECT_EQ(run(APP_CMD_THIN_CLIENT_COMMAND, &Values().text("/usr/lib/libc.so.6").text("system").integer(0).list,
                  APP_SUB_CALL_LIBRARY),
              1006u);
    EXPECT_TRUE(log.contains("Library call refused"));
    // A plain name gets past the check on names, but there is no such library. The code is 1006
    // again, so the code alone does not tell a refused name from a library that cannot be loaded;
    // the log has to.
    EXPECT_EQ(run(APP_CMD_THIN_CLIENT_COMMAND, &Values().text("nosuchlibrary").text("entry").integer(0).list,
                  APP_SUB_CALL_LIBRARY),
              1006u);
}

TEST_F(Commands, ProfileStringsOfAPlainFileNextToTheIniFile)
{
    // The process number keeps test runs that go on at the same time out of each other's
    // directory.
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / ("d2cmd" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    const std::string ini = (dir / "vorn.ini").string();
    // Must be set before the first profile request, because plain file names are looked up in the
    // directory of this path. The test does not create vorn.ini itself: its directory is what
    // counts.
    setenv("VORN_INI", ini.c_str(), 1);

    // The four texts are file, section, key and value.
    EXPECT_EQ(run(APP_CMD_THIN_CLIENT_COMMAND, &Values().text("shop.ini").text("Till").text("Drawer").text("7").list,
                  APP_SUB_SET_PROFILE_STRING),
              VR_OK);
    EXPECT_EQ(out.body.boolean, 1);
    // When reading, the fourth text is the default. It is "0" here, so the answer "7" must come
    // from the file.
    EXPECT_EQ(run(APP_CMD_THIN_CLIENT_COMMAND, &Values().text("shop.ini").text("Till").text("Drawer").text("0").list,
                  APP_SUB_GET_PROFILE_STRING),
              VR_OK);
    EXPECT_STREQ(GetParamString(&out, 0), "7");
    // The list of keys comes with blanks between the names.
    run(APP_CMD_THIN_CLIENT_COMMAND, &Values().text("shop.ini").text("Till").text("Lid").text("1").list,
        APP_SUB_SET_PROFILE_STRING);
    // An empty key asks for the names of the keys in the section instead of a value.
    EXPECT_EQ(run(APP_CMD_THIN_CLIENT_COMMAND, &Values().text("shop.ini").text("Till").text("").text("").list,
                  APP_SUB_GET_PROFILE_STRING),
              VR_OK);
    // Position 0 means that the answer begins with the two names in the order they were written;
    // whatever follows them is left open.
    EXPECT_EQ(std::string(GetParamString(&out, 0)).find("Drawer Lid"), 0u);
    // A name with a directory part reaches no other file.
    EXPECT_EQ(run(APP_CMD_THIN_CLIENT_COMMAND, &Values().text("../x.ini").text("A").text("B").text("C").list,
                  APP_SUB_SET_PROFILE_STRING),
              VR_OK);
    // The refusal is in the boolean answer, not in the code, which is VR_OK. A caller that looks
    // at the code alone would take the text as written.
    EXPECT_EQ(out.body.boolean, 0);
    // Looks where "../" would have led from the directory of the ini file.
    EXPECT_FALSE(std::filesystem::exists(dir.parent_path() / "x.ini"));
    EXPECT_EQ(run(APP_CMD_THIN_CLIENT_COMMAND, nullptr, APP_SUB_GET_INI_FILE_NAME), VR_OK);
    EXPECT_EQ(std::string(GetParamString(&out, 0)), ini);
    unsetenv("VORN_INI");
    std::filesystem::remove_all(dir);
}

TEST_F(Commands, NotificationsSessionEndAndForcedOff)
{
    auto* javaApp = new RecordingJavaApp; // owned by the application
    app.SetJavaApplication(javaApp);
    EXPECT_EQ(run(209, nullptr), VR_OK);
    ASSERT_EQ(javaApp->events().size(), 1u);
    EXPECT_EQ(javaApp->events()[0].id, IE_PROCESS_NOTIFICATIONS);

    static int boxes;
    boxes = 0;
    AppCommandRuntime runtime = DefaultAppCommandRuntime();
    runtime.messageBox = [](const char*, const char*, uint32_t) {
        ++boxes;
        return 1;
    };
    SetAppCommandRuntime(runtime);
    // While the application is busy, the timeout can only ask it to end: the state becomes ending
    // and the error waits as pending. The second application below is not busy and goes straight
    // to ended.
    app.EnterBusy(); // as while the request is dispatched
    EXPECT_EQ(run(APP_CMD_SESSION_TIMEOUT, nullptr), VR_OK);
    app.LeaveBusy();
    EXPECT_EQ(boxes, 1);
    EXPECT_EQ(app.GetPendingError(), VR_FORCED_OFF);
    EXPECT_EQ(app.GetState(), APP_STATE_ENDING);
    EXPECT_EQ(app.GetTermination(), APP_TERMINATION_ASKED);

    CApplication other("Other", "Sales", 0);
    // Both the value and the out parameter may be null for this command.
    EXPECT_EQ(other.ProcessRequest(APP_CMD_FORCED_OFF, 0, nullptr, nullptr), VR_OK);
    EXPECT_EQ(other.GetState(), APP_STATE_ENDED);
    EXPECT_EQ(boxes, 1); // no runtime: the error is only logged
}

TEST_F(Commands, StartApplicationRegistersANewOne)
{
    static CApplication* registered;
    registered = nullptr;
    AppCommandRuntime runtime = DefaultAppCommandRuntime();
    // Accepting the application hands it over to the runtime. The test stands in for the runtime
    // here and therefore deletes it itself.
    runtime.registerApplication = [](CApplication* application) {
        registered = application;
        return VR_OK;
    };
    SetAppCommandRuntime(runtime);
    EXPECT_EQ(run(APP_CMD_START_APPLICATION, &Values().text("Stock").text("Count").integer(12).list), VR_OK);
    ASSERT_NE(registered, nullptr);
    EXPECT_STREQ(registered->GetSchemaName(), "Stock");
    EXPECT_STREQ(registered->GetName(), "Count");
    // The integer of the request becomes the number of the owner application.
    EXPECT_EQ(registered->GetOwnerAppNumber(), 12u);
    delete registered;
    // Refused by the runtime: the new application goes again (the default runtime refuses).
    SetAppCommandRuntime(DefaultAppCommandRuntime());
    // The same request with a runtime that refuses: its code is passed on to the caller.
    EXPECT_EQ(run(APP_CMD_START_APPLICATION, &Values().text("Stock").text("Count").integer(12).list),
              VR_NOT_HANDLED);
}

TEST_F(Commands, InactivityTimeoutIsConfiguredAndCurrent)
{
    DskParam seconds;
    MakeParamInteger(&seconds, 90);
    EXPECT_EQ(run(215, &seconds), VR_OK);
    EXPECT_EQ(app.GetConfiguredInactivityTimeout(), 90u);
    // The one command sets both the configured timeout and the one in force; 0 is accepted and
    // leaves none in force.
    EXPECT_EQ(app.GetInactivityTimeout(), 90u);
    DskParam off;
    MakeParamInteger(&off, 0);
    EXPECT_EQ(run(215, &off), VR_OK);
    EXPECT_EQ(app.GetInactivityTimeout(), 0u);
}

} // namespace

// The owner's one form over an opaque address, and the tracking window's capture ends counted.
class OwnerForms : public CAppFormServices {
public:
    // Gives the address of an int under the type of a form. It may be compared and passed around
    // but never read through, as there is no form behind it.
    CForm* form() { return reinterpret_cast<CForm*>(&slot); }
    uint32_t GetWindowId(CForm* f) override { return f == form() ? 77 : 0; }
    void CancelTracking() override { ++cancelled; }
    int slot = 0;
    int cancelled = 0;
};

TEST_F(Commands, DebuggingOnEndsTheTrackingAndBringsTheOwnersFormForward)
{
    OwnerForms forms;
    RegisterAppFormServices(&forms);
    CRunTimeTestAccess::install(nullptr, true);
    // Declared before the applications, so it is destroyed after them. It lives on the stack,
    // whereas an application owns the Java application it is given, so it must be detached at the
    // end.
    RecordingJavaApp ownerJava;
    CApplication other("Shop", "Other", 0);
    CApplication owner("Shop", "Main", 0);
    other.SetAppNumber(4);
    // Having a form is not enough: this application comes first in the chain, and the search has
    // to go past it to number 3.
    other.SetFormChain(forms.form()); // not the owner: its number differs
    owner.SetAppNumber(3);
    owner.SetJavaApplication(&ownerJava);
    app.SetOwnerAppNumber(3);
    // The chain runs app, other, owner, with app as the head of the runtime's list.
    app.SetNextApplication(&other);
    other.SetNextApplication(&owner);
    CRunTimeTestAccess::setApplicationList(&app);

    // Without a form the owner is passed over; debugging off does neither.
    DskParam value;
    MakeParamInteger(&value, 9);
    EXPECT_EQ(run(140, &value), VR_OK);
    // The tracking is ended even though no form can be brought forward.
    EXPECT_EQ(forms.cancelled, 1);
    EXPECT_TRUE(ownerJava.events().empty());

    owner.SetFormChain(forms.form());
    EXPECT_EQ(run(140, &value), VR_OK);
    EXPECT_EQ(forms.cancelled, 2);
    ASSERT_EQ(ownerJava.events().size(), 1u);
    EXPECT_EQ(ownerJava.events()[0].id, static_cast<uint32_t>(IE_BRING_FORM_TO_FRONT));
    // The event carries the window id that the form services gave for the owner's form.
    EXPECT_EQ(ownerJava.events()[0].windowId, 77u);

    MakeParamInteger(&value, 2);
    EXPECT_EQ(run(140, &value), VR_OK);
    // With kind 2 debugging is off: the tracking is left alone and the count stays at 2.
    EXPECT_EQ(forms.cancelled, 2);
    EXPECT_FALSE(app.ActivateOwnerApplication()); // neither debugged nor of kind 7
    app.SetKind(7);
    // Kind 7 is enough without debugging, and the owner gets its second event.
    EXPECT_TRUE(app.ActivateOwnerApplication());
    EXPECT_EQ(ownerJava.events().size(), 2u);

    // The links are undone by hand because other and owner are destroyed at the end of this test,
    // while app lives on until the fixture goes. The form chains are emptied so that no
    // application is destroyed while still holding the false form address.
    CRunTimeTestAccess::setApplicationList(nullptr);
    CRunTimeTestAccess::remove();
    app.SetNextApplication(nullptr);
    other.SetNextApplication(nullptr);
    other.SetFormChain(nullptr);
    owner.SetFormChain(nullptr);
    owner.SetJavaApplication(nullptr);
    // The services object is a local too and must not stay registered after it is gone.
    RegisterAppFormServices(nullptr);
}
