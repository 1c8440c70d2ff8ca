#pragma once
// The client's one event record: made from every Java event and for internal events, read by the event
// filter, the application's dispatcher and the window code.
#include <cstdint>

struct GuiEventRecord {
    uint64_t reserved1;  // always 0 from the bridge
    uint64_t reserved2;  // always 0 from the bridge
    int64_t target;      // Java events: the wrapper of the source peer; internal events: the window id
    uint32_t id;         // the event id after translation
    int64_t param1;
    int64_t param2;
    int32_t x;           // mouse position for mouse events, else 0
    int32_t y;
};
