#pragma once
// The names that the dialogue trace gives to the protocol's numbers: properties, server requests, window
// methods, application sub-codes and the client's own messages. Several numbers may share a name.
#include <cstdint>

struct TraceName {
    uint16_t number;
    const char* name;
};

// A list sorted by number.
struct TraceNameList {
    const TraceName* entries;
    uint32_t count;
};

constexpr uint32_t kTracePropertyCount = 514;
constexpr uint32_t kTraceRequestCount = 96;
constexpr uint32_t kTraceMethodCount = 156;
constexpr uint32_t kTraceAppSubCodeCount = 126;
constexpr uint32_t kTraceClientMessageCount = 52;

// Properties of every window kind.
const TraceNameList& TracePropertyNames();
// Fixed names of server requests that need no look at their option, as the request table has them.
const TraceNameList& TraceRequestNames();
// Window methods: the options of the method-call requests.
const TraceNameList& TraceMethodNames();
// The options of the application commands.
const TraceNameList& TraceAppSubCodeNames();
// Requests and events that the client sends.
const TraceNameList& TraceClientMessageNames();

// The list's name of a number; null when the list has none.
const char* FindTraceName(const TraceNameList& list, uint32_t number);

// --- naming the parts of a traced request

class CBaseObject;
class CTraceText;
class CWindowBase;
struct DskParam;

// What the trace shows of a window: its own name, and the name of its form when the window lies on a
// form other than itself (null otherwise). The window code knows a window's form and a form's menus, so
// it answers these two through hooks; until it sets them a window is shown by its own name only and no
// menu item is named.
struct TraceWindowNames {
    const char* window = nullptr;
    const char* form = nullptr;
};
using TraceWindowNamer = void (*)(const CWindowBase& window, TraceWindowNames& names);
// The name of the form's menu item that a menu-click or select event's parameter identifies; null when
// it names none.
using TraceMenuItemNamer = const char* (*)(const CWindowBase& form, DskParam* param);
// Null puts the default back.
void SetTraceWindowNamer(TraceWindowNamer namer);
void SetTraceMenuItemNamer(TraceMenuItemNamer namer);

// "Form.Window", with "Unnamed" for an empty name and "." after it when asked; nothing for a null object
// or one that is not a window.
void AppendWindowPath(const CBaseObject* window, CTraceText& text, bool trailingDot);
// A request received from the server: the target's path, then what its command and option name.
void AppendRequestName(const CBaseObject* window, uint32_t command, uint32_t option, CTraceText& text,
                       DskParam* param1);
// A request or event that the client sends.
void AppendMessageName(const CBaseObject* window, uint32_t command, uint32_t option, DskParam* param1,
                       CTraceText& text);
// "Unknown property %u" for a number without a name.
void AppendPropertyName(uint32_t property, CTraceText& text);
