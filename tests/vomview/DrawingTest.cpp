// What the drawing kit and the peers put on a real display, read back through java.awt.Robot: raster
// operations, pattern brushes, clip areas, images, off-screen buffers, rotated text, the peer kinds with
// their bounds and z-order, the screen's values, the clipboard and the locking keys.
#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "FakeProgram.h"
#include "support/DisplayTest.h"
#include "drawkit/JavaGeometry.h"
#include "drawkit/PGApplication.h"
#include "drawkit/PGDraw.h"
#include "drawkit/PGRuntime.h"
#include "drawkit/PGWindow.h"
#include "vomos/XHeap.h"

namespace {

// Registered while the globals are initialised, before the tests run, so the Java runtime is there
// when the suite's own setup asks for it. GoogleTest takes ownership of the environment and
// deletes it.
const auto* const g_environment = ::testing::AddGlobalTestEnvironment(new JvmEnvironment(false));

// The form covers x 40 to 519 and y 40 to 359 of the screen. The further top-level windows of the
// tests start at x 600, so they do not hide it.
constexpr int kLeft = 40;
constexpr int kTop = 40;
constexpr int kWidth = 480;
constexpr int kHeight = 320;
constexpr int32_t kWhite = 0xFFFFFF;
constexpr int32_t kRed = 0xFF0000;
constexpr int32_t kGreen = 0x00FF00;
constexpr int32_t kBlue = 0x0000FF;
constexpr int32_t kYellow = 0xFFFF00;
constexpr int32_t kMagenta = 0xFF00FF;
constexpr int32_t kBlack = 0x000000;
// Upper limit in milliseconds, not a fixed delay: a wait ends as soon as its condition holds.
constexpr int kWait = 10000;

// The kit takes colours with red in the low byte; the screen answers 0xRRGGBB.
constexpr int32_t ref(int32_t rgb)
{
    // Swaps the outer bytes and keeps the middle one: 0xD4D0C8 becomes 0xC8D0D4. Applying it twice
    // gives the first value again, so it converts in both directions.
    return ((rgb & 0xFF) << 16) | (rgb & 0xFF00) | ((rgb >> 16) & 0xFF);
}

// A 24-bit BMP file of the given rows of 0xRRGGBB pixels, top row first.
std::vector<unsigned char> bitmap(const std::vector<std::vector<int32_t>>& rows)
{
    // There must be at least one row, and the rows must be equally long, since the width is taken
    // from the first one.
    const int height = static_cast<int>(rows.size());
    const int width = static_cast<int>(rows[0].size());
    // BMP rows are padded to a multiple of 4 bytes: 2 pixels need 6 bytes and take 8, while 8
    // pixels need 24 and take 24.
    const int stride = (width * 3 + 3) & ~3;
    // 54 bytes are the 14 of the file header and the 40 of the info header. The zero fill supplies
    // the row padding and the header fields not written below, among them the compression, where 0
    // means none.
    std::vector<unsigned char> file(54 + static_cast<size_t>(stride) * height, 0);
    // Writes the lowest byte first, as the format demands, whatever the byte order of the machine.
    auto put32 = [&](size_t at, uint32_t value) {
        for (int i = 0; i < 4; ++i)
            file[at + i] = static_cast<unsigned char>(value >> (8 * i));
    };
    file[0] = 'B';
    file[1] = 'M';
    put32(2, static_cast<uint32_t>(file.size()));
    put32(10, 54);
    put32(14, 40);
    put32(18, static_cast<uint32_t>(width));
    put32(22, static_cast<uint32_t>(height));
    // Plane count and bits per pixel are two-byte fields; their high bytes are already zero from
    // the fill.
    file[26] = 1;
    file[28] = 24;
    put32(34, static_cast<uint32_t>(stride * height));
    for (int y = 0; y < height; ++y) {
        // A positive height means that the bottom row is stored first, so the row index is turned
        // round. In a file of two rows, row 0 starts at 54 + 8 = 62 and row 1 at 54.
        unsigned char* row = file.data() + 54 + static_cast<size_t>(stride) * (height - 1 - y);
        for (int x = 0; x < width; ++x) {
            const int32_t rgb = rows[y][x];
            // Pixels are stored as blue, green, red; the casts keep the low byte of each shifted
            // value.
            row[3 * x] = static_cast<unsigned char>(rgb);
            row[3 * x + 1] = static_cast<unsigned char>(rgb >> 8);
            row[3 * x + 2] = static_cast<unsigned char>(rgb >> 16);
        }
    }
    return file;
}

// Waits until the condition holds or the time-out passes.
bool eventually(const std::function<bool()>& condition, int timeoutMs = kWait)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    // The condition is tested before the clock, so it runs at least once, even with a time-out of
    // 0.
    while (!condition()) {
        if (std::chrono::steady_clock::now() >= deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return true;
}

// Fixture of the display tests. One application and one form are shared by the whole suite, since
// they are costly to set up; SetUp wipes the form white for each test. Tests draw through draw()
// on the application's event thread and then judge the result by reading the screen with the
// robot, so a test passes only when the pixels have really arrived.
class OnScreen : public DisplayTest {
protected:
    OnScreen() : DisplayTest("the window tests") {}

    // Runs once, before the first test of the suite. It cannot skip the tests itself: on an early
    // return the pointers stay null, and SetUp then skips or fails each test.
    static void SetUpTestSuite()
    {
        if (!HaveDisplay() || JvmEnvironment::runtime() == nullptr)
            return;
        s_app = new CApplication("drawing");
        if (!s_app->start(JvmEnvironment::runtime()))
            return;
        s_app->runOnEventThread([] {
            s_form = s_app->wrapper()->createForm("drawing", 0, 0, Rect{kLeft, kTop, kLeft + kWidth, kTop + kHeight},
                                                  ref(kWhite), true);
            return s_form && s_form->show() == 0 ? 0u : 1u;
        });
    }

    void SetUp() override
    {
        DisplayTest::SetUp();
        // A skip or a fatal failure in the base class only leaves the base's SetUp, so it has to
        // be asked for here before the shared form is touched.
        if (IsSkipped() || HasFatalFailure())
            return;
        ASSERT_NE(s_app, nullptr);
        ASSERT_NE(s_form, nullptr);
        // Every test starts on a white form.
        draw(s_form, [](Java::PGDraw& kit, Java::Graphics* g) {
            kit.pdrawEraseRectangle(g, Rect{0, 0, kWidth, kHeight}, ref(kWhite));
        });
        // Painting reaches the screen with a delay. Waiting for white near two opposite corners
        // keeps a test from reading pixels the previous one left behind.
        ASSERT_TRUE(m_robot.waitForPixel(at(kWidth - 2), down(kHeight - 2), kWhite, kWait));
        ASSERT_TRUE(m_robot.waitForPixel(at(1), down(1), kWhite, kWait));
    }

    // Draws on a peer's graphics on the application's event thread, as the canvases do.
    static void draw(Java::PGWindow* window, const std::function<void(Java::PGDraw&, Java::Graphics*)>& work)
    {
        // The work is captured by reference, and tests use its results right after the call, so
        // this relies on runOnEventThread returning only once the work is done.
        s_app->runOnEventThread([&] {
            Java::Graphics2D* g = window->getGraphics2D();
            // A window without graphics skips the work and the test is not told, so a test has to
            // check the pixels to know that something was drawn.
            if (!g)
                return 1u;
            work(*s_app->wrapper()->getDrawKit(), g);
            // The graphics belong to this function and end here. The callback must not keep them
            // for a later draw.
            delete g;
            return 0u;
        });
    }

    // Screen coordinates of a point of the form.
    static int at(int x) { return kLeft + x; }
    static int down(int y) { return kTop + y; }
    // For pixels that are expected to change: it waits. A pixel that should stay as it was is read
    // directly with m_robot.pixel, after one of these waits has shown that the drawing arrived.
    bool shows(int x, int y, int32_t rgb) { return m_robot.waitForPixel(at(x), down(y), rgb, kWait); }

    static CApplication* s_app;
    static Java::PGWindow* s_form;
};

CApplication* OnScreen::s_app = nullptr;
Java::PGWindow* OnScreen::s_form = nullptr;

TEST_F(OnScreen, ExclusiveOrOutlinesDrawnTwiceLeaveTheBackground)
{
    // Kept in a variable because the very same drawing is run twice; exclusive or with the same
    // value twice restores the first one.
    auto outlines = [](Java::PGDraw& kit, Java::Graphics* g) {
        kit.pdrawMode(g, 7);
        kit.pdrawLineAttributes(g, ref(kBlue), 1, 0);
        kit.pdrawRectangle(g, Rect{20, 20, 80, 80});
        kit.drawFocus(g, Rect{100, 20, 160, 80});
    };
    draw(s_form, [](Java::PGDraw& kit, Java::Graphics* g) {
        kit.pdrawEraseRectangle(g, Rect{10, 10, 170, 90}, ref(kYellow));
    });
    // The yellow must be on the screen first, otherwise the checks below could meet the white of
    // the setup.
    ASSERT_TRUE(shows(50, 50, kYellow));
    draw(s_form, outlines);
    // Yellow 0xFFFF00 combined with blue 0x0000FF gives 0xFFFFFF. The right edge of a rectangle is
    // exclusive, so with right = 80 the outline's last column is 79.
    EXPECT_TRUE(shows(20, 50, kYellow ^ kBlue)) << "the outline does not combine with the background";
    EXPECT_TRUE(shows(79, 50, kYellow ^ kBlue));
    // The inside keeps its colour, since the rectangle is drawn as an outline without a fill.
    EXPECT_EQ(m_robot.pixel(at(50), down(50)), kYellow);
    // The focus rectangle inverts every other pixel of its border.
    EXPECT_TRUE(shows(100, 20, kYellow ^ kWhite));
    EXPECT_EQ(m_robot.pixel(at(101), down(20)), kYellow);

    draw(s_form, outlines);
    EXPECT_TRUE(shows(20, 50, kYellow)) << "the second outline did not take the first away";
    EXPECT_TRUE(shows(79, 50, kYellow));
    EXPECT_TRUE(shows(100, 20, kYellow));
    // The screen may still show a copy taken while the second outline was drawn; it catches up.
    std::vector<int32_t> area;
    // The captured area is exactly the yellow one, 160 by 80 from (10, 10), so a remainder of
    // either outline would be found. The last capture stays in area for the loop that names the
    // first wrong pixel.
    EXPECT_TRUE(eventually([&] {
        area = m_robot.capture(at(10), down(10), 160, 80);
        for (int32_t pixel : area)
            if (pixel != kYellow)
                return false;
        return !area.empty();
    }));
    // Turns the index back into form coordinates: i = 170 is column 10 of row 1, which is reported
    // as 20, 11.
    for (size_t i = 0; i < area.size(); ++i)
        ASSERT_EQ(area[i], kYellow) << "left over at " << 10 + i % 160 << ", " << 10 + i / 160;
}

TEST_F(OnScreen, HatchBrushPaintsItsPatternInTheForeColour)
{
    // A cross hatch: row 3 and column 5 of every 8 x 8 cell.
    std::vector<std::vector<int32_t>> rows(8, std::vector<int32_t>(8, kWhite));
    for (int i = 0; i < 8; ++i) {
        rows[3][i] = kBlack;
        rows[i][5] = kBlack;
    }
    const std::vector<unsigned char> file = bitmap(rows);
    // The returned number stands for the brush in the later calls and is positive on success. It
    // is released with clearImage once the last drawing has used it.
    const int32_t pattern = s_app->wrapper()->loadBrush(file.data(), static_cast<int32_t>(file.size()));
    ASSERT_GT(pattern, 0);
    draw(s_form, [&](Java::PGDraw& kit, Java::Graphics* g) {
        kit.pdrawLineAttributes(g, 0, 1, 5);  // no pen: the pattern alone
        // The rectangle is 65 pixels wide and high, one more than the 64 compared below, so the
        // comparison covers eight whole cells each way and stays clear of the far edge.
        kit.pdrawBrushFilledRectangle(g, Rect{160, 16, 225, 81}, pattern, ref(kRed), ref(kWhite));
    });
    ASSERT_TRUE(shows(161, 19, kRed));
    const std::vector<int32_t> cells = m_robot.capture(at(160), down(16), 64, 64);
    ASSERT_EQ(cells.size(), 64u * 64u);
    // Black pattern pixels take the fore colour and white ones the back colour. The corner (160,
    // 16) is a multiple of 8 in both directions, so cells start at the corner even if they are
    // counted from the form's origin.
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x)
            ASSERT_EQ(cells[y * 64 + x], (y % 8 == 3 || x % 8 == 5) ? kRed : kWhite) << "at " << x << ", " << y;
    EXPECT_EQ(m_robot.pixel(at(230), down(19)), kWhite);

    // Over a coloured background by exclusive or, twice: the background again.
    draw(s_form, [&](Java::PGDraw& kit, Java::Graphics* g) {
        // Laid down before the mode is switched, so the yellow is the background that the
        // exclusive or works on.
        kit.pdrawEraseRectangle(g, Rect{240, 16, 304, 80}, ref(kYellow));
        kit.pdrawMode(g, 7);
        kit.pdrawLineAttributes(g, ref(kBlue), 1, 0);
        kit.pdrawBrushFilledRectangle(g, Rect{240, 16, 304, 80}, pattern, ref(kBlue), ref(kWhite));
    });
    // y = 19 is row 3 of a cell and takes the fore colour: 0xFFFF00 with 0x0000FF gives 0xFFFFFF.
    // y = 20 is row 4, and x = 241 is column 1, so the back colour applies: 0xFFFF00 with 0xFFFFFF
    // gives 0x0000FF.
    EXPECT_TRUE(shows(241, 19, kYellow ^ kBlue));
    EXPECT_TRUE(shows(241, 20, kYellow ^ kWhite));
    draw(s_form, [&](Java::PGDraw& kit, Java::Graphics* g) {
        kit.pdrawMode(g, 7);
        kit.pdrawLineAttributes(g, ref(kBlue), 1, 0);
        kit.pdrawBrushFilledRectangle(g, Rect{240, 16, 304, 80}, pattern, ref(kBlue), ref(kWhite));
    });
    EXPECT_TRUE(shows(241, 19, kYellow));
    EXPECT_TRUE(shows(241, 20, kYellow));
    JvmEnvironment::runtime()->clearImage(pattern);
}

TEST_F(OnScreen, ClipAreaFromRegionAlgebraLimitsTheFill)
{
    draw(s_form, [](Java::PGDraw& kit, Java::Graphics* g) {
        Java::Shape* a = kit.rcreateRectangleRegion(Rect{10, 100, 110, 200});
        Java::Shape* b = kit.rcreateRectangleRegion(Rect{60, 150, 160, 250});
        // The two squares share the area from (60, 150) to (110, 200). Exclusive or leaves that
        // part out, so the blue fill misses it and the green one, clipped to the intersection,
        // fills just that part.
        Java::Shape* either = kit.rXORRegions(a, b);
        kit.setClipArea(g, either);
        kit.pdrawEraseRectangle(g, Rect{0, 90, 200, 260}, ref(kBlue));
        Java::Shape* both = kit.rAndRegions(a, b);
        kit.setClipArea(g, both);
        kit.pdrawEraseRectangle(g, Rect{0, 90, 200, 260}, ref(kGreen));
        // No region lifts the clip again.
        kit.setClipArea(g, nullptr);
        kit.pdrawEraseRectangle(g, Rect{180, 100, 190, 110}, ref(kRed));
        // The region calls hand out new objects that the caller has to delete; the inputs a and b
        // stay separate from the results.
        delete a;
        delete b;
        delete either;
        delete both;
    });
    // The red square lies outside both regions, so it can only show if the clip was really lifted.
    // It is also drawn last, which makes it the one to wait for first.
    EXPECT_TRUE(shows(185, 105, kRed));
    EXPECT_TRUE(shows(30, 120, kBlue));
    EXPECT_TRUE(shows(140, 230, kBlue));
    EXPECT_TRUE(shows(80, 170, kGreen));
    // These three points lie inside the filled rectangle but outside both squares, so the clip
    // alone keeps them white.
    EXPECT_EQ(m_robot.pixel(at(30), down(230)), kWhite);
    EXPECT_EQ(m_robot.pixel(at(140), down(120)), kWhite);
    EXPECT_EQ(m_robot.pixel(at(5), down(95)), kWhite);
}

TEST_F(OnScreen, ImagesDrawStretchedAndThroughTheirTransparentColour)
{
    const std::vector<unsigned char> quarters = bitmap({{kRed, kGreen}, {kBlue, kWhite}});
    const std::vector<unsigned char> framed = bitmap({{kMagenta, kMagenta, kMagenta, kMagenta},
                                                      {kMagenta, kBlack, kBlack, kMagenta},
                                                      {kMagenta, kBlack, kBlack, kMagenta},
                                                      {kMagenta, kMagenta, kMagenta, kMagenta}});
    Java::PGApplication* app = s_app->wrapper();
    const int32_t plain = app->loadImage(quarters.data(), static_cast<int32_t>(quarters.size()));
    const int32_t keyed = app->loadImageWithTransparentColor(framed.data(), static_cast<int32_t>(framed.size()), 0,
                                                             ref(kMagenta), true);
    ASSERT_GT(plain, 0);
    ASSERT_GT(keyed, 0);
    draw(s_form, [&](Java::PGDraw& kit, Java::Graphics* g) {
        // Each of the 2 x 2 pixels is stretched to a block of 20 x 20. The checks sit two pixels
        // from the outer corners, well away from the borders between the blocks.
        kit.drawImage(g, Rect{20, 100, 60, 140}, plain, 2, 0, 0);
        kit.pdrawEraseRectangle(g, Rect{100, 100, 140, 140}, ref(kYellow));
        // The 4 x 4 image grows tenfold, so its transparent frame is 10 pixels wide and the black
        // centre runs from 110 to 130. The yellow painted underneath has to show through the
        // frame.
        kit.drawImage(g, Rect{100, 100, 140, 140}, keyed, 2, 0, 0);
        // Unstretched, shifted by the offset and cut to the rectangle.
        kit.drawImage(g, Rect{200, 100, 201, 101}, plain, 6, -1, 0);
        // Tiles counted from the rectangle's corner plus the offset.
        kit.drawImageTile(g, Rect{20, 200, 30, 210}, plain, 1, 0);
    });
    EXPECT_TRUE(shows(22, 102, kRed));
    EXPECT_TRUE(shows(58, 102, kGreen));
    EXPECT_TRUE(shows(22, 138, kBlue));
    EXPECT_TRUE(shows(58, 138, kWhite));
    EXPECT_TRUE(shows(120, 120, kBlack));
    EXPECT_TRUE(shows(102, 102, kYellow)) << "the transparent colour was drawn";
    EXPECT_TRUE(shows(138, 120, kYellow));
    EXPECT_TRUE(shows(200, 100, kGreen));
    EXPECT_EQ(m_robot.pixel(at(201), down(100)), kWhite);
    // The screen may take the tiled corner a moment after the rest: its first and last pixels are waited for.
    ASSERT_TRUE(shows(20, 200, kGreen)) << "the tiles never showed";
    ASSERT_TRUE(shows(29, 209, kBlue)) << "the tiles never showed whole";
    const std::vector<int32_t> tiles = m_robot.capture(at(20), down(200), 10, 10);
    ASSERT_EQ(tiles.size(), 100u);
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 10; ++x) {
            // The tiles start one pixel in, so the rectangle's first column shows the image's second.
            const bool firstColumn = (x + 1) % 2 == 0;
            // firstColumn refers to the image, not to the rectangle: x = 1 gives (1 + 1) % 2 = 0,
            // the image's first column, so row 0 expects red there and green at x = 0.
            const int32_t expected = y % 2 == 0 ? (firstColumn ? kRed : kGreen) : (firstColumn ? kBlue : kWhite);
            ASSERT_EQ(tiles[y * 10 + x], expected) << "tile pixel " << x << ", " << y;
        }
    // The kit reads what is on the screen, with red in the low byte.
    EXPECT_EQ(app->getDrawKit()->mgetScreenPixelColor(at(22), down(102)), ref(kRed));
    EXPECT_EQ(app->getDrawKit()->mgetScreenPixelColor(at(58), down(102)), ref(kGreen));
    JvmEnvironment::runtime()->clearImage(plain);
    JvmEnvironment::runtime()->clearImage(keyed);
}

TEST_F(OnScreen, OffScreenBufferIsCopiedThroughARegion)
{
    draw(s_form, [](Java::PGDraw& kit, Java::Graphics* g) {
        Java::Graphics2D* buffer = kit.mgetClonedBuffer(g, false, 100, 100);
        // A fatal assertion returns from this lambda only. The checks after draw still run and
        // then fail on the missing pixels.
        ASSERT_NE(buffer, nullptr);
        kit.pdrawEraseRectangle(buffer, Rect{0, 0, 100, 100}, ref(kGreen));
        kit.pdrawEraseRectangle(buffer, Rect{40, 40, 60, 60}, ref(kRed));
        // A circle of radius 50 around (300, 70), fitting the target square of the copy.
        Java::Shape* round = kit.rcreateEllipticRegion(Rect{250, 20, 350, 120});
        kit.setClipArea(g, round);
        // The target corners come first, then those of the source. No target graphics are named:
        // the buffer goes back to the graphics it was cloned from, and their clip limits the copy.
        // The red square at 40 to 60 in the buffer arrives at x 290 to 310 and y 60 to 80.
        kit.mcopyBufferRegions(buffer, 250, 20, 350, 120, 0, 0, 100, 100);
        kit.mdestroyBuffer(buffer);
        delete buffer;
        delete round;
    });
    EXPECT_TRUE(shows(300, 70, kRed));
    EXPECT_TRUE(shows(270, 70, kGreen));
    EXPECT_TRUE(shows(300, 25, kGreen));
    // (253, 23) is 47 pixels from the centre in both directions, about 66 in a straight line, and
    // so lies outside the circle though inside the copied square.
    EXPECT_EQ(m_robot.pixel(at(253), down(23)), kWhite) << "the copy passed the region's corner";
    EXPECT_EQ(m_robot.pixel(at(347), down(117)), kWhite);
}

TEST_F(OnScreen, TransformTurnsWhatIsDrawnAndIsRestored)
{
    // A quarter turn about the origin moved to (200, 200): (x, y) lands at (200 - y, 200 + x).
    draw(s_form, [](Java::PGDraw& kit, Java::Graphics* g) {
        kit.psetTransform(g, 0.0, 1.0, -1.0, 0.0, 200, 200);
        // The bar from (10, 20) to (50, 30) is turned to x 170 to 180 and y 210 to 250, so its
        // middle is at (175, 230). The two points read as white lie just above it and to its left.
        kit.pdrawEraseRectangle(g, Rect{10, 20, 50, 30}, ref(kBlue));
        kit.prestoreTransform(g);
        // The same rectangle once more: with the transform gone it must land at its plain
        // coordinates.
        kit.pdrawEraseRectangle(g, Rect{10, 20, 50, 30}, ref(kRed));
    });
    EXPECT_TRUE(shows(175, 230, kBlue)) << "the turned bar is not where the transform puts it";
    EXPECT_TRUE(shows(30, 25, kRed)) << "the transform was not restored";
    EXPECT_EQ(m_robot.pixel(at(175), down(205)), kWhite);
    EXPECT_EQ(m_robot.pixel(at(160), down(230)), kWhite);
}

TEST_F(OnScreen, RotatedTextRunsUpward)
{
    // Text and glyphs at 90 degrees: the canvas passes (text - glyph angle, -text angle).
    constexpr int kX = 60;
    constexpr int kY = 300;
    draw(s_form, [](Java::PGDraw& kit, Java::Graphics* g) {
        kit.setFont(g, "DejaVu Sans", 28.0f, true, false, false, false);
        kit.pdrawTextColor(g, ref(kBlack));
        // Both angles are 90 here, so the arguments are 90 - 90 = 0 and -90.
        kit.drawStringRotated(g, "HHHHH", Java::Point{kX, kY}, 0, 0.0f, -90.0f);
    });
    ASSERT_TRUE(eventually([&] {
        // Looks at a strip directly above the point, 60 wide and 200 high. Only full black counts,
        // so paler edge pixels of the letters do not end the wait.
        const std::vector<int32_t> area = m_robot.capture(at(kX), down(kY - 200), 60, 200);
        for (int32_t pixel : area)
            if (pixel == kBlack)
                return true;
        return false;
    })) << "no text above the point";
    const std::vector<int32_t> area = m_robot.capture(at(0), down(60), kWidth, kHeight - 60);
    // The limits start crossed over, so the first pixel found sets all four. They form the
    // smallest box around everything that is not white.
    int left = kWidth, right = -1, top = kHeight, bottom = -1;
    for (int y = 0; y < kHeight - 60; ++y)
        for (int x = 0; x < kWidth; ++x)
            if (area[static_cast<size_t>(y) * kWidth + x] != kWhite) {
                left = std::min(left, x);
                right = std::max(right, x);
                // The capture begins at row 60 of the form, so 60 is added to get back to form
                // coordinates.
                top = std::min(top, y + 60);
                bottom = std::max(bottom, y + 60);
            }
    EXPECT_GE(left, kX);
    EXPECT_LE(right, kX + 40) << "the text runs to the right";
    EXPECT_LE(bottom, kY);
    EXPECT_GE(bottom - top, 100) << "the text does not run upward";
    // Five letters in a row make a strip much longer than it is wide. Text that was not turned
    // would give the opposite ratio.
    EXPECT_GT(bottom - top, 3 * (right - left));
}

TEST_F(OnScreen, TextTakesItsFormatFlags)
{
    // Centred on one line in the middle; "&&" stands for "&" and "&x" underlines x.
    draw(s_form, [](Java::PGDraw& kit, Java::Graphics* g) {
        kit.setFont(g, "DejaVu Sans", 20.0f, false, false, false, false);
        kit.pdrawTextColor(g, ref(kBlack));
        // 0x25 asks for the centring on a single line. The second text is passed with 0x400, which
        // measures without painting, so its rectangle has to stay white.
        kit.drawString(g, "I", Rect{100, 100, 300, 200}, 0x25);
        kit.drawString(g, "never drawn", Rect{100, 220, 300, 260}, 0x400);
    });
    ASSERT_TRUE(eventually([&] {
        // One row of pixels through the middle of the rectangle, which the upright stroke of the
        // letter has to cross.
        const std::vector<int32_t> line = m_robot.capture(at(100), down(150), 200, 1);
        for (int32_t pixel : line)
            if (pixel != kWhite)
                return true;
        return false;
    })) << "no text in the middle of the rectangle";
    const std::vector<int32_t> box = m_robot.capture(at(100), down(100), 200, 100);
    int left = 200, right = -1, top = 100, bottom = -1;
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 200; ++x)
            if (box[static_cast<size_t>(y) * 200 + x] != kWhite) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
    // Coordinates are relative to the captured box of 200 x 100, so its middle is (100, 50). The
    // vertical tolerance is larger, since the font's line height is centred and not the letter
    // itself.
    EXPECT_NEAR((left + right) / 2, 100, 4) << "not centred";
    EXPECT_NEAR((top + bottom) / 2, 50, 6) << "not in the middle";
    const std::vector<int32_t> calc = m_robot.capture(at(100), down(220), 200, 40);
    for (int32_t pixel : calc)
        ASSERT_EQ(pixel, kWhite) << "a text was drawn with DT_CALCRECT";
}

TEST_F(OnScreen, ChildPeersHaveTheirBoundsAndHiddenOnesShowNothing)
{
    Java::PGApplication* app = s_app->wrapper();
    Java::PGWindow* canvas = nullptr;
    Java::PGWindow* text = nullptr;
    Java::PGWindow* rich = nullptr;
    s_app->runOnEventThread([&] {
        // The canvas takes a rectangle given by its edges, the Swing controls take position and
        // size: 140, 20, 100, 60 means the edges 140, 20, 240, 80.
        canvas = app->createControlClippingCanvas(0x10000000, Rect{20, 20, 120, 80}, s_form);
        text = app->createSwingControl(1, "text", 0, 0x10000000, 140, 20, 100, 60, s_form);
        rich = app->createSwingControl(3, "rich", 0, 0x10000000, 260, 20, 80, 60, s_form);
        // ASSERT macros return without a value and cannot be used in a lambda that returns a
        // number, so the pointers are checked after the call.
        return canvas && text && rich ? 0u : 1u;
    });
    ASSERT_NE(canvas, nullptr);
    ASSERT_NE(text, nullptr);
    ASSERT_NE(rich, nullptr);
    struct Expected {
        Java::PGWindow* peer;
        Rect bounds;
    };
    for (const Expected& e : {Expected{canvas, {20, 20, 120, 80}}, Expected{text, {140, 20, 240, 80}},
                              Expected{rich, {260, 20, 340, 80}}}) {
        Rect bounds{};
        // On success getBounds fills the caller's rectangle and returns its address. The values
        // are relative to the parent, not to the screen.
        ASSERT_EQ(e.peer->getBounds(bounds), &bounds);
        EXPECT_EQ(bounds.left, e.bounds.left);
        EXPECT_EQ(bounds.top, e.bounds.top);
        EXPECT_EQ(bounds.right, e.bounds.right);
        EXPECT_EQ(bounds.bottom, e.bounds.bottom);
    }
    // A child's graphics reach only its own rectangle of the form.
    draw(canvas, [](Java::PGDraw& kit, Java::Graphics* g) {
        // Much larger than the canvas on every side, so nothing but the clip to the child's own
        // rectangle can keep the red from spreading over the form.
        kit.pdrawEraseRectangle(g, Rect{-50, -50, 400, 400}, ref(kRed));
    });
    EXPECT_TRUE(shows(21, 21, kRed));
    EXPECT_TRUE(shows(119, 79, kRed));
    EXPECT_EQ(m_robot.pixel(at(125), down(50)), kWhite);
    EXPECT_EQ(m_robot.pixel(at(50), down(85)), kWhite);

    EXPECT_EQ(canvas->hide(), 0);
    draw(canvas, [](Java::PGDraw& kit, Java::Graphics* g) {
        kit.pdrawEraseRectangle(g, Rect{0, 0, 100, 60}, ref(kBlue));
    });
    draw(rich, [](Java::PGDraw& kit, Java::Graphics* g) {
        kit.pdrawEraseRectangle(g, Rect{0, 0, 80, 60}, ref(kGreen));
    });
    // The shown peer's paint has reached the screen, the hidden canvas's did not.
    EXPECT_TRUE(shows(300, 50, kGreen));
    EXPECT_EQ(m_robot.pixel(at(50), down(50)), kRed) << "a hidden peer drew on its form";
    EXPECT_EQ(canvas->show(), 0);
    draw(canvas, [](Java::PGDraw& kit, Java::Graphics* g) {
        kit.pdrawEraseRectangle(g, Rect{0, 0, 100, 60}, ref(kBlue));
    });
    EXPECT_TRUE(shows(50, 50, kBlue));
    // Position and size, not edges: a left of 20 and a width of 50 give the right edge 70 checked
    // below.
    EXPECT_EQ(canvas->setBounds(20, 100, 50, 50), 0);
    Rect moved{};
    ASSERT_EQ(canvas->getBounds(moved), &moved);
    EXPECT_EQ(moved.top, 100);
    EXPECT_EQ(moved.right, 70);

    // Re-parented into the text peer, it is placed and clipped within it.
    EXPECT_EQ(canvas->reparent(text), 0);
    // (10, 10) now counts from the text peer's corner at (140, 20), which is (150, 30) on the
    // form. A width of 200 would reach x = 350, but the parent ends at 240, so 239 is the last
    // yellow column.
    EXPECT_EQ(canvas->setBounds(10, 10, 200, 30), 0);
    draw(canvas, [](Java::PGDraw& kit, Java::Graphics* g) {
        kit.pdrawEraseRectangle(g, Rect{0, 0, 200, 30}, ref(kYellow));
    });
    EXPECT_TRUE(shows(160, 40, kYellow));
    EXPECT_TRUE(shows(239, 40, kYellow));
    EXPECT_EQ(m_robot.pixel(at(245), down(40)), kWhite) << "the child drew past its new parent";

    s_app->runOnEventThread([&] {
        // Joined with the bitwise or, so all three are disposed of even if one reports an error.
        // The C++ objects are deleted separately afterwards.
        return static_cast<uint32_t>(canvas->dispose() | text->dispose() | rich->dispose());
    });
    delete canvas;
    delete text;
    delete rich;
}

TEST_F(OnScreen, ChildPeerOnTopTakesTheClickUntilItGoesToTheBack)
{
    Java::PGApplication* app = s_app->wrapper();
    Java::PGWindow* lower = nullptr;
    Java::PGWindow* upper = nullptr;
    s_app->runOnEventThread([&] {
        // The two children overlap from (70, 200) to (120, 250), and the click at (95, 225) falls
        // in the middle of that part.
        lower = app->createControlClippingCanvas(0x10000000, Rect{20, 150, 120, 250}, s_form);
        upper = app->createControlClippingCanvas(0x10000000, Rect{70, 200, 170, 300}, s_form);
        return lower && upper ? 0u : 1u;
    });
    ASSERT_NE(lower, nullptr);
    ASSERT_NE(upper, nullptr);
    // Events name their target by the address of the peer object, as a 64-bit number.
    const int64_t lowerId = static_cast<int64_t>(reinterpret_cast<intptr_t>(lower));
    const int64_t upperId = static_cast<int64_t>(reinterpret_cast<intptr_t>(upper));
    auto clickGoesTo = [&](int64_t target) {
        // The list of received events keeps growing over the suite, so only those added after this
        // point belong to the click.
        const size_t before = s_app->received().size();
        m_robot.click(at(95), down(225));
        // The first press after the click decides. If it went to the other child, the condition
        // stays false until the wait runs out.
        return s_app->waitFor([&](const std::vector<CApplication::Received>& r) {
            for (size_t i = before; i < r.size(); ++i)
                // A press soon after the last one at the same place comes as a double click.
                if (r[i].record.id == 501 || r[i].record.id == 508)
                    return r[i].record.target == target;
            return false;
        });
    };
    EXPECT_EQ(upper->toFront(), 0);
    EXPECT_TRUE(clickGoesTo(upperId)) << "the click did not reach the child in front";
    EXPECT_EQ(upper->toBack(), 0);
    EXPECT_TRUE(clickGoesTo(lowerId)) << "the child sent to the back still took the click";
    s_app->runOnEventThread([&] { return static_cast<uint32_t>(lower->dispose() | upper->dispose()); });
    delete lower;
    delete upper;
}

TEST_F(OnScreen, DisabledPeerTakesNoClick)
{
    Java::PGApplication* app = s_app->wrapper();
    Java::PGWindow* child = nullptr;
    Java::PGWindow* witness = nullptr;
    s_app->runOnEventThread([&] {
        child = app->createControlClippingCanvas(0x10000000, Rect{300, 150, 400, 250}, s_form);
        // Clicks are handled in order: once the witness has its click, the one before it was handled.
        witness = app->createForm("witness", 0, 0, Rect{600, 600, 700, 700}, ref(kWhite), true);
        return child && witness && witness->show() == 0 ? 0u : 1u;
    });
    ASSERT_NE(child, nullptr);
    ASSERT_NE(witness, nullptr);
    // The witness must be visible before it is clicked, or its press would never arrive.
    ASSERT_TRUE(m_robot.waitForPixel(650, 650, kWhite, kWait));
    const int64_t childId = static_cast<int64_t>(reinterpret_cast<intptr_t>(child));
    const int64_t formId = static_cast<int64_t>(reinterpret_cast<intptr_t>(s_form));
    const int64_t witnessId = static_cast<int64_t>(reinterpret_cast<intptr_t>(witness));
    auto isPress = [](const CApplication::Received& e) { return e.record.id == 501 || e.record.id == 508; };
    // Shows that a click did not arrive without waiting for a time-out: it clicks the place in
    // question, then the witness, and searches the presses recorded before that of the witness.
    auto clickReaches = [&](int64_t target) {
        const size_t before = s_app->received().size();
        m_robot.click(at(310), down(160));
        m_robot.click(650, 650);
        // Stays 0 if the witness gets no press. The search loop is then empty and the answer is
        // false, but the failed expectation above still reports it.
        size_t witnessed = 0;
        EXPECT_TRUE(s_app->waitFor([&](const std::vector<CApplication::Received>& r) {
            for (size_t i = before; i < r.size(); ++i)
                if (isPress(r[i]) && r[i].record.target == witnessId) {
                    witnessed = i;
                    return true;
                }
            return false;
        }));
        const std::vector<CApplication::Received> r = s_app->received();
        for (size_t i = before; i < witnessed; ++i)
            if (isPress(r[i]) && r[i].record.target == target)
                return true;
        return false;
    };
    // First the child itself is disabled, then the form that contains it; neither may let a click
    // through to the child or to the form. The form is enabled again at once, since the later
    // tests share it.
    for (Java::PGWindow* peer : {child, s_form}) {
        EXPECT_EQ(peer->setEnabled(false), 0);
        EXPECT_FALSE(clickReaches(childId)) << "a click reached a peer in a disabled one";
        EXPECT_FALSE(clickReaches(formId));
        EXPECT_EQ(peer->setEnabled(true), 0);
    }
    // Proves that the earlier misses came from disabling and not from a click that could never
    // hit.
    EXPECT_TRUE(clickReaches(childId)) << "the peer enabled again takes no click";
    s_app->runOnEventThread([&] { return static_cast<uint32_t>(child->dispose() | witness->dispose()); });
    delete child;
    delete witness;
}

TEST_F(OnScreen, FormsComeToTheFrontAndGoToTheBack)
{
    // An application of its own, apart from the suite's. It is stopped at the end, after its
    // windows have been disposed of.
    CApplication app("z-order");
    ASSERT_TRUE(app.start(JvmEnvironment::runtime()));
    Java::PGWindow* first = nullptr;
    Java::PGWindow* second = nullptr;
    Java::PGWindow* plain = nullptr;
    app.runOnEventThread([&] {
        // Both forms cover the square from (700, 200) to (800, 300), so the colour at (750, 250)
        // tells which one is on top. (650, 150) belongs to the first alone, (850, 350) to the
        // second alone.
        first = app.wrapper()->createForm("first", 0, 0, Rect{600, 100, 800, 300}, ref(kRed), true);
        second = app.wrapper()->createForm("second", 0, 0, Rect{700, 200, 900, 400}, ref(kGreen), true);
        // A plain window owned by the first form, placed from its corner.
        plain = app.wrapper()->createChildForm("plain", 0, 0, Rect{0, 250, 50, 300}, ref(kBlue), first, false);
        return first && second && plain && first->show() == 0 && second->show() == 0 && plain->show() == 0 ? 0u
                                                                                                           : 1u;
    });
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    ASSERT_NE(plain, nullptr);
    EXPECT_TRUE(m_robot.waitForPixel(650, 150, kRed, kWait));
    EXPECT_TRUE(m_robot.waitForPixel(850, 350, kGreen, kWait));
    // The owner's corner (600, 100) plus (0, 250) puts the window at (600, 350), 50 pixels wide
    // and high, so (625, 375) is its middle.
    EXPECT_TRUE(m_robot.waitForPixel(625, 375, kBlue, kWait)) << "the plain window is not at its place";
    EXPECT_TRUE(m_robot.waitForPixel(750, 250, kGreen, kWait)) << "the form shown last is not on top";
    EXPECT_EQ(first->toFront(), 0);
    EXPECT_TRUE(m_robot.waitForPixel(750, 250, kRed, kWait));
    EXPECT_EQ(first->toBack(), 0);
    EXPECT_TRUE(m_robot.waitForPixel(750, 250, kGreen, kWait));
    EXPECT_EQ(second->hide(), 0);
    EXPECT_TRUE(m_robot.waitForPixel(750, 250, kRed, kWait));
    // With the second form hidden, nothing covers this point and the black background of the
    // screen appears.
    EXPECT_TRUE(m_robot.waitForPixel(850, 350, kBlack, kWait));
    Rect bounds{};
    ASSERT_EQ(plain->getBounds(bounds), &bounds);
    // The bounds come back relative to the owner, as they were given, although the window stands
    // at (600, 350) on the screen.
    EXPECT_EQ(bounds.left, 0);
    EXPECT_EQ(bounds.top, 250);
    EXPECT_EQ(bounds.right, 50);
    app.runOnEventThread([&] {
        // The owned window goes before the form that owns it.
        return static_cast<uint32_t>(plain->dispose() | first->dispose() | second->dispose());
    });
    delete plain;
    delete first;
    delete second;
    app.stop();
}

TEST_F(OnScreen, ScreenAnswersItsMonitorAndTheClassicValues)
{
    Java::PGRuntime* runtime = JvmEnvironment::runtime();
    ASSERT_EQ(runtime->getNumberOfMonitors(), 1u);
    Rect screen{};
    ASSERT_EQ(runtime->getMonitorBounds(0, screen), &screen);
    // The display the test script starts.
    EXPECT_EQ(screen.left, 0);
    EXPECT_EQ(screen.top, 0);
    EXPECT_EQ(screen.right, 1280);
    EXPECT_EQ(screen.bottom, 1024);
    Rect work{};
    ASSERT_EQ(runtime->getMonitorWorkBounds(0, work), &work);
    // A desktop may reserve space at the edges, so the work area is only held to an upper limit,
    // and the values below are derived from it.
    EXPECT_LE(work.right - work.left, 1280);
    EXPECT_EQ(runtime->getSystemMetrics(0), 1280u);
    EXPECT_EQ(runtime->getSystemMetrics(1), 1024u);
    EXPECT_EQ(runtime->getSystemMetrics(16), static_cast<uint32_t>(work.right - work.left));
    // The 19 taken off the height is the same figure that value 4 answers below.
    EXPECT_EQ(runtime->getSystemMetrics(17), static_cast<uint32_t>(work.bottom - work.top - 19));
    EXPECT_EQ(runtime->getSystemMetrics(78), 1280u);
    EXPECT_EQ(runtime->getSystemMetrics(80), 1u);
    // The frame values do not depend on the screen.
    EXPECT_EQ(runtime->getSystemMetrics(4), 19u);
    EXPECT_EQ(runtime->getSystemMetrics(32), 4u);
    EXPECT_EQ(runtime->getSystemColor(15), static_cast<uint32_t>(ref(0xD4D0C8)));
}

TEST_F(OnScreen, ClipboardTextComesBack)
{
    Java::PGApplication* app = s_app->wrapper();
    // The samples check plain text, a line break of two characters with a tab, and a single byte
    // above 127, which has to survive the way to Java and back.
    for (const char* text : {"vorn clipboard", "two\r\nlines\tand a tab", "caf\xE9"}) {
        ASSERT_TRUE(app->copyStringToClipboard(text));
        char* back = app->copyStringFromClipboard();
        ASSERT_NE(back, nullptr);
        EXPECT_STREQ(back, text);
        // The returned copy comes from the private heap and has to be given back to that heap.
        vosPrivateHeap().free(back);
    }
}

TEST_F(OnScreen, LockingKeysFollowTheKeyboard)
{
    Java::PGApplication* app = s_app->wrapper();
    // Java's key codes of caps lock and num lock are the Windows ones.
    for (int key : {20, 144}) {
        // The key may be on or off when the test starts, so changes are compared with the state
        // found. Typing the key twice leaves the keyboard as it was.
        const bool before = app->getLockingKeyState(key);
        m_robot.type(key);
        EXPECT_TRUE(eventually([&] { return app->getLockingKeyState(key) != before; })) << "key " << key;
        m_robot.type(key);
        EXPECT_TRUE(eventually([&] { return app->getLockingKeyState(key) == before; })) << "key " << key;
    }
    // 91 is not one of the locking keys, and the answer for it is simply false.
    EXPECT_FALSE(app->getLockingKeyState(91));
}

} // namespace
