#pragma once
// Where the output viewer is placed and what it uses, from the section "VornInterpreterOutputViewer".
#include <cstdint>
#include <string>

struct OutputViewerSettings {
    bool fileCapture = false;
    bool alwaysOnTop = false;
    std::string fontName;
    float fontSize = 0;       // a negative setting is taken as its absolute value
    std::string captureFile;  // a relative name lies in the program-data directory
    uint32_t left = 500, top = 50, width = 300, height = 400;
};

OutputViewerSettings LoadOutputViewerSettings();
