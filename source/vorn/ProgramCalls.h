#pragma once
// Registers the runtime's answers to the bridge's natives (the runtime's constructor does).
void RegisterRunTimeProgramCalls();
