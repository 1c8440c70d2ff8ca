#pragma once
// The program's service: the OS library's service shell runs its hooks.
#include "vomos/ServiceClient.h"

#include <cstdint>

// Index of the thread-local slot that holds each thread's current application.
extern uint32_t g_tlsApplicationSlot;

class VornGUIService : public ServiceClient {
public:
    VornGUIService() : ServiceClient("VornGUI", "Vorn") {}

protected:
    int32_t Initialise() override;
    // For now the start-up is the validation of the command-line keys.
    // TODO: the runtime's start-up and main loop.
    int32_t Run() override;
    int32_t Shutdown(int32_t code) override;
    int32_t Stop(bool flag) override;
};
