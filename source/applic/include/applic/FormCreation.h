#pragma once
// What request 138 asks of the forms. The forms lie above the application, so they register their loader
// at start-up; until they do, the request is not handled here.
#include <cstdint>

class CApplication;

// Makes a form of the application from a whole definition record (the controls' object ids are written
// back into it), links and registers it; 0, or the error after which no part of the form is left.
using FormDefinitionLoader = uint32_t (*)(CApplication* application, uint8_t* record, uint32_t length);

void RegisterFormDefinitionLoader(FormDefinitionLoader loader);
FormDefinitionLoader GetFormDefinitionLoader();
