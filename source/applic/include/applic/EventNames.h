#pragma once
// The events of forms and controls by number: each one's name and whether its sender waits for the
// server's reply.
#include <cstdint>

#include "general/protocol/Events.h"

struct EventNameEntry {
    const char* name;
    uint8_t wait;   // 1: the sender waits for the reply; 0: the event is queued without one
    uint8_t number; // equal to the entry's index
};

// Events 0 to 75; 255 is the user event, named by the application's user event name.
constexpr uint32_t kEventCount = EventNumber::Count;
constexpr uint32_t EVENT_USER = EventNumber::User;

extern const EventNameEntry EventNameTable[kEventCount];

// The table's name of an event below 76; null for any other number.
const char* EventTableName(uint32_t event);
