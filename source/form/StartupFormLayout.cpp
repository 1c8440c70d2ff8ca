// The start-up form's lines: schema, application, path and server with their labels, the status text, the
// trace notice and the version line, each only where its position is set.
#include "form/StartupFormLayout.h"

#include "vomos/IniFile.h"

namespace {

// Turns the splash settings and texts into a flat list of runs, each with its text, position,
// colour and font index. LayOutStartupForm decides which lines appear, and addLine splits a
// labelled line into two runs, measuring the label through the caller's width function where the
// value has no position of its own. Fonts and windows stay with the caller, which draws the runs
// in list order.
constexpr uint32_t kLabelColour = 0x000000;
constexpr uint32_t kValueColour = 0x545454;
constexpr uint32_t kStatusColour = 0x00C000;
constexpr uint32_t kTraceColour = 0x0000FF;
constexpr uint32_t kVersionLabelColour = 0x0000FF;
constexpr uint32_t kVersionValueColour = 0xFFFFFF;
constexpr int32_t kTraceOffset = 80;

uint32_t colourOr(int32_t given, uint32_t fallback)
{
    return static_cast<uint32_t>(given) == kStartupDefaultColour ? fallback : static_cast<uint32_t>(given);
}

void addLine(std::vector<StartupTextRun>& runs, const SplashText& line, int font, const std::string& label,
             const std::string& value, uint32_t labelColour, uint32_t valueColour,
             const std::function<int32_t(int, const std::string&)>& width)
{
    const int32_t lx = line.position[0];
    const int32_t ly = line.position[1];
    // A negative coordinate for the label hides the whole line, the value included.
    if (lx < 0 || ly < 0)
        return;
    runs.push_back({label, lx, ly, colourOr(line.fontColors.second, labelColour), font});
    // Each coordinate of the value falls back by itself. With a label at 20, 100 that is 60 wide,
    // an unset value lands at 80, 100; with only its x set to 200 it lands at 200, 100.
    const int32_t vx = line.position[2] >= 0 ? line.position[2] : lx + width(font, label);
    const int32_t vy = line.position[3] >= 0 ? line.position[3] : ly;
    runs.push_back({value, vx, vy, colourOr(line.fontColors.third, valueColour), font});
}

} // namespace

std::vector<StartupTextRun> LayOutStartupForm(const SplashSettings& settings, const StartupFormTexts& texts,
                                              const std::function<int32_t(int, const std::string&)>& width)
{
    std::vector<StartupTextRun> runs;
    const SplashText* t = settings.texts;
    addLine(runs, t[SPLASH_SCHEMA], SPLASH_SCHEMA, texts.schemaLabel, texts.schema, kLabelColour, kValueColour, width);
    addLine(runs, t[SPLASH_APPLICATION], SPLASH_APPLICATION, texts.applicationLabel, texts.application, kLabelColour,
            kValueColour, width);
    addLine(runs, t[SPLASH_PATH], SPLASH_PATH, texts.pathLabel, texts.path, kLabelColour, kValueColour, width);
    addLine(runs, t[SPLASH_SERVER], SPLASH_SERVER, texts.serverLabel, texts.server, kLabelColour, kValueColour, width);
    const SplashText& status = t[SPLASH_STATUS];
    // The status has no label, so it does not go through addLine. Its position also governs the
    // trace notice, which is shown even when the status text is empty.
    if (status.position[0] >= 0 && status.position[1] >= 0) {
        if (!texts.status.empty())
            runs.push_back({texts.status, status.position[0], status.position[1],
                            colourOr(status.fontColors.second, kStatusColour), SPLASH_STATUS});
        // The notice stands 80 to the right of the application label's position but uses the
        // status line's font; its colour is fixed, not taken from the settings.
        if (texts.traceNotice)
            runs.push_back({texts.traceLabel, t[SPLASH_APPLICATION].position[0] + kTraceOffset,
                            t[SPLASH_APPLICATION].position[1], kTraceColour, SPLASH_STATUS});
    }
    // Unlike the lines above, which keep their label beside an empty value, this one is left out
    // until a version is known.
    if (!texts.version.empty())
        addLine(runs, t[SPLASH_VERSION], SPLASH_VERSION, texts.versionLabel, texts.version, kVersionLabelColour,
                kVersionValueColour, width);
    return runs;
}

bool StartupFontIsStandard(const NameIntBoolIntInt& entry)
{
    // One of the three is enough: no name, the name "default", or a first number below 1, which
    // lineFont would otherwise pass to CFont::Create.
    return entry.name[0] == '\0' || vosSameName(entry.name, "default") || entry.first < 1;
}
