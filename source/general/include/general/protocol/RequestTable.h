#pragma once
// The one table of the server's requests: for each command the kind of object it is addressed to,
// whether it must end its message, whether the server waits for the client's reply, and how the trace
// of the dialogue names it. A new request is one row here and its handler.
#include <cstdint>

// The kind of object a request is addressed to.
enum class RequestTarget : uint8_t {
    Application,  // the application object
    Window,       // any window: a form or a control
    Form,
    Control,
    Menu,         // a form's menu item
};

// How the trace names a request.
enum class RequestTraceName : uint8_t {
    Fixed,           // the row's name; a row without one is an unknown command to the trace
    Property,        // the property that the option numbers
    RequiredResynch, // the option's property, then " - required resynch"
    Show,            // "showModal" for option 1, else "show"
    Method,          // the window method that the option numbers
    MenuState,       // the menu item state that the option numbers
    AppCommand,      // the application sub-command that the option numbers
};

struct RequestInfo {
    uint32_t command;
    RequestTarget target;
    bool endsMessage;  // no record may follow it in its message
    bool replied;      // the client answers the message that it ends
    RequestTraceName naming;
    const char* name;  // the trace's name of a Fixed row
};

// Rows sorted by command.
struct RequestRows {
    const RequestInfo* rows;
    uint32_t count;
};
const RequestRows& ServerRequests();

// The row of a command; null when the table has none.
const RequestInfo* FindServerRequest(uint32_t command);

// Whether a request record must be the last of its message. A command without a row ends its message
// when it lies in a block that the protocol keeps for such requests.
bool RequestEndsMessage(uint32_t command);

// Whether the client replies to a message that the request ends; a command without a row gets a reply.
bool RequestGetsReply(uint32_t command);
