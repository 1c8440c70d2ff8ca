#pragma once
// Registers the code editor's maker and the application's requests of the code editor.
void RegisterCodeEditControls();
