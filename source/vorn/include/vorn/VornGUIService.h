#pragma once
// The program's service: the OS library's service shell runs its hooks.
#include "vomos/ServiceClient.h"

#include <cstdint>

// Index of the thread-local slot that holds each thread's current application.
extern uint32_t g_tlsApplicationSlot;

class VornGUIService : public ServiceClient {
public:
    VornGUIService() : ServiceClient("VornGUI", "Vorn") {}

    // Makes the runtime (-100 without memory for it) and the thread-local application slot.
    int32_t Initialise() override;
    // The start-up, then the main loop; 0 or the start-up's code.
    int32_t Run() override;
    // Waits for the applications to go, destroys the runtime; answers the code, but 0 for -1.
    int32_t Shutdown(int32_t code) override;
    // Ends every application; in standard mode asks the object-manager library to stop its threads.
    int32_t Stop(bool flag) override;
};
