#pragma once
// What the start-up form draws: the runs of text of its lines, placed and coloured from the splash
// settings. Kept free of windows so that the layout can be checked without a display.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "applic/StartupSplash.h"

struct StartupFormTexts {
    std::string schema;       // the schema line's value
    std::string application;  // the application line's value
    std::string path;         // the port in thin-client mode, else the path
    std::string server;
    std::string status;       // drawn only when not empty
    std::string version;      // the version line only when not empty
    bool traceNotice = false; // thin-client mode with the dialogue traced
    // The labels, from the message file.
    std::string schemaLabel, applicationLabel, pathLabel, serverLabel, versionLabel, traceLabel;
};

struct StartupTextRun {
    std::string text;
    int32_t x;
    int32_t y;
    uint32_t colour;
    int font; // the SplashTextIndex whose font entry draws it
};

constexpr uint32_t kStartupDefaultColour = 0x80000000;

// The runs in painting order; width(font, text) measures a label in its line's font.
std::vector<StartupTextRun> LayOutStartupForm(const SplashSettings& settings, const StartupFormTexts& texts,
                                              const std::function<int32_t(int, const std::string&)>& width);
// Whether the font entry names the standard font (empty or "default" in any case, or a size below 1).
bool StartupFontIsStandard(const NameIntBoolIntInt& entry);
