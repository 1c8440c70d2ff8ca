#pragma once
// The scenario steps that build, show, change and unload forms, and that serve the client until the
// record a step waits for; the state they share over one scenario.
#include <memory>
#include <string>
#include <vector>

#include "peer/ClientServing.h"
#include "peer/FormRecords.h"

struct FormScenario {
    explicit FormScenario(ScriptedPeer& peer);

    ScriptedPeer& peer;
    ClientServing serving;
    FormSpec form;      // the form the form and control steps are building
    std::vector<MenuSpec> menu; // its menu items, in table order
    bool building = false;
    bool mayUnload = true; // the answer to the client's unload question
};

// Runs the step when it is one of the form steps (*handled set); false with *why when it failed.
bool FormStep(FormScenario& state, const std::string& verb, const std::string& rest, bool* handled, std::string* why);
