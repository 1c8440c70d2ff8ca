// The start-up form's lines as it paints them: labels and values where the settings put them, a value
// after its label when its place is not given, the lines without a place left out, the default colours,
// the status text only when there is one, the trace notice beside the application line and the version
// line only with a version.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "form/StartupFormLayout.h"

namespace {

SplashSettings settings()
{
    SplashSettings s{};
    // One row per line of the form, in the order of the SPLASH_ indexes. The first two numbers are
    // the x and y of the label, or of the status text, and the last two those of the value. -1
    // stands for a place not given.
    const int32_t places[kSplashTextCount][4] = {
        {220, 196, -1, -1},      // status
        {220, 30, 220, 48},      // application
        {220, 67, 220, 85},      // schema
        {220, 104, 220, 122},    // server
        {220, 141, 220, 159},    // path
        {220, 178, 290, 178},    // version
    };
    for (int i = 0; i < kSplashTextCount; ++i) {
        // The whole row is copied over the position array, so its four columns must keep the order
        // of that array.
        std::memcpy(s.texts[i].position, places[i], sizeof places[i]);
        std::strcpy(s.texts[i].fontColors.name, "default");
        s.texts[i].fontColors.first = 8;
        // Both colours ask for the default, so the layout picks one by the kind of line: the tests
        // expect labels in 0x000000, but the version label in 0x0000FF.
        s.texts[i].fontColors.second = int32_t(kStartupDefaultColour);
        s.texts[i].fontColors.third = int32_t(kStartupDefaultColour);
    }
    return s;
}

// Status and version stay unset, so these texts with settings() give eight runs: label and value
// of schema, application, path and server.
StartupFormTexts texts()
{
    StartupFormTexts t;
    t.schema = "Sales";
    t.application = "Orders";
    t.path = "7000";
    t.server = "orders.example.net";
    t.schemaLabel = "Schema:";
    t.applicationLabel = "Application:";
    t.pathLabel = "Port:";
    t.serverLabel = "Host:";
    t.versionLabel = "Version:";
    t.traceLabel = "Traced";
    return t;
}

// Seven pixels a character.
int32_t width(int, const std::string& text)
{
    // A fixed width, whatever the font index, makes places computable by hand: "Application:" has
    // 12 characters and so measures 84.
    return int32_t(text.size()) * 7;
}

struct TextRun {
    std::string text;
    int32_t x, y;
    uint32_t colour;
};

// Keeps only text, place and colour of each run, in painting order, so these tests do not notice a
// change of font.
std::vector<TextRun> runsOf(const SplashSettings& s, const StartupFormTexts& t)
{
    std::vector<TextRun> runs;
    for (const StartupTextRun& r : LayOutStartupForm(s, t, width))
        runs.push_back({r.text, r.x, r.y, r.colour});
    return runs;
}

// Lets whole vectors be compared with EXPECT_EQ, where the order of the runs counts too.
bool operator==(const TextRun& a, const TextRun& b)
{
    return a.text == b.text && a.x == b.x && a.y == b.y && a.colour == b.colour;
}

void PrintTo(const TextRun& r, std::ostream* os)
{
    *os << "\"" << r.text << "\" at " << r.x << "," << r.y << " colour 0x" << std::hex << r.colour;
}

TEST(StartupFormLayout, TheLinesInPaintingOrderWithTheirDefaultColours)
{
    StartupFormTexts t = texts();
    t.status = "Connecting to orders.example.net";
    // Painting order is schema, application, path, server and then status, which is not the order
    // of the settings' table.
    const std::vector<TextRun> expected = {
        {"Schema:", 220, 67, 0x000000},      {"Sales", 220, 85, 0x545454},
        {"Application:", 220, 30, 0x000000}, {"Orders", 220, 48, 0x545454},
        {"Port:", 220, 141, 0x000000},       {"7000", 220, 159, 0x545454},
        {"Host:", 220, 104, 0x000000},       {"orders.example.net", 220, 122, 0x545454},
        {"Connecting to orders.example.net", 220, 196, 0x00C000},
    };
    EXPECT_EQ(runsOf(settings(), t), expected);
}

TEST(StartupFormLayout, PlacesColoursAndTheOptionalLines)
{
    // Each case starts from fresh settings and texts, and its function changes just what the case
    // is about. The functions capture nothing, so they convert to plain function pointers.
    const struct Case {
        const char* what;
        void (*change)(SplashSettings&, StartupFormTexts&);
        std::vector<TextRun> extra;    // runs expected beyond the four labelled lines' (none removed)
        int removedLines;          // labelled lines left out
    } cases[] = {
        {"a value without a place follows its label on its line",
         [](SplashSettings& s, StartupFormTexts&) {
             // Only the value's place is taken away, so the count stays at eight runs; where the
             // value then goes is checked after the loop.
             s.texts[SPLASH_APPLICATION].position[2] = -1;
             s.texts[SPLASH_APPLICATION].position[3] = -1;
         },
         {}, 0},
        {"a line whose label has no place is not drawn",
         [](SplashSettings& s, StartupFormTexts&) { s.texts[SPLASH_SERVER].position[1] = -1; }, {}, 1},
        {"no status text, no status run", [](SplashSettings&, StartupFormTexts& t) { t.status.clear(); }, {}, 0},
        {"the status in its own colour",
         [](SplashSettings& s, StartupFormTexts& t) {
             t.status = "Signing on";
             s.texts[SPLASH_STATUS].fontColors.second = 0x123456;
         },
         {{"Signing on", 220, 196, 0x123456}}, 0},
        {"the trace notice 80 pixels right of the application label",
         [](SplashSettings&, StartupFormTexts& t) { t.traceNotice = true; }, {{"Traced", 300, 30, 0x0000FF}}, 0},
        {"the version line with a version",
         [](SplashSettings&, StartupFormTexts& t) { t.version = "6.3.12.2"; },
         {{"Version:", 220, 178, 0x0000FF}, {"6.3.12.2", 290, 178, 0xFFFFFF}}, 0},
        {"no version line when its label has no place",
         [](SplashSettings& s, StartupFormTexts& t) {
             t.version = "6.3.12.2";
             // One missing coordinate is enough to drop the line, and its value goes too although
             // it still has a place at 290, 178.
             s.texts[SPLASH_VERSION].position[0] = -1;
         },
         {}, 0},
        {"no status place: neither status nor trace notice",
         [](SplashSettings& s, StartupFormTexts& t) {
             t.status = "Signing on";
             t.traceNotice = true;
             // The trace notice is placed from the application label, yet it depends on the status
             // line having a place. Both are asked for here and neither may appear.
             s.texts[SPLASH_STATUS].position[0] = -1;
         },
         {}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SplashSettings s = settings();
        StartupFormTexts t = texts();
        c.change(s, t);
        const std::vector<TextRun> runs = runsOf(s, t);
        ASSERT_EQ(runs.size(), 8u - 2u * unsigned(c.removedLines) + c.extra.size());
        // Optional runs are painted after the labelled lines, so they are found at the end.
        const std::vector<TextRun> tail(runs.end() - long(c.extra.size()), runs.end());
        EXPECT_EQ(tail, c.extra);
    }
    // The value right after its label: the label's width in its font.
    SplashSettings s = settings();
    s.texts[SPLASH_APPLICATION].position[2] = -1;
    s.texts[SPLASH_APPLICATION].position[3] = -1;
    const std::vector<TextRun> runs = runsOf(s, texts());
    // Run 3 is the application's value, after the schema's two runs and its own label. It lands at
    // x = 220 + 84 = 304 and takes the label's y of 30 instead of 48.
    EXPECT_EQ(runs[3], (TextRun{"Orders", 220 + 12 * 7, 30, 0x545454}));
}

TEST(StartupFormLayout, DefaultEmptyOrNoSizeNamesTheStandardFont)
{
    // The name is compared without regard to case but as a whole, so "defaults" is a font of its
    // own. A size of 0 gives the standard font even with a real name.
    const struct {
        const char* name;
        int32_t size;
        bool standard;
    } cases[] = {{"default", 12, true}, {"DEFAULT", 8, true}, {"", 10, true}, {"Serif", 0, true},
                 {"Serif", 12, false}, {"defaults", 12, false}};
    for (const auto& c : cases) {
        NameIntBoolIntInt entry{};
        std::strcpy(entry.name, c.name);
        entry.first = c.size;
        EXPECT_EQ(StartupFontIsStandard(entry), c.standard) << c.name << " " << c.size;
    }
}

} // namespace
