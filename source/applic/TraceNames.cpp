/*
 * Turns command and option numbers into readable trace text, appended piece by piece to a
 * CTraceText. AppendRequestName finds the command's row in the request table and lets that row's
 * naming decide how the option is read, while AppendMessageName chooses by the command itself.
 * Both can put a window's path in front, and a number without a name is written out as unknown
 * rather than dropped. The window and menu item namers are shared atomic function pointers, so
 * they can be replaced while other threads are tracing.
 */
#include "applic/TraceNames.h"

#include <atomic>

#include "applic/CBaseObject.h"
#include "applic/WindowBase.h"
#include "general/DskParamOps.h"
#include "general/protocol/AppCommands.h"
#include "general/protocol/ClientMessages.h"
#include "general/protocol/Events.h"
#include "general/protocol/RequestTable.h"
#include "general/protocol/Requests.h"
#include "applic/TraceText.h"

namespace {

void defaultWindowNamer(const CWindowBase& window, TraceWindowNames& names)
{
    names.window = window.GetName();
    names.form = nullptr;
}

// Always holds a callable function, since SetTraceWindowNamer stores the default in place of null.
// The menu item namer below may be null and is tested before use.
std::atomic<TraceWindowNamer> g_traceWindowNamer{defaultWindowNamer};
std::atomic<TraceMenuItemNamer> g_traceMenuItemNamer{nullptr};

void appendName(CTraceText& text, const char* name)
{
    // A missing name and an empty one both show as Unnamed, so a path has no blank part.
    text.AppendOutside(name != nullptr && *name != '\0' ? name : "Unnamed");
}

// The element at index of a list, when the list has it.
DskParam* listElement(DskParam* list, uint32_t index)
{
    // A null list or a parameter of another format gives null, which elementText accepts, so the
    // two calls can be nested without a test between them.
    if (list == nullptr || list->header.format != DSKPARAMLIST)
        return nullptr;
    // Indexes count from 0. The count is read from the parameter itself, so the fixed maximum
    // still bounds the index when that count is larger.
    if (index >= list->body.list.count || index >= DSK_MAX_LIST_ITEMS)
        return nullptr;
    return list->body.list.items[index];
}

// The text an element holds when it is a string value, a C string, a short string or an any value;
// null otherwise.
const char* elementText(DskParam* element)
{
    if (element == nullptr)
        return nullptr;
    switch (element->header.format) {
    case DSKVORNSTRING:
    case DSK_FMT_ANY: {
        // An any value holds its text behind its accessor as a string value does.
        const DskValueObject& value = element->body.value;
        char* text = nullptr;
        // A nonzero result counts as failure. The text starts as null, so an accessor that
        // succeeds without setting it also gives null. The pointer is handed on as it is and not
        // freed here.
        if (value.accessor == nullptr || value.accessor(DSKOP_GET_TEXT, value.context, &text, nullptr) != 0)
            return nullptr;
        return text;
    }
    case DSKCSTRING:
        return element->body.cstring;
    case DSK_FMT_INLINE_STRING: {
        char* text = nullptr;
        uint16_t length = 0;
        return GetParamInlineChars(element, &text, &length) == VR_OK ? text : nullptr;
    }
    default:
        return nullptr;
    }
}

void appendMethodName(uint32_t option, CTraceText& text)
{
    const char* name = FindTraceName(TraceMethodNames(), option);
    if (name != nullptr)
        text.Append(name);
    else
        text.AppendFormat("Unknown window command %u", option);
}

void appendMenuRequestName(uint32_t option, CTraceText& text)
{
    switch (option) {
    case MenuItemState::Enabled:
        text.Append("menu enabled");
        return;
    case MenuItemState::Checked:
        text.Append("menu checked");
        return;
    case MenuItemState::Visible:
        text.Append("menu visible");
        return;
    case MenuItemState::Caption:
        text.Append("menu caption");
        return;
    case MenuItemState::Picture:
        text.Append("menu picture");
        return;
    default:
        text.AppendFormat("Unknown menu command %u", option);
        return;
    }
}

void appendAppCommandName(uint32_t option, CTraceText& text, DskParam* param1)
{
    // Handled ahead of the name list because the text also carries the function's name from
    // element 1; when that is not readable the plain label stands alone.
    if (option == AppCommand::ExternalCall) {
        const char* function = elementText(listElement(param1, 1));
        if (function == nullptr) {
            text.Append("external function call");
            return;
        }
        text.Append("external function call: ");
        text.AppendOutside(function);
        return;
    }
    if (option == AppCommand::GetLocaleInfo) {
        text.Append("getLocaleInfo");
        // Only a nonzero boolean in element 1 marks the call as a set; a missing element or
        // another format leaves the plain name.
        const DskParam* set = listElement(param1, 1);
        if (set != nullptr && set->header.format == DSK_FMT_BOOLEAN && set->body.boolean != 0)
            text.Append("(SET)");
        return;
    }
    // A listed name wins over the ranges below, which give one label to a whole family of options
    // and include both end numbers.
    const char* name = FindTraceName(TraceAppSubCodeNames(), option);
    if (name != nullptr)
        text.Append(name);
    else if (option >= AppCommand::FirstActiveX && option <= AppCommand::LastActiveX)
        text.Append("activeX command");
    else if (option >= AppCommand::FirstSerialPort && option <= AppCommand::LastSerialPort)
        text.Append("vrncnet Serial Port command");
    else if (option >= AppCommand::FirstTcp && option <= AppCommand::LastTcp)
        text.Append("vrncnet TCP/IP command");
    else
        text.AppendFormat("Unknown thin client command %u", option);
}

bool isForm(const CBaseObject* object)
{
    // The order matters: the cast is unchecked, so IsWindow has to hold first.
    return object != nullptr && object->IsWindow() && static_cast<const CWindowBase*>(object)->IsForm();
}

} // namespace

const char* FindTraceName(const TraceNameList& list, uint32_t number)
{
    // Binary search over the range from low up to but not including high, so the list must ascend
    // by number. An empty list skips the loop and gives null.
    uint32_t low = 0;
    uint32_t high = list.count;
    while (low < high) {
        const uint32_t middle = low + (high - low) / 2;
        const uint32_t at = list.entries[middle].number;
        if (at == number)
            return list.entries[middle].name;
        if (at < number)
            low = middle + 1;
        else
            high = middle;
    }
    return nullptr;
}

void SetTraceWindowNamer(TraceWindowNamer namer)
{
    // Null restores the default, which lets AppendWindowPath call the stored function without a
    // test.
    g_traceWindowNamer.store(namer != nullptr ? namer : defaultWindowNamer);
}

void SetTraceMenuItemNamer(TraceMenuItemNamer namer)
{
    g_traceMenuItemNamer.store(namer);
}

void AppendWindowPath(const CBaseObject* window, CTraceText& text, bool trailingDot)
{
    // Nothing is written in this case, not even the trailing dot, so a request without a window
    // starts directly with its own name.
    if (window == nullptr || !window->IsWindow())
        return;
    TraceWindowNames names;
    g_traceWindowNamer.load()(*static_cast<const CWindowBase*>(window), names);
    // With form Main, window ok and a trailing dot the text is "Main.ok."; the default namer
    // leaves the form null, which gives "ok.".
    if (names.form != nullptr) {
        appendName(text, names.form);
        text.Append(".");
    }
    appendName(text, names.window);
    if (trailingDot)
        text.Append(".");
}

void AppendPropertyName(uint32_t property, CTraceText& text)
{
    const char* name = FindTraceName(TracePropertyNames(), property);
    if (name != nullptr)
        text.Append(name);
    else
        text.AppendFormat("Unknown property %u", property);
}

void AppendRequestName(const CBaseObject* window, uint32_t command, uint32_t option, CTraceText& text,
                       DskParam* param1)
{
    AppendWindowPath(window, text, true);
    const RequestInfo* request = FindServerRequest(command);
    // A command without a row is treated as Fixed, which leads to the shared ending and writes its
    // number. For a Method row, option 45 on window ok gives "ok.setFocus" with the default namer.
    switch (request != nullptr ? request->naming : RequestTraceName::Fixed) {
    case RequestTraceName::Property:
        AppendPropertyName(option, text);
        return;
    case RequestTraceName::RequiredResynch:
        AppendPropertyName(option, text);
        text.Append(" - required resynch");
        return;
    case RequestTraceName::Show:
        text.Append(option == 1 ? "showModal" : "show");
        return;
    case RequestTraceName::Method:
        appendMethodName(option, text);
        return;
    case RequestTraceName::MenuState:
        appendMenuRequestName(option, text);
        return;
    case RequestTraceName::AppCommand:
        appendAppCommandName(option, text, param1);
        return;
    case RequestTraceName::Fixed:
        break;
    }
    if (request != nullptr && request->name != nullptr)
        text.Append(request->name);
    else
        text.AppendFormat("Unknown command %u", command);
}

void AppendMessageName(const CBaseObject* window, uint32_t command, uint32_t option, DskParam* param1,
                       CTraceText& text)
{
    switch (command) {
    case ClientMessage::Event:
        text.Append("Event: ");
        AppendWindowPath(window, text, true);
        // Only a form's menu click or selection can add an item, which the namer finds from
        // param1; otherwise the text ends after the window's path.
        if ((option == EventNumber::MenuClick || option == EventNumber::Select) && isForm(window)) {
            // Read once into a local, so the null test and the call use the same function even if
            // another thread replaces it in between.
            const TraceMenuItemNamer namer = g_traceMenuItemNamer.load();
            const char* item = namer != nullptr ? namer(*static_cast<const CWindowBase*>(window), param1) : nullptr;
            if (item != nullptr) {
                appendName(text, item);
                text.Append(".");
            }
        }
        return;
    case ClientMessage::PropertyChange:
        text.Append("Notify property change: ");
        AppendWindowPath(window, text, true);
        AppendPropertyName(option, text);
        return;
    case ClientMessage::SignOn:
        text.Append("Sign on db");
        text.Append(" schema=");
        text.AppendOutside(elementText(listElement(param1, 0)));
        text.Append(" app=");
        text.AppendOutside(elementText(listElement(param1, 1)));
        return;
    case ClientMessage::WindowPosition:
        text.Append("Notify Window size/posn: ");
        AppendWindowPath(window, text, false);
        return;
    case ClientMessage::UnloadForm:
    case ClientMessage::UnloadForm2:
        text.Append("unload form ");
        AppendWindowPath(window, text, false);
        return;
    default:
        break;
    }
    // Reached only by commands that the switch has not already finished with text of their own.
    const char* name = FindTraceName(TraceClientMessageNames(), command);
    if (name != nullptr)
        text.Append(name);
    else
        text.AppendFormat("Unknown 'to' app Server command %u", command);
}
