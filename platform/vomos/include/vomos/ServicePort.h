#pragma once
// Port numbers of network services.
#include <cstdint>

// The port for a service: a decimal number from 1 to 65535, or a service name of the system's services
// list for the protocol ("tcp"). 0 when it is neither.
uint16_t vosServbyname(const char* service, const char* protocol);
