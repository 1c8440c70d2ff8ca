/*
 * Checks how numbers from the protocol become readable names for the trace: properties, requests,
 * messages to the server, events and window paths. Small wrappers give each call a fresh
 * CTraceText and return its content, so the tables below compare plain strings. Window paths and
 * menu items come from namers installed for the whole process; TestWindowNamerScope sets the
 * window namer and clears both at the end of a test. Tests without the scope see the names used
 * when nothing is installed. The last test covers the text buffer that all of these functions
 * append to.
 */
#include "applic/TraceNames.h"

#include <gtest/gtest.h>

#include <string>

#include "general/DskParamOps.h"
#include "applic/EventNames.h"
#include "TraceTestSupport.h"
#include "applic/TraceText.h"
#include "vomutil/ParamValues.h"
#include "general/protocol/WindowTypes.h"

namespace {

// The append functions add to what the text already holds, so each call starts with an empty one.
// The result is copied into a string because the buffer ends with this function.
std::string requestName(const CBaseObject* window, uint32_t command, uint32_t option, DskParam* param1 = nullptr)
{
    CTraceText text;
    AppendRequestName(window, command, option, text, param1);
    return text.c_str();
}

std::string messageName(const CBaseObject* window, uint32_t command, uint32_t option, DskParam* param1 = nullptr)
{
    CTraceText text;
    AppendMessageName(window, command, option, param1, text);
    return text.c_str();
}

std::string propertyName(uint32_t property)
{
    CTraceText text;
    AppendPropertyName(property, text);
    return text.c_str();
}

TEST(TraceNameLists, CountsSortedAndUnique)
{
    // The counts are fixed on purpose: an entry lost or added by mistake shows here even if the
    // order still holds.
    const struct {
        const TraceNameList& list;
        uint32_t count;
    } lists[] = {{TracePropertyNames(), 514},   {TraceRequestNames(), 96},       {TraceMethodNames(), 156},
                 {TraceAppSubCodeNames(), 126}, {TraceClientMessageNames(), 52}};
    for (const auto& each : lists) {
        ASSERT_EQ(each.list.count, each.count);
        for (uint32_t i = 0; i < each.list.count; ++i) {
            ASSERT_NE(each.list.entries[i].name, nullptr);
            if (i > 0) {
                // Strictly less, so this one comparison demands both ascending order and unique
                // numbers.
                EXPECT_LT(each.list.entries[i - 1].number, each.list.entries[i].number) << i;
            }
            // Looks up each entry by its own number, including the first and the last, where a
            // search most easily goes wrong.
            EXPECT_STREQ(FindTraceName(each.list, each.list.entries[i].number), each.list.entries[i].name);
        }
    }
}

TEST(TraceNameLists, PropertiesByNumberInsideAndOutsideTheBlocks)
{
    // The numbers come in blocks with gaps, so the cases sit on both sides of an edge: 280 is
    // named and 281 is not, 508 is and 509 is not, 802 is and 803 is not. A number without an
    // entry keeps its digits in the text. Names are compared letter by letter, spelling included.
    const struct {
        uint32_t number;
        const char* name;
    } cases[] = {
        {1, "autoRedraw"},          {5, "clipControls"},     {6, "Unknown property 6"},
        {7, "disableEvents"},       {36, "hwnd"},            {77, "height ratio"},
        {100, "caption"},           {280, "canHaveFocus"},   {281, "Unknown property 281"},
        {301, "butonPicture"},      {508, "listWidth"},      {509, "Unknown property 509"},
        {550, "alignChildren"},     {551, "alignContainer"}, {802, "sheet tab width"},
        {803, "Unknown property 803"}, {900, "alignment"},   {901, "autoSize"},
        {1214, "imterPeriod"},      {1612, "cashePictures"}, {1822, "text"},
        {1918, "text difference"},  {2300, "xaml"},          {2301, "Unknown property 2301"},
        {0, "Unknown property 0"},  {65535, "Unknown property 65535"},
    };
    for (const auto& each : cases)
        EXPECT_EQ(propertyName(each.number), each.name) << each.number;
    // Several numbers share one name.
    EXPECT_STREQ(FindTraceName(TracePropertyNames(), 303), "caption");
    // Lookup goes from number to name only; "caption" stands at 100, 303 and 1654, so a name
    // cannot be turned back into one number.
    EXPECT_STREQ(FindTraceName(TracePropertyNames(), 1654), "caption");
}

TEST(EventNameTable, SeventySixEventsWithTheirWaitFlags)
{
    ASSERT_EQ(kEventCount, 76u);
    uint32_t queued = 0;
    for (uint32_t i = 0; i < kEventCount; ++i) {
        // Number and position agree throughout, so an event's number can serve as the table's
        // index. An entry put in the middle would shift all that follow.
        EXPECT_EQ(EventNameTable[i].number, i);
        ASSERT_NE(EventNameTable[i].name, nullptr);
        // The flag is either 0 or 1; 0 marks an event that is queued without waiting for a reply.
        if (EventNameTable[i].wait == 0) {
            ++queued;
        } else {
            EXPECT_EQ(EventNameTable[i].wait, 1);
        }
    }
    // Only mouse moves, drag-overs, paints and the painter's mouse moves go without a reply.
    EXPECT_EQ(queued, 4u);
    // Together with the count of four, this leaves no other event without a wait.
    for (const uint32_t event : {9u, 21u, 24u, 66u})
        EXPECT_EQ(EventNameTable[event].wait, 0) << event;
    EXPECT_STREQ(EventTableName(0), "activate");
    EXPECT_STREQ(EventTableName(4), "click");
    // Events 4 and 33 share the name click, so only the number tells them apart.
    EXPECT_STREQ(EventTableName(33), "click");
    EXPECT_STREQ(EventTableName(61), "dynamicTextBuilder");
    // Unused numbers keep an entry, which holds the later events at their positions.
    EXPECT_STREQ(EventTableName(62), "*spare*");
    EXPECT_STREQ(EventTableName(69), "painter_sheetChg");
    EXPECT_STREQ(EventTableName(75), "*spare*");
    // 76 is one past the end and must give null instead of reading beyond the table; the caller
    // then has to supply a name.
    EXPECT_EQ(EventTableName(76), nullptr);
    EXPECT_EQ(EventTableName(EVENT_USER), nullptr);
}

TEST(TraceWindowPath, FormsWindowsAndUnnamed)
{
    TestWindowNamerScope namer;
    // An empty name is shown as "Unnamed", both for a form in front of its window and for a window
    // alone.
    TestWindow form("", WindowType::Form);
    TestWindow ok("OK", 3, &form);
    TestWindow form1("Form1", WindowType::Form, nullptr);
    // Passes its own address while it is being constructed, which works because the constructor
    // only stores the pointer. A window that is its own form must appear once, not as
    // "Form2.Form2".
    TestWindow selfForm("Form2", WindowType::Form, &selfForm);
    TestWindow loose("", 3);

    const struct {
        const CBaseObject* window;
        bool dot;
        const char* path;
    } cases[] = {{&ok, false, "Unnamed.OK"}, {&ok, true, "Unnamed.OK."},  {&form1, true, "Form1."},
                 {&selfForm, false, "Form2"}, {&loose, false, "Unnamed"}, {nullptr, true, ""}};
    // The flag asks for a dot behind the path, for callers that add a name. A null window gives
    // nothing at all, not even the dot.
    for (const auto& each : cases) {
        CTraceText text;
        AppendWindowPath(each.window, text, each.dot);
        EXPECT_STREQ(text.c_str(), each.path);
    }
    EXPECT_EQ(requestName(&ok, 1, 62), "Unnamed.OK.visible");
    // The path ends the text here, so there is no dot behind it.
    EXPECT_EQ(messageName(&ok, 33, 0), "Notify Window size/posn: Unnamed.OK");
}

// No TestWindowNamerScope on purpose: without a namer the form is unknown, and the path is the
// window's own name. This relies on the other tests' scopes having cleared theirs.
TEST(TraceWindowPath, WithoutTheWindowCodesNamerAWindowHasItsOwnName)
{
    TestWindow form("Form1", WindowType::Form);
    TestWindow button("Button1", 3, &form);
    EXPECT_EQ(requestName(&button, 3, 2), "Button1.backColor");
}

TEST(TraceRequestNames, ByCommandAndOption)
{
    TestWindowNamerScope namer;
    TestWindow form("Form1", WindowType::Form);
    TestWindow button("Button1", 3, &form);
    // The command decides how the option is read. For 1, 6 and 72 it is a property number, for 14
    // it chooses between show and showModal, for 63 it is a part of a menu, and for 158 and 210 a
    // sub code. Sub codes 300 to 399, 400 to 449 and 450 to 499 share one name per range, so the
    // first and last of each are tried, and 500 shows where the last range stops.
    const struct {
        uint32_t command;
        uint32_t option;
        const char* name;
    } cases[] = {
        {1, 25, "Form1.Button1.enabled"},
        {72, 6, "Form1.Button1.Unknown property 6"},
        {6, 62, "Form1.Button1.visible - required resynch"},
        {14, 1, "Form1.Button1.showModal"},
        {14, 0, "Form1.Button1.show"},
        {18, 45, "Form1.Button1.setFocus"},
        {65, 316, "Form1.Button1.startDrawingCapture"},
        {68, 46, "Form1.Button1.Unknown window command 46"},
        {63, 1, "Form1.Button1.menu enabled"},
        {63, 5, "Form1.Button1.menu picture"},
        {63, 6, "Form1.Button1.Unknown menu command 6"},
        {158, 1, "Form1.Button1.app.create"},
        {210, 266, "Form1.Button1.drawGrid"},
        {158, 300, "Form1.Button1.activeX command"},
        {158, 399, "Form1.Button1.activeX command"},
        {210, 400, "Form1.Button1.vrncnet Serial Port command"},
        {210, 449, "Form1.Button1.vrncnet Serial Port command"},
        {158, 450, "Form1.Button1.vrncnet TCP/IP command"},
        {158, 499, "Form1.Button1.vrncnet TCP/IP command"},
        {158, 500, "Form1.Button1.Unknown thin client command 500"},
        {158, 26, "Form1.Button1.Unknown thin client command 26"},
        {17, 0, "Form1.Button1.unloadForm "},
        {143, 0, "Form1.Button1.Synchronize notifications/timers"},
        {250, 0, "Form1.Button1.getInterface"},
        {2, 0, "Form1.Button1.Unknown command 2"},
        {255, 0, "Form1.Button1.Unknown command 255"},
    };
    for (const auto& each : cases)
        EXPECT_EQ(requestName(&button, each.command, each.option), each.name) << each.command << "/" << each.option;
    // A target that is not registered has no path.
    EXPECT_EQ(requestName(nullptr, 208, 0), "app.initializePart 1");
}

// A list of two elements: a text and a second value.
struct TwoElementList {
    // The list refers to the two elements and does not hold copies: tests fill them after
    // construction, and the names follow. A copy of this object would still refer to the first
    // one's elements, so it must stay where it was built.
    DskParam list;
    DskParam first;
    DskParam second;
    TwoElementList() { MakeParamList2(&list, &first, &second); }
};

TEST(TraceRequestNames, ExternalCallAndLocaleInfoLookAtTheFirstParameter)
{
    char function[] = "calc.dll!sum";
    TwoElementList call;
    // Only the second element, the function's name, appears in the trace; this one takes no part
    // in the expected text.
    MakeParamInteger(&call.first, 7);
    MakeParamText(&call.second, function);
    EXPECT_EQ(requestName(nullptr, 158, 20, &call.list), "external function call: calc.dll!sum");
    // The name in a platform string, too.
    paramCreateVornString(&call.second, "f2", 2, DSK_NO_MAXIMUM, DSK_CREATE_FLAGS);
    EXPECT_EQ(requestName(nullptr, 210, 20, &call.list), "external function call: f2");
    // The string made above is released before the same element is filled again.
    DeleteDskParam(&call.second, 1);
    // Not a text, a list too short, or no list at all.
    MakeParamInteger(&call.second, 3);
    EXPECT_EQ(requestName(nullptr, 158, 20, &call.list), "external function call");
    call.list.body.list.count = 1;
    EXPECT_EQ(requestName(nullptr, 158, 20, &call.list), "external function call");
    EXPECT_EQ(requestName(nullptr, 158, 20, nullptr), "external function call");
    // A count beyond the list's room is not read past.
    call.list.body.list.count = 200;
    // The claimed 200 elements must not be believed: the list was built with two, and the answer
    // is the plain text without a function name.
    EXPECT_EQ(requestName(nullptr, 158, 20, &call.list), "external function call");

    TwoElementList locale;
    MakeParamInteger(&locale.first, 1);
    MakeParamBoolean(&locale.second, true);
    EXPECT_EQ(requestName(nullptr, 158, 48, &locale.list), "getLocaleInfo(SET)");
    MakeParamBoolean(&locale.second, false);
    EXPECT_EQ(requestName(nullptr, 158, 48, &locale.list), "getLocaleInfo");
    // An integer 1 is not a boolean true. The format has to match before the value is looked at,
    // so "(SET)" is left out.
    MakeParamInteger(&locale.second, 1);
    EXPECT_EQ(requestName(nullptr, 158, 48, &locale.list), "getLocaleInfo");
    EXPECT_EQ(requestName(nullptr, 158, 48, nullptr), "getLocaleInfo");
}

TEST(TraceRequestNames, TextsFromTheServerCannotBreakTheLine)
{
    char function[] = "evil\r\n12:00:00 msg=1";
    TwoElementList call;
    MakeParamInteger(&call.first, 0);
    MakeParamText(&call.second, function);
    // CR and LF each become one '?', so two stand here. Left as they are, they would end the line
    // early, and the rest would look like a trace line with a time and message number of its own.
    EXPECT_EQ(requestName(nullptr, 158, 20, &call.list), "external function call: evil??12:00:00 msg=1");
}

// Stands in for the window code's menu lookup. The format is checked before the integer is read,
// and null means that no menu item is to be named.
const char* menuItemOf(const CWindowBase& form, DskParam* param)
{
    if (param == nullptr || param->header.format != DSK_FMT_INTEGER || !form.IsForm())
        return nullptr;
    return param->body.integer == 7 ? "mnuFile" : nullptr;
}

TEST(TraceMessageNames, EventsNoticesSignOnAndFixedNames)
{
    TestWindowNamerScope namer;
    // Not taken back here, because the destructor of the namer scope above clears this one too.
    SetTraceMenuItemNamer(menuItemOf);
    TestWindow form("Form1", WindowType::Form);
    TestWindow button("Button1", 3, &form);
    DskParam item;
    MakeParamInteger(&item, 7);
    DskParam otherItem;
    MakeParamInteger(&otherItem, 8);

    // Ends in a dot because the event's name is not part of this text; the trace adds it, giving
    // for example "Event: Form1.Button1.click".
    EXPECT_EQ(messageName(&button, 2, 4), "Event: Form1.Button1.");
    EXPECT_EQ(messageName(&form, 2, 33, &item), "Event: Form1.mnuFile.");
    EXPECT_EQ(messageName(&form, 2, 29, &item), "Event: Form1.mnuFile.");
    // The namer knows only item 7 and answers null for 8, so the path goes back to the form alone.
    EXPECT_EQ(messageName(&form, 2, 33, &otherItem), "Event: Form1.");
    // Only a form's events name a menu item.
    EXPECT_EQ(messageName(&button, 2, 33, &item), "Event: Form1.Button1.");
    EXPECT_EQ(messageName(&button, 15, 1822), "Notify property change: Form1.Button1.text");
    EXPECT_EQ(messageName(&button, 15, 6), "Notify property change: Form1.Button1.Unknown property 6");
    EXPECT_EQ(messageName(&form, 33, 0), "Notify Window size/posn: Form1");
    EXPECT_EQ(messageName(&form, 51, 0), "unload form Form1");
    EXPECT_EQ(messageName(&form, 61, 0), "unload form Form1");
    EXPECT_EQ(messageName(nullptr, 20, 0), "Run the app");
    EXPECT_EQ(messageName(nullptr, 31, 0), "Send queued requests");
    EXPECT_EQ(messageName(nullptr, 70, 0), "setSilverLightCallBack");
    EXPECT_EQ(messageName(nullptr, 8, 0), "Unknown 'to' app Server command 8");
    EXPECT_EQ(messageName(nullptr, 71, 0), "Unknown 'to' app Server command 71");
    EXPECT_EQ(messageName(nullptr, 1, 0), "Unknown 'to' app Server command 1");

    char schema[] = "SALES";
    char app[] = "Orders";
    TwoElementList signOn;
    MakeParamText(&signOn.first, schema);
    MakeParamText(&signOn.second, app);
    EXPECT_EQ(messageName(nullptr, 29, 0, &signOn.list), "Sign on db schema=SALES app=Orders");
    // The second element is still filled, but a count of 1 puts it outside the list, so the value
    // after app= stays empty. With no list at all both values are empty.
    signOn.list.body.list.count = 1;
    EXPECT_EQ(messageName(nullptr, 29, 0, &signOn.list), "Sign on db schema=SALES app=");
    EXPECT_EQ(messageName(nullptr, 29, 0, nullptr), "Sign on db schema= app=");
}

TEST(TraceText, CutsWhatDoesNotFitAndStaysTerminated)
{
    CTraceText text;
    // 600 characters against room for 499 and the terminator.
    const std::string long1(600, 'a');
    text.Append(long1.c_str());
    EXPECT_EQ(text.length(), CTraceText::kSize - 1);
    EXPECT_EQ(std::string(text.c_str()), std::string(CTraceText::kSize - 1, 'a'));
    // On a full text, formatted output, blanks and outside text must each leave both length and
    // terminator alone.
    text.AppendFormat("%s", "more");
    text.AppendBlanks(10);
    text.AppendOutside("x");
    EXPECT_EQ(text.length(), CTraceText::kSize - 1);

    text.Clear();
    // With 490 of 499 places taken, nine are left, so the formatted text stops after " #=1 Rece".
    // What fits of it is kept rather than dropping the whole piece.
    text.AppendBlanks(490);
    text.AppendFormat(" #=%u Received (len=%u) ", 1u, 120u);
    EXPECT_EQ(text.length(), CTraceText::kSize - 1);
    EXPECT_EQ(std::string(text.c_str()).substr(490), " #=1 Rece");
}

} // namespace
