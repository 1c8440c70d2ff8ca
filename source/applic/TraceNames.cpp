#include "applic/TraceNames.h"

#include <atomic>

#include "applic/CBaseObject.h"
#include "applic/WindowBase.h"
#include "general/DskParamOps.h"
#include "applic/TraceText.h"

namespace {

// Server requests whose option is a property number.
constexpr uint32_t kPropertyRequests[] = {1, 3, 60, 64, 66, 67, 69, 70, 71, 72};
constexpr uint32_t REQUEST_RESYNCH_PROPERTY = 6;
constexpr uint32_t REQUEST_SHOW = 14;
constexpr uint32_t REQUEST_MENU = 63;
constexpr uint32_t REQUEST_APP_COMMAND = 158;
constexpr uint32_t REQUEST_APP_COMMAND_2 = 210;
constexpr uint32_t SUBCODE_EXTERNAL_CALL = 20;
constexpr uint32_t SUBCODE_LOCALE_INFO = 48;

// Client messages that name more than their command.
constexpr uint32_t MESSAGE_EVENT = 2;
constexpr uint32_t MESSAGE_PROPERTY_CHANGE = 15;
constexpr uint32_t MESSAGE_SIGN_ON = 29;
constexpr uint32_t MESSAGE_WINDOW_POSITION = 33;
constexpr uint32_t MESSAGE_UNLOAD_FORM = 51;
constexpr uint32_t MESSAGE_UNLOAD_FORM_2 = 61;
constexpr uint32_t EVENT_SELECT = 29;
constexpr uint32_t EVENT_MENU_CLICK = 33;

void defaultWindowNamer(const CWindowBase& window, TraceWindowNames& names)
{
    names.window = window.GetName();
    names.form = nullptr;
}

std::atomic<TraceWindowNamer> g_traceWindowNamer{defaultWindowNamer};
std::atomic<TraceMenuItemNamer> g_traceMenuItemNamer{nullptr};

bool isPropertyRequest(uint32_t command)
{
    for (const uint32_t each : kPropertyRequests)
        if (each == command)
            return true;
    return false;
}

void appendName(CTraceText& text, const char* name)
{
    text.AppendOutside(name != nullptr && *name != '\0' ? name : "Unnamed");
}

// The element at index of a list, when the list has it.
DskParam* listElement(DskParam* list, uint32_t index)
{
    if (list == nullptr || list->header.format != DSKPARAMLIST)
        return nullptr;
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
    case 1:
        text.Append("menu enabled");
        return;
    case 2:
        text.Append("menu checked");
        return;
    case 3:
        text.Append("menu visible");
        return;
    case 4:
        text.Append("menu caption");
        return;
    case 5:
        text.Append("menu picture");
        return;
    default:
        text.AppendFormat("Unknown menu command %u", option);
        return;
    }
}

void appendAppCommandName(uint32_t option, CTraceText& text, DskParam* param1)
{
    if (option == SUBCODE_EXTERNAL_CALL) {
        const char* function = elementText(listElement(param1, 1));
        if (function == nullptr) {
            text.Append("external function call");
            return;
        }
        text.Append("external function call: ");
        text.AppendOutside(function);
        return;
    }
    if (option == SUBCODE_LOCALE_INFO) {
        text.Append("getLocaleInfo");
        const DskParam* set = listElement(param1, 1);
        if (set != nullptr && set->header.format == DSK_FMT_BOOLEAN && set->body.boolean != 0)
            text.Append("(SET)");
        return;
    }
    const char* name = FindTraceName(TraceAppSubCodeNames(), option);
    if (name != nullptr)
        text.Append(name);
    else if (option >= 300 && option <= 399)
        text.Append("activeX command");
    else if (option >= 400 && option <= 449)
        text.Append("vrncnet Serial Port command");
    else if (option >= 450 && option <= 499)
        text.Append("vrncnet TCP/IP command");
    else
        text.AppendFormat("Unknown thin client command %u", option);
}

bool isForm(const CBaseObject* object)
{
    return object != nullptr && object->IsWindow() && static_cast<const CWindowBase*>(object)->IsForm();
}

} // namespace

const char* FindTraceName(const TraceNameList& list, uint32_t number)
{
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
    g_traceWindowNamer.store(namer != nullptr ? namer : defaultWindowNamer);
}

void SetTraceMenuItemNamer(TraceMenuItemNamer namer)
{
    g_traceMenuItemNamer.store(namer);
}

void AppendWindowPath(const CBaseObject* window, CTraceText& text, bool trailingDot)
{
    if (window == nullptr || !window->IsWindow())
        return;
    TraceWindowNames names;
    g_traceWindowNamer.load()(*static_cast<const CWindowBase*>(window), names);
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
    if (isPropertyRequest(command)) {
        AppendPropertyName(option, text);
        return;
    }
    switch (command) {
    case REQUEST_RESYNCH_PROPERTY:
        AppendPropertyName(option, text);
        text.Append(" - required resynch");
        return;
    case REQUEST_SHOW:
        text.Append(option == 1 ? "showModal" : "show");
        return;
    case 18:
    case 65:
    case 68:
        appendMethodName(option, text);
        return;
    case REQUEST_MENU:
        appendMenuRequestName(option, text);
        return;
    case REQUEST_APP_COMMAND:
    case REQUEST_APP_COMMAND_2:
        appendAppCommandName(option, text, param1);
        return;
    default:
        break;
    }
    const char* name = FindTraceName(TraceRequestNames(), command);
    if (name != nullptr)
        text.Append(name);
    else
        text.AppendFormat("Unknown command %u", command);
}

void AppendMessageName(const CBaseObject* window, uint32_t command, uint32_t option, DskParam* param1,
                       CTraceText& text)
{
    switch (command) {
    case MESSAGE_EVENT:
        text.Append("Event: ");
        AppendWindowPath(window, text, true);
        if ((option == EVENT_MENU_CLICK || option == EVENT_SELECT) && isForm(window)) {
            const TraceMenuItemNamer namer = g_traceMenuItemNamer.load();
            const char* item = namer != nullptr ? namer(*static_cast<const CWindowBase*>(window), param1) : nullptr;
            if (item != nullptr) {
                appendName(text, item);
                text.Append(".");
            }
        }
        return;
    case MESSAGE_PROPERTY_CHANGE:
        text.Append("Notify property change: ");
        AppendWindowPath(window, text, true);
        AppendPropertyName(option, text);
        return;
    case MESSAGE_SIGN_ON:
        text.Append("Sign on db");
        text.Append(" schema=");
        text.AppendOutside(elementText(listElement(param1, 0)));
        text.Append(" app=");
        text.AppendOutside(elementText(listElement(param1, 1)));
        return;
    case MESSAGE_WINDOW_POSITION:
        text.Append("Notify Window size/posn: ");
        AppendWindowPath(window, text, false);
        return;
    case MESSAGE_UNLOAD_FORM:
    case MESSAGE_UNLOAD_FORM_2:
        text.Append("unload form ");
        AppendWindowPath(window, text, false);
        return;
    default:
        break;
    }
    const char* name = FindTraceName(TraceClientMessageNames(), command);
    if (name != nullptr)
        text.Append(name);
    else
        text.AppendFormat("Unknown 'to' app Server command %u", command);
}
